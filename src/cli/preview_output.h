#pragma once

#include "files/file_list.h"

namespace lumo::cli {

// The dry run's report of computed names: one "OLD<TAB>NEW" line per entry (a third
// column with the tag status when `tagStatusColumn`), or with `json` one object
// {"entries": [{"directory", "oldName", "newName", "tagStatus"}…]}. Lines show names as
// their bytes with control characters escaped (terminal_text.h); JSON holds text, so a name that is not UTF-8 shows
// U+FFFD where a byte does not decode.
void printPreview(const FileList& list, bool json, bool tagStatusColumn);

// One line on standard error for each entry that got no new name because of a code page: a
// character the code page cannot hold, or a name it cannot read.
void reportCodingProblems(const FileList& list);

}  // namespace lumo::cli
