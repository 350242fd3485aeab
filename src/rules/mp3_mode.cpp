#include "rules/mp3_mode.h"

#include <algorithm>
#include <variant>

#include "files/rename_file.h"
#include "rules/mp3_tag_cache.h"
#include "rules/name_split.h"
#include "rules/naming_pattern.h"
#include "rules/naming_tags.h"
#include "system/work_in_order.h"
#include "tags/audio_format.h"

namespace lumo {

namespace {

// How far ahead of the entry it names the mode asks for the tags the cache keeps of a later
// one: a list of many files is larger than the processor's caches.
constexpr std::size_t prefetchDistance = 8;

// Names from kept tags are made on up to this many threads, each taking this many entries
// at least: a thread is worth its start for a few thousand names.
constexpr std::size_t namingThreads = 4;
constexpr std::size_t namesPerThread = 4096;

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
  // Names the entry from the tags of its file, an audio file of `format`, in `name`;
  // `file` is nullptr when they are not known.
  const auto nameFrom = [&](FileEntry& entry, AudioFormat format, const FileNamingTags* file, std::string& name) {
    if (!file || !file->opened) return;  // no name, and the status stays as it was
    if (!file->tags.hasTag()) {
      entry.tagStatus = untaggedStatus;
      entry.noNameReason = NoNameReason::TagStatus;
      return;
    }
    // A tagged MP3 file keeps whatever status an earlier run gave it; a file of another
    // format shows which of its tags it is named from.
    if (format != AudioFormat::mp3) entry.tagStatus = tagKindName(file->tags.kindUsed(options.preferV1)).status;
    if (!buildMainName(name, *pattern, file->tags, file->tags.usesV1(options.preferV1), options.trackDigits, fatSafe)) {
      entry.noNameReason = NoNameReason::EmptyTags;
      return;
    }
    if (name.empty()) return;
    // An MP3 file gets ".mp3"; a file of another format keeps its extension as it is.
    if (format == AudioFormat::mp3)
      name += ".mp3";
    else
      name.append(entry.oldName, entry.oldName.rfind('.'));
    // What the cleaning cannot mend (a "/" the pattern holds, or one the character map
    // puts in) makes no name; the conflict check tells why.
    if (!isPlainFileName(name)) return;
    // The name is written as every mode's is: in UTF-8, or in the code page of the old one.
    storeNewName(entry, name, codePage);
  };
  // Entry k before its tags are known; its format, or none when it has none to be named by.
  const auto begin = [&](FileEntry& entry) {
    storeNewName(entry, {}, codePage);
    const AudioFormat format = audioFormatOf(entry.oldName);
    if (format == AudioFormat::none) {
      entry.tagStatus = notMp3Status;
      entry.noNameReason = NoNameReason::TagStatus;
    }
    return format;
  };

  if (cache) {
    // From the kept tags, a keystroke over a long list goes through it in a few stretches
    // at once.
    workInParts(n, namesPerThread, namingThreads, [&](std::size_t first, std::size_t end) {
      std::string name;
      std::size_t next = 0;  // where the cache has the next file
      for (std::size_t k = first; k < end; ++k) {
        if (k + prefetchDistance < end) cache->prefetch(next + prefetchDistance);
        FileEntry& entry = list.entries[k];
        if (const AudioFormat format = begin(entry); format != AudioFormat::none)
          nameFrom(entry, format, cache->find(entry.directory, entry.oldName, next), name);
      }
    });
  } else {
    // The files are read on a few threads, and named in the list's order. The other tag is
    // read only when the file lacks the preferred one. A pass that reads the files itself
    // settles those a batch cut short, asked once; when there are any, it reads one file
    // after another, so that settling them (which takes each batch's journal) never meets
    // itself.
    const CutShortEdits edits = CutShortEdits::find(naming.tags.savedDirectory);
    std::vector<std::pair<std::size_t, AudioFormat>> toRead;
    for (std::size_t k = 0; k < n; ++k)
      if (const AudioFormat format = begin(list.entries[k]); format != AudioFormat::none)
        toRead.emplace_back(k, format);
    const TagsToRead which = options.preferV1 ? TagsToRead::id3v1First : TagsToRead::id3v2First;
    std::string name;
    workInOrder<FileNamingTags>(
        toRead.size(), edits.empty() ? readThreads : 1,
        [&](std::size_t i) {
          const FileEntry& entry = list.entries[toRead[i].first];
          return readNamingTags(entry.directory + entry.oldName, naming.tags, edits, which);
        },
        [&](std::size_t i, FileNamingTags&& read) {
          nameFrom(list.entries[toRead[i].first], toRead[i].second, &read, name);
        });
  }
  if (n > 0) notifyChanged(list, 0, n - 1);  // the tag status column
}

}  // namespace lumo
