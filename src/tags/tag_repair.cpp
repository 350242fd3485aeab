#include "tags/tag_repair.h"

#include "tags/tag_batch.h"

namespace lumo {

void repairTagsToUnicode(const std::vector<std::string>& paths, const TagCoding& coding, const TagWriteOptions& writing,
                         const std::function<void(std::size_t index, const TagUpdateOutcome& outcome)>& fileDone,
                         const std::function<bool()>& keepGoing) {
  TagUpdate update;
  update.id3v2 = TagChange::toUnicode;
  update.coding = coding;
  updateTagBatch(
      paths, writing,
      [&](std::size_t index, const TagWriteOptions& batchWriting) {
        update.writing = batchWriting;
        const TagUpdateOutcome outcome = updateTags(paths[index], update);
        if (fileDone) fileDone(index, outcome);
        return wroteFile(outcome);
      },
      keepGoing);
}

}  // namespace lumo
