// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace lumo {

// Appends bytes as one JSON string, quotes included, for output that is written as it goes
// rather than built as one document. Well-formed UTF-8 stands as it is; '"', '\' and the
// control characters below U+0020 are escaped; each byte that is not part of a well-formed
// UTF-8 character becomes the lone surrogate U+DC80..U+DCFF ("\udcXX", the surrogate-escape
// convention), so that os.fsencode(json.loads(…)) in Python gives back the exact bytes.
void appendJsonString(std::string& out, std::string_view bytes);

}  // namespace lumo
