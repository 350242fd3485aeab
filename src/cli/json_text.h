#pragma once

#include <QString>
#include <string_view>

namespace lumo::cli {

// A path or name (the file system's bytes) as a JSON string's text. Bytes that are not
// valid UTF-8 become the lone surrogates U+DC80..U+DCFF, one per byte (the surrogate-escape
// convention), which the JSON writer spells "\udcXX": os.fsencode(json.loads(…)) in Python
// gives back the exact bytes.
QString jsonText(std::string_view bytes);

}  // namespace lumo::cli
