// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/tags_from_name_write.h"

#include <optional>

#include "tags/audio_format.h"
#include "tags/id3/genre_table.h"
#include "tags/id3/id3v1.h"
#include "tags/recorded_tag_batch.h"
#include "text/number.h"

namespace lumo {

namespace {

// Plans and runs the writing of texts taken from file names into the files' tags.
// writeTagsFromNames hands updateRecordedBatch three callbacks: which files to skip, how a fault
// is told, and what to write. The plan branches on the path: an MP3 file has its old tags read and
// gets a TagUpdate for its ID3 tags, while another audio format gets an edit of its own tag. Both
// lay the new texts over a record, so fields without a new text are left as they are.
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  return true;
}

// Three digits at most keep the number within 999; "0300" has four and is looked up as a name
// instead.
bool isDecimal(std::string_view text) {
  return !text.empty() && text.size() <= 3 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The steps a write asks for: the target's of an MP3 file; a file of another format has
// one, its own tag, which its outcome tells as the ID3v2 step (TagBatch::edit).
TagUpdateOutcome failedOutcome(NameTagTarget target, TagFault fault) {
  TagUpdateOutcome outcome;
  // Each test excludes the other tag's target, so a target that is neither of the two marks both
  // steps failed.
  if (target != NameTagTarget::id3v2) {
    outcome.id3v1 = StepOutcome::failed;
    outcome.id3v1Fault = fault;
  }
  if (target != NameTagTarget::id3v1) {
    outcome.id3v2 = StepOutcome::failed;
    outcome.id3v2Fault = fault;
  }
  return outcome;
}

RecordedPlan ownTagChangeOf(OwnTagEdit plan) {
  // The first check that fails decides the fault told, and the edit is moved out only when all
  // three pass.
  if (plan.fault.failed()) return TagFault{TagFault::Kind::file, plan.fault};
  if (!plan.recognised) return TagFault{TagFault::Kind::notItsFormat, {}};
  if (!plan.saved) return TagFault{TagFault::Kind::tagNotReadBack, {}};
  return OwnTagChange{std::move(plan.edit)};
}

}  // namespace

OwnTagEdit nameTagEdit(const std::vector<NamedFieldText>& texts, const Mp3File& file, std::int64_t length,
                       AudioFormat format, const LegacyTextReading& legacy) {
  return planOwnTagEdit(
      file, length, format,
      [&](TagRecord& record) {
        for (const NamedFieldText& text : texts) record.*text.field = text.text;
      },
      legacy);
}

std::int32_t id3v1GenreOf(std::string_view genre) {
  if (isDecimal(genre)) {
    const std::int32_t number = readNumber32(genre);
    // "17" gives 17, while "300" is beyond the one byte ID3v1 has for a genre and gives
    // id3v1NoGenre.
    return number <= 255 ? number : id3v1NoGenre;
  }
  for (std::size_t n = 0; n < genreNames.size(); ++n)
    if (equalsIgnoringCase(genreNames[n], genre)) return std::int32_t(n);
  return id3v1NoGenre;
}

TagUpdate nameTagUpdate(const std::vector<NamedFieldText>& texts, const Mp3Tags& old, const NameTagWrite& write,
                        const TagWriteOptions& writing) {
  TagUpdate update;
  update.coding = write.coding;
  update.writing = writing;
  // The record is taken by value, so `old` stays intact; if a field is named twice, the later text
  // wins.
  const auto withTexts = [&](TagRecord record) {
    for (const NamedFieldText& text : texts) record.*text.field = text.text;
    return record;
  };
  if (write.target != NameTagTarget::id3v1) {
    update.id3v2 = TagChange::write;
    update.id3v2Record = withTexts(old.v2.value_or(TagRecord{}));
  }
  if (write.target != NameTagTarget::id3v2) {
    update.id3v1 = TagChange::write;
    update.id3v1Record = withTexts(old.v1.value_or(TagRecord{}));
    // The block holds the genre as a number: the one the name names, else the file's.
    const NamedFieldText* genre = nullptr;
    // Runs to the end without a break, so the last genre text wins here as it does in withTexts.
    for (const NamedFieldText& text : texts)
      if (text.field == &TagRecord::genre) genre = &text;
    // A genre text that matches no name gives id3v1NoGenre; the file's old genre is not used then.
    if (genre)
      update.id3v1Genre = id3v1GenreOf(genre->text);
    else if (old.v1)
      update.id3v1Genre = readNumber32(old.v1->genre);
  }
  return update;
}

NameTagWriteStart writeTagsFromNames(
    const std::vector<NameTagFile>& files, const NameTagWrite& options, const TagWriteOptions& writing,
    const std::function<void(std::size_t index, const TagUpdateOutcome& outcome)>& fileDone,
    const std::function<bool()>& keepGoing) {
  std::vector<std::string> paths;
  paths.reserve(files.size());
  for (const NameTagFile& file : files) paths.push_back(file.path);
  RecordedStep step;
  // The plan dereferences `texts`, so files without them have to be left out here.
  step.skipped = [&](std::size_t index) { return !files[index].texts || !isAudioFile(files[index].path); };
  step.failed = [&](std::size_t index, const TagFault& fault) {
    // A file of another format passes id3v2 whatever the options say, so that just its one step is
    // told as failed.
    return failedOutcome(isMp3File(files[index].path) ? options.target : NameTagTarget::id3v2, fault);
  };
  step.plan = [&](std::size_t index, const Mp3File& file, const TagWriteOptions& batchWriting) -> RecordedPlan {
    // A file of another format gets the texts in its own tag, whatever ID3 tags the write
    // is to go to.
    if (!isMp3File(files[index].path))
      return ownTagChangeOf(nameTagEdit(*files[index].texts, file, file.openedStatus().st_size,
                                        audioFormatOf(files[index].path), options.coding.legacy));
    const Mp3Tags old = readMp3Tags(file, options.coding.legacy);
    // Stops before the update is built, since its records start from the old tags and an
    // incomplete read could cost fields.
    if (old.readFault.failed()) return TagFault{TagFault::Kind::file, old.readFault};
    return nameTagUpdate(*files[index].texts, old, options, batchWriting);
  };
  return updateRecordedBatch(paths, writing, step, fileDone, keepGoing);
}

}  // namespace lumo
