#include "rules/mp3_mode.h"

#include <algorithm>

#include "rules/name_split.h"
#include "rules/naming_pattern.h"
#include "tags/mp3_tags.h"
#include "tags/tag_coding.h"

namespace lumo {

namespace {

std::string nameFromTag(const NamingPattern& pattern, const TagRecord& record) {
  std::string name = pattern.literals.front();
  for (std::size_t i = 0; i < pattern.fields.size(); ++i)
    name.append(record.*patternFieldText(pattern.fields[i])).append(pattern.literals[i + 1]);
  return name;
}

}  // namespace

void applyMp3Mode(FileList& list, const Mp3NamingOptions& options, std::size_t n, const AdvancedSettings& settings) {
  const std::string_view codePage = settings.codePage;
  n = std::min(n, list.count());
  const std::optional<NamingPattern> pattern = parseNamingPattern(options.pattern);
  if (!pattern) {
    for (FileEntry& entry : list.entries) storeNewName(entry, {}, codePage);
    return;
  }
  const LegacyTextReading tagText = tagCodingOf(settings).legacy;
  for (std::size_t k = 0; k < n; ++k) {
    FileEntry& entry = list.entries[k];
    storeNewName(entry, {}, codePage);
    if (!hasExtension(entry.oldName, "MP3")) {
      entry.tagStatus = notMp3Status;
      continue;
    }
    // The other tag is read only when the file lacks the preferred one.
    const Mp3Tags tags = readMp3Tags(entry.directory + entry.oldName, tagText,
                                     options.preferV1 ? TagsToRead::id3v1First : TagsToRead::id3v2First);
    if (!tags.opened) continue;  // no name, and the status stays as it was
    const std::optional<TagRecord>& record = preferredTag(tags, options.preferV1);
    if (!record) {
      entry.tagStatus = untaggedStatus;
      continue;
    }
    // A tagged file keeps whatever status an earlier run gave it.
    // The name is written in the encoding the old one was read in, like every mode's.
    std::string name = nameFromTag(*pattern, *record);
    if (!name.empty()) storeNewName(entry, std::move(name) + ".mp3", codePage);
  }
  if (n > 0) notifyChanged(list, 0, n - 1);  // the tag status column
}

}  // namespace lumo
