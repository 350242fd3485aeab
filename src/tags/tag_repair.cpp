#include "tags/tag_repair.h"

#include <map>

#include "system/paths.h"
#include "system/replace_file.h"

namespace lumo {

void repairTagsToUnicode(const std::vector<std::string>& paths, const TagCoding& coding,
                         const TagWriteOptions& writing,
                         const std::function<void(std::size_t index, const TagUpdateOutcome& outcome)>& fileDone,
                         const std::function<bool()>& keepGoing) {
  TagUpdate update;
  update.id3v2 = TagChange::toUnicode;
  update.coding = coding;
  update.writing = writing;
  update.writing.directorySync = DirectorySync::byCaller;
  std::map<std::string, std::string> written;  // each directory written in, and a file of it
  for (std::size_t index = 0; index < paths.size(); ++index) {
    if (keepGoing && !keepGoing()) break;
    const TagUpdateOutcome outcome = updateTags(paths[index], update);
    if (outcome.id3v2 == StepOutcome::done) {
      // The file that was replaced lies where its links lead.
      const std::string real = canonicalPath(paths[index]).value_or(paths[index]);
      written.emplace(real.substr(0, real.rfind('/') + 1), real);
    }
    if (fileDone) fileDone(index, outcome);
  }
  for (const auto& [directory, file] : written) syncDirectoryOf(file);
}

}  // namespace lumo
