// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/encoding_mode.h"

#include <optional>

#include "text/code_page.h"
#include "text/utf8.h"

namespace lumo {

// Works out each new name from the old name alone and first resets what an earlier run left in the
// entry, so the mode can be applied again with another code page.
void applyEncodingMode(FileList& list, const EncodingOptions& options, std::size_t n) {
  for (std::size_t k = 0; k < n; ++k) {
    FileEntry& entry = list.entries[k];
    if (entry.codingProblem) entry.codingProblem = {};
    entry.noNameReason = NoNameReason::None;
    // Tested before decoding, since the bytes of a UTF-8 name may also be readable in the code
    // page, as other characters.
    if (isValidUtf8(entry.oldName)) {
      entry.newName = entry.oldName;
      entry.encodingNote = alreadyUtf8Note;
      continue;
    }
    std::optional<std::string> text = decodeExactly(entry.oldName, options.fromCodePage);
    if (!text) {
      entry.newName.clear();
      entry.encodingNote.clear();
      entry.codingProblem = {NameCodingFault::CannotDecode, options.fromCodePage, {}};
      continue;
    }
    entry.newName = std::move(*text);
    entry.encodingNote.assign(readingCodePage(entry.oldName, options.fromCodePage)).append(" → UTF-8");
  }
}

}  // namespace lumo
