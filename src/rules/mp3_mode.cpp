// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/mp3_mode.h"

#include <algorithm>
#include <unordered_map>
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

// A "/" of the pattern itself makes folders, while one from a tag's text (a character map
// may put one in) makes no name: while a name is built, the pattern's "/" stands as a NUL
// byte, which no cleaned tag text holds.
constexpr char folderBreak = '\0';

// The folders and the main name the pattern makes of one tag, not yet finished for a file
// name; false when every field the pattern names is empty in the tag.
bool buildMainName(std::string& name, const TagNamePattern& pattern, const NamingTags& tags, bool v1,
                   std::int64_t trackDigits) {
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
      for (const char c : piece.literal) name += c == '/' ? folderBreak : c;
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
  return anyText || !pattern.hasField;
}

// Splits a built name at the pattern's folder breaks: `folders` gets the folders, each
// finished for a name and followed by "/" (a folder left empty by a missing tag is left
// out), `name` the main name, finished. False when a part can be no name of a folder.
bool splitFolders(std::string& name, std::string& folders, bool fatSafe) {
  folders.clear();
  const std::size_t last = name.rfind(folderBreak);
  if (last == std::string::npos) {
    finishTagName(name, fatSafe);
    return true;
  }
  std::string folder;
  for (std::size_t at = 0; at <= last;) {
    const std::size_t end = name.find(folderBreak, at);
    folder.assign(name, at, end - at);
    at = end + 1;
    if (folder.empty()) continue;
    finishTagName(folder, fatSafe);
    if (!isPlainFileName(folder) || folder.size() > 255) return false;
    folders.append(folder).push_back('/');
  }
  name.erase(0, last + 1);
  finishTagName(name, fatSafe);
  return true;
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
  // Whether names go into other folders: then each entry's folder is noted on the way, in
  // `movedTo`, and numbered in the list's order at the end, as the names may be made on
  // several threads.
  const bool moves = !options.targetFolder.empty() ||
                     std::any_of(pattern->pieces.begin(), pattern->pieces.end(), [](const PatternPiece& piece) {
                       return !piece.field && piece.literal.find('/') != std::string::npos;
                     });
  std::vector<std::string> movedTo(moves ? n : 0);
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
    if (!buildMainName(name, *pattern, file->tags, file->tags.usesV1(options.preferV1), options.trackDigits)) {
      entry.noNameReason = NoNameReason::EmptyTags;
      return;
    }
    std::string folders;
    if (!splitFolders(name, folders, fatSafe)) return;
    if (name.empty()) {
      // Folders, but nothing to name the file by in them.
      if (!folders.empty()) entry.noNameReason = NoNameReason::EmptyTags;
      return;
    }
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
    if (!moves || entry.newName.empty()) return;
    // The folders go below the target folder, or below the file's own.
    std::string& directory = movedTo[static_cast<std::size_t>(&entry - list.entries.data())];
    directory.assign(options.targetFolder.empty() ? entry.directory : options.targetFolder).append(folders);
    if (directory == entry.directory) directory.clear();
  };
  // Entry k before its tags are known; its format, or none when it has none to be named by.
  const auto begin = [&](FileEntry& entry) {
    storeNewName(entry, {}, codePage);
    const AudioFormat format = entry.isFolder ? AudioFormat::none : audioFormatOf(entry.oldName);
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
  // The folders the names go into, each once: most files of a library share a few.
  list.newDirectories.clear();
  std::unordered_map<std::string, std::uint32_t> directoryNumbers;
  for (std::size_t k = 0; k < movedTo.size(); ++k) {
    if (movedTo[k].empty()) continue;
    const auto [known, added] =
        directoryNumbers.emplace(movedTo[k], static_cast<std::uint32_t>(list.newDirectories.size() + 1));
    if (added) list.newDirectories.push_back(std::move(movedTo[k]));
    list.entries[k].newDirectory = known->second;
  }
  if (n > 0) notifyChanged(list, 0, n - 1);  // the tag status column
}

}  // namespace lumo
