#include "tags/tag_repair.h"

#include <map>

#include "system/paths.h"
#include "system/replace_file.h"

namespace lumo {

void repairTagsToUnicode(const std::vector<std::string>& paths, const TagCoding& coding, const TagWriteOptions& writing,
                         const std::function<void(std::size_t index, const TagUpdateOutcome& outcome)>& fileDone,
                         const std::function<bool()>& keepGoing) {
  TagUpdate update;
  update.id3v2 = TagChange::toUnicode;
  update.coding = coding;
  update.writing = writing;
  update.writing.directoryUpkeep = DirectoryUpkeep::byCaller;
  // The files that are replaced lie where their links lead. Their directories are listed
  // for dead copies once, before the first file, instead of once a file.
  std::vector<std::string> targets;
  targets.reserve(paths.size());
  for (const std::string& path : paths) targets.push_back(canonicalPath(path).value_or(path));
  removeDeadCopies(targets);
  std::map<std::string, std::string> written;  // each directory written in, and a file of it
  for (std::size_t index = 0; index < paths.size(); ++index) {
    if (keepGoing && !keepGoing()) break;
    const TagUpdateOutcome outcome = updateTags(paths[index], update);
    if (outcome.id3v2 == StepOutcome::done) written.emplace(splitPath(targets[index]).directory, targets[index]);
    if (fileDone) fileDone(index, outcome);
  }
  for (const auto& [directory, file] : written) (void)syncDirectoryOf(file);
}

}  // namespace lumo
