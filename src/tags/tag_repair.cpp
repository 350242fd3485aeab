// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/tag_repair.h"

#include "tags/audio_format.h"
#include "tags/id3/id3v2_fields.h"
#include "tags/tag_file.h"

namespace lumo {

// Previews the code-page texts of an ID3v2 tag, then converts them through a recorded batch. The
// preview collects raw text bytes, which the helpers turn into a decoded text, a hex string and a
// field name. The write takes only paths and code pages, and supplies the batch with callbacks
// that skip, fail or plan a file by its index.
TagRepairTexts readTagRepairTexts(const std::string& path, const CutShortEdits& edits) {
  TagRepairTexts result;
  if (!isMp3File(path)) return result;
  int error = 0;
  const Mp3File file = openSettledMp3File(path, Mp3Access::read, edits, nullptr, &error);
  if (!file.isOpen()) {
    result.status = TagRepairTexts::Status::failed;
    result.fault = {FileAction::open, error};
    return result;
  }
  const TagBytes tag = readId3v2Tag(file, fileLength(file));
  if (tag.failed()) {
    result.status = TagRepairTexts::Status::failed;
    result.fault = tag.fault;
    return result;
  }
  if (tag.found()) result.texts = id3v2CodePageTexts(tag.bytes);
  // A tag without code-page texts counts as nothing, just like a missing tag, so found implies a
  // non-empty list.
  result.status = result.texts.empty() ? TagRepairTexts::Status::nothing : TagRepairTexts::Status::found;
  return result;
}

RepairedText repairedText(std::string_view bytes, const LegacyTextReading& reading) {
  return {legacyTextCodePage(bytes, reading), decodeLegacyText(bytes, reading)};
}

std::string repairBytesText(std::string_view bytes) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    if (!out.empty()) out += ' ';
    // The cast keeps bytes from 80 up from becoming negative indexes where char is signed: C7
    // gives digits 12 and 7.
    out += digits[static_cast<unsigned char>(c) >> 4];
    out += digits[static_cast<unsigned char>(c) & 0x0F];
  }
  return out;
}

std::string_view repairFieldName(std::string_view frameId) {
  for (const FieldFrame& frame : fieldFrames)
    if (frame.id == frameId || frame.v22Id == frameId)
      for (const TagFieldName& field : tagFieldNames)
        if (field.text == frame.text) return field.name;
  // This view points into the caller's characters, so it must not outlive them.
  return frameId;
}

RecordedBatchStart repairTagsToUnicode(const std::vector<TagRepairFile>& files, const TagCoding& coding,
                                       const TagWriteOptions& writing,
                                       const std::function<void(std::size_t index, const TagUpdateOutcome&)>& fileDone,
                                       const std::function<bool()>& keepGoing) {
  std::vector<std::string> paths;
  paths.reserve(files.size());
  for (const TagRepairFile& file : files) paths.push_back(file.path);
  RecordedStep step;
  // ID3v2 tags are MP3 files' own: a file of another format has nothing to convert here,
  // and is not touched.
  step.skipped = [&](std::size_t index) { return !isMp3File(files[index].path); };
  step.failed = [&](std::size_t index, const TagFault& fault) {
    TagUpdateOutcome outcome;
    // A file of another format stays unchanged even here, since it had no ID3v2 step to fail.
    outcome.id3v2 = isMp3File(files[index].path) ? StepOutcome::failed : StepOutcome::unchanged;
    outcome.id3v2Fault = fault;
    return outcome;
  };
  step.plan = [&](std::size_t index, const Mp3File&, const TagWriteOptions& batchWriting) -> RecordedPlan {
    TagUpdate update;
    update.id3v2 = TagChange::toUnicode;
    update.coding = coding;
    // An empty code page keeps the one from `coding`; the UTF-8 setting stays shared either way.
    if (!files[index].codePage.empty()) update.coding.legacy.codePage = files[index].codePage;
    update.writing = batchWriting;
    return update;
  };
  return updateRecordedBatch(paths, writing, step, fileDone, keepGoing);
}

}  // namespace lumo
