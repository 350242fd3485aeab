#include "rules/mp3_mode.h"

#include <algorithm>
#include <variant>

#include "files/rename_file.h"
#include "rules/mp3_tag_cache.h"
#include "rules/name_split.h"
#include "rules/naming_pattern.h"
#include "rules/naming_tags.h"
#include "tags/audio_format.h"

namespace lumo {

namespace {

// A track number is padded to at most this many digits, whatever was asked: a name holds
// no more.
constexpr std::int64_t mostTrackDigits = 255;

// The main name the pattern makes of one tag, finished for a file name; false when every
// field the pattern names is empty in the tag.
bool buildMainName(std::string& name, const TagNamePattern& pattern, const NamingTags& tags, bool v1,
                   std::int64_t trackDigits, bool fatSafe) {
  name.clear();
  bool anyText = false;
  std::size_t part = 0;       // the optional part being built
  std::size_t partStart = 0;  // where it begins in the name
  bool partShown = true;      // none of its fields so far is empty
  for (const PatternPiece& piece : pattern.pieces) {
    if (piece.optionalPart != part) {
      if (!partShown) name.resize(partStart);
      part = piece.optionalPart;
      partStart = name.size();
      partShown = true;
    }
    if (!piece.field) {
      name += piece.literal;
      continue;
    }
    const std::string_view text = tags.text(v1, *piece.field);
    if (text.empty()) {
      if (part != 0) partShown = false;
      continue;
    }
    anyText = true;
    if (*piece.field == PatternField::Track)
      appendTrackNumber(name, text, trackDigits);
    else
      name += text;
  }
  if (!partShown) name.resize(partStart);
  finishTagName(name, fatSafe);
  return anyText || !pattern.hasField;
}

}  // namespace

void appendTrackNumber(std::string& out, std::string_view track, std::int64_t digits) {
  const auto width = static_cast<std::size_t>(std::clamp<std::int64_t>(digits, 0, mostTrackDigits));
  const bool number =
      !track.empty() && std::all_of(track.begin(), track.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (number && track.size() < width) out.append(width - track.size(), '0');
  out += track;
}

std::optional<PatternProblem> mp3PatternProblem(const Mp3NamingOptions& options) {
  const auto parsed = parseTagNamePattern(options.pattern);
  if (const PatternProblem* problem = std::get_if<PatternProblem>(&parsed)) return *problem;
  return std::nullopt;
}

void applyMp3Mode(FileList& list, const Mp3NamingOptions& options, std::size_t n, const NamingOptions& naming,
                  const Mp3TagCache* cache) {
  const NameCoding codePage{naming.nameCodePage, naming.keepNameCodePage};
  n = std::min(n, list.count());
  const auto parsed = parseTagNamePattern(options.pattern);
  const TagNamePattern* pattern = std::get_if<TagNamePattern>(&parsed);
  if (options.pattern.empty() || !pattern) {
    for (FileEntry& entry : list.entries) storeNewName(entry, {}, codePage);
    return;
  }
  const bool fatSafe = naming.tags.fatSafe;
  std::string path;
  std::string name;
  FileNamingTags read;
  // A pass that reads the files itself settles those a batch cut short: asked once.
  const CutShortEdits edits = cache ? CutShortEdits() : CutShortEdits::find(naming.tags.savedDirectory);
  std::size_t next = 0;  // where the cache has the next file
  for (std::size_t k = 0; k < n; ++k) {
    FileEntry& entry = list.entries[k];
    storeNewName(entry, {}, codePage);
    const AudioFormat format = audioFormatOf(entry.oldName);
    if (format == AudioFormat::none) {
      entry.tagStatus = notMp3Status;
      entry.noNameReason = NoNameReason::TagStatus;
      continue;
    }
    const FileNamingTags* file = nullptr;
    if (cache) {
      file = cache->find(entry.directory, entry.oldName, next);
    } else {
      // The other tag is read only when the file lacks the preferred one.
      path.assign(entry.directory).append(entry.oldName);
      read =
          readNamingTags(path, naming.tags, edits, options.preferV1 ? TagsToRead::id3v1First : TagsToRead::id3v2First);
      file = &read;
    }
    if (!file || !file->opened) continue;  // no name, and the status stays as it was
    if (!file->tags.hasTag()) {
      entry.tagStatus = untaggedStatus;
      entry.noNameReason = NoNameReason::TagStatus;
      continue;
    }
    // A tagged MP3 file keeps whatever status an earlier run gave it; a file of another
    // format shows which of its tags it is named from.
    if (format != AudioFormat::mp3) entry.tagStatus = tagKindName(file->tags.kindUsed(options.preferV1)).status;
    if (!buildMainName(name, *pattern, file->tags, file->tags.usesV1(options.preferV1), options.trackDigits, fatSafe)) {
      entry.noNameReason = NoNameReason::EmptyTags;
      continue;
    }
    if (name.empty()) continue;
    // An MP3 file gets ".mp3"; a file of another format keeps its extension as it is.
    if (format == AudioFormat::mp3)
      name += ".mp3";
    else
      name.append(entry.oldName, entry.oldName.rfind('.'));
    // What the cleaning cannot mend (a "/" the pattern holds, or one the character map
    // puts in) makes no name; the conflict check tells why.
    if (!isPlainFileName(name)) continue;
    // The name is written as every mode's is: in UTF-8, or in the code page of the old one.
    storeNewName(entry, name, codePage);
  }
  if (n > 0) notifyChanged(list, 0, n - 1);  // the tag status column
}

}  // namespace lumo
