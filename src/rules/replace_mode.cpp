#include "rules/replace_mode.h"

#include <vector>

#include "rules/name_split.h"
#include "text/case.h"
#include "text/utf8.h"

namespace lumo {

std::string replaceAll(std::string_view text, std::string_view find, std::string_view replacement,
                       std::int64_t startPosition, bool caseSensitive) {
  const std::size_t from =
      startPosition <= 1 ? 0 : byteOffsetOfCharacter(text, static_cast<std::size_t>(startPosition - 1));
  std::string result(text.substr(0, from));
  std::size_t at = from;
  while (const auto match = findText(text, find, at, caseSensitive)) {
    result.append(text.substr(at, match->offset - at)).append(replacement);
    at = match->offset + match->length;
  }
  result.append(text.substr(at));
  return result;
}

void applyReplaceMode(FileList& list, const ReplaceOptions& options, std::size_t n, const NameCoding& coding) {
  NameSplit split = splitNames(list, n, coding);
  if (options.applyTo != ApplyTo::Extension) {
    for (std::size_t k = 0; k < n; ++k) {
      std::string& mainName = list.entries[k].newName;
      mainName = replaceAll(mainName, options.findText, options.replaceText, 1, options.caseSensitive);
    }
  }
  if (options.applyTo != ApplyTo::FileName) {
    for (std::string& extension : split.extensions) {
      // From position 2: the dot is never matched or replaced.
      extension = replaceAll(extension, options.findText, options.replaceText, 2, options.caseSensitive);
      // An extension whose whole text was deleted leaves no lone dot behind.
      if (extension == ".") extension.clear();
    }
  }
  joinNames(list, split, n);
}

}  // namespace lumo
