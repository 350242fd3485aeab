/*
 * Runs a caller's update over a list of files, with the directory work done once around the loop.
 * Links are resolved up front, so targets[i] belongs to paths[i]. The directories written in are
 * synced after the loop, also when keepGoing ended it early.
 */
#include "tags/tag_batch.h"

#include <map>

#include "system/paths.h"
#include "system/replace_file.h"

namespace lumo {

bool wroteFile(const TagUpdateOutcome& outcome) {
  return outcome.id3v1 == StepOutcome::done || outcome.id3v2 == StepOutcome::done;
}

void updateTagBatch(const std::vector<std::string>& paths, const TagWriteOptions& writing,
                    const TagBatchStep& updateOne, const std::function<bool()>& keepGoing) {
  TagWriteOptions batchWriting = writing;
  batchWriting.directoryUpkeep = DirectoryUpkeep::byCaller;
  // The files that are replaced lie where their links lead.
  std::vector<std::string> targets;
  targets.reserve(paths.size());
  for (const std::string& path : paths) targets.push_back(canonicalPath(path).value_or(path));
  removeDeadCopies(targets);
  std::map<std::string, std::string> written;  // each directory written in, and a file of it
  for (std::size_t index = 0; index < paths.size(); ++index) {
    if (keepGoing && !keepGoing()) break;
    // emplace keeps a directory's first file: after a.mp3 and b.mp3 in one directory, one sync
    // covers both.
    if (updateOne(index, batchWriting)) written.emplace(splitPath(targets[index]).directory, targets[index]);
  }
  for (const auto& [directory, file] : written) (void)syncDirectoryOf(file);
}

}  // namespace lumo
