#include "rules/mp3_mode.h"

#include <algorithm>

#include "files/rename_file.h"
#include "rules/mp3_tag_cache.h"
#include "rules/name_split.h"
#include "rules/naming_pattern.h"
#include "rules/naming_tags.h"
#include "tags/audio_format.h"

namespace lumo {

namespace {

// The main name the pattern makes of one tag, finished for a file name.
void buildMainName(std::string& name, const NamingPattern& pattern, const NamingTags& tags, bool v1, bool fatSafe) {
  name.assign(pattern.literals.front());
  for (std::size_t i = 0; i < pattern.fields.size(); ++i)
    name.append(tags.text(v1, pattern.fields[i])).append(pattern.literals[i + 1]);
  finishTagName(name, fatSafe);
}

}  // namespace

void applyMp3Mode(FileList& list, const Mp3NamingOptions& options, std::size_t n, const NamingOptions& naming,
                  const Mp3TagCache* cache) {
  const std::string_view codePage = naming.nameCodePage;
  n = std::min(n, list.count());
  const std::optional<NamingPattern> pattern = parseNamingPattern(options.pattern);
  if (!pattern) {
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
      continue;
    }
    // A tagged MP3 file keeps whatever status an earlier run gave it; a file of another
    // format shows which of its tags it is named from.
    if (format != AudioFormat::mp3) entry.tagStatus = tagKindName(file->tags.kindUsed(options.preferV1)).status;
    buildMainName(name, *pattern, file->tags, file->tags.usesV1(options.preferV1), fatSafe);
    if (name.empty()) continue;
    // An MP3 file gets ".mp3"; a file of another format keeps its extension as it is.
    if (format == AudioFormat::mp3)
      name += ".mp3";
    else
      name.append(entry.oldName, entry.oldName.rfind('.'));
    // What the cleaning cannot mend (a "/" the pattern holds, or one the character map
    // puts in) makes no name; the conflict check tells why.
    if (!isPlainFileName(name)) continue;
    // The name is written in the encoding the old one was read in, like every mode's.
    storeNewName(entry, name, codePage);
  }
  if (n > 0) notifyChanged(list, 0, n - 1);  // the tag status column
}

}  // namespace lumo
