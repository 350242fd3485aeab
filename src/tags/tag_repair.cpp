#include "tags/tag_repair.h"

#include "tags/tag_batch.h"

namespace lumo {

void repairTagsToUnicode(const std::vector<std::string>& paths, const TagCoding& coding, const TagWriteOptions& writing,
                         const std::function<void(std::size_t index, const TagUpdateOutcome& outcome)>& fileDone,
                         const std::function<bool()>& keepGoing) {
  TagUpdate update;
  update.id3v2 = TagChange::toUnicode;
  update.coding = coding;
  update.writing = writing;
  TagBatch batch(writing, [&](std::size_t index, const TagUpdateOutcome& outcome) {
    if (fileDone) fileDone(index, outcome);
  });
  for (std::size_t index = 0; index < paths.size(); ++index) {
    if (keepGoing && !keepGoing()) break;
    batch.update(index, paths[index], update);
  }
  batch.finish();
}

}  // namespace lumo
