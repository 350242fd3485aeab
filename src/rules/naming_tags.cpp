// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/naming_tags.h"

namespace lumo {

namespace {

// The text of a field as it goes into a name, before cleaning.
std::string_view namingText(const TagRecord& record, PatternField field) {
  const std::string_view text = record.*patternFieldText(field);
  if (field == PatternField::Track) return trackNumberOf(text);
  if (field == PatternField::Year) return yearOf(text);
  return text;
}

std::size_t slotOf(bool v1, PatternField field) {
  return (v1 ? 0 : patternFieldCount) + static_cast<std::size_t>(field) - 1;
}

}  // namespace

NamingTags::NamingTags(const AudioTags& tags, const NameCleaning& cleaning) : hasV1_(tags.v1.has_value()) {
  const NamingSource main = mainTagOf(tags);
  hasV2_ = main.record != nullptr;
  mainKind_ = main.kind;
  for (const bool v1 : {true, false}) {
    const TagRecord* record = v1 ? (tags.v1 ? &*tags.v1 : nullptr) : main.record;
    for (int digit = 1; digit <= patternFieldCount; ++digit) {
      const auto field = static_cast<PatternField>(digit);
      if (record) appendCleanTagText(texts_, namingText(*record, field), cleaning);
      ends_[slotOf(v1, field)] = static_cast<std::uint32_t>(texts_.size());
    }
  }
  texts_.shrink_to_fit();
}

std::string_view NamingTags::text(bool v1, PatternField field) const {
  const std::size_t slot = slotOf(v1, field);
  const std::size_t begin = slot == 0 ? 0 : ends_[slot - 1];
  return std::string_view(texts_).substr(begin, ends_[slot] - begin);
}

FileNamingTags readNamingTags(const std::string& path, const TagNamingOptions& options, const CutShortEdits& edits,
                              TagsToRead which) {
  FileNamingTags read;
  const Mp3File file = openSettledMp3File(path, Mp3Access::read, edits);
  if (!file.isOpen()) return read;
  read.opened = true;
  // The stamp is the status from before the tags were read, so that a change during the
  // read leaves a stamp that no longer matches.
  const struct stat& status = file.openedStatus();
  const std::string_view name = std::string_view(path).substr(path.rfind('/') + 1);
  const AudioTags tags = readAudioTags(file, status.st_size, name, options.reading, which);
  if (!tags.readFault.failed()) {
    const FileStamp stamp = fileStampOf(status);
    if (!isRecentlyChanged(stamp)) read.stamp = stamp;
  }
  read.tags = NamingTags(tags, options.cleaning());
  return read;
}

}  // namespace lumo
