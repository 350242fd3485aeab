#include "rules/mp3_mode.h"

#include <algorithm>

#include "rules/name_split.h"
#include "rules/naming_pattern.h"
#include "tags/id3v1.h"
#include "tags/id3v2_reader.h"
#include "tags/mp3_file.h"

namespace lumo {

namespace {

constexpr std::string_view notMp3Status = "非MP3文件";
constexpr std::string_view untaggedStatus = "无标签";

const std::string& fieldText(const TagRecord& record, PatternField field) {
  switch (field) {
    case PatternField::Artist: return record.artist;
    case PatternField::Title: return record.title;
    case PatternField::Album: return record.album;
    case PatternField::Track: return record.track;
    case PatternField::Year: return record.year;
    case PatternField::Genre: return record.genre;
  }
  return record.title;  // not reached: the parser makes no other field
}

std::string nameFromTag(const NamingPattern& pattern, const TagRecord& record) {
  std::string name = pattern.literals.front();
  for (std::size_t i = 0; i < pattern.fields.size(); ++i)
    name.append(fieldText(record, pattern.fields[i])).append(pattern.literals[i + 1]);
  return name;
}

// Each reader reads only its own bytes: the ID3v2 header and tag, or the last 128 bytes.
bool readPreferredTag(const Mp3File& file, bool preferV1, TagRecord& record) {
  if (preferV1) return readId3v1(file, record) || readId3v2(file, record);
  return readId3v2(file, record) || readId3v1(file, record);
}

}  // namespace

void applyMp3Mode(FileList& list, const Mp3NamingOptions& options, std::size_t n, std::string_view codePage) {
  n = std::min(n, list.count());
  const std::optional<NamingPattern> pattern = parseNamingPattern(options.pattern);
  if (!pattern) {
    for (FileEntry& entry : list.entries) storeNewName(entry, {}, codePage);
    return;
  }
  // One record serves the whole run: a successful read of either version sets every field
  // a pattern can name, so nothing of an earlier file shows through.
  TagRecord record;
  for (std::size_t k = 0; k < n; ++k) {
    FileEntry& entry = list.entries[k];
    storeNewName(entry, {}, codePage);
    if (!hasExtension(entry.oldName, "MP3")) {
      entry.tagStatus = notMp3Status;
      continue;
    }
    bool found = false;
    {
      const Mp3File file = openMp3File(entry.directory + entry.oldName, Mp3Access::read);
      if (!file.isOpen()) continue;  // no name, and the status stays as it was
      found = readPreferredTag(file, options.preferV1, record);
    }
    if (!found) {
      entry.tagStatus = untaggedStatus;
      continue;
    }
    // A tagged file keeps whatever status an earlier run gave it.
    // The name is written in the encoding the old one was read in, like every mode's.
    std::string name = nameFromTag(*pattern, record);
    if (!name.empty()) storeNewName(entry, std::move(name) + ".mp3", codePage);
  }
  if (n > 0) notifyChanged(list, 0, n - 1);  // the tag status column
}

}  // namespace lumo
