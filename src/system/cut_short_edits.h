// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "system/file_stamp.h"
#include "system/repair_outcome.h"

namespace lumo {

// The files that a batch of edits cut short may have left between their old bytes and their
// new ones (edit_batch.h), as the state folder holds them at one moment. A pass that reads
// or writes many files asks once (find), and then settles only a file it holds, so that
// every other file is read with no more calls than reading it takes. A batch that begins
// later locks its files, and a reader sees each of them before it or after it.
class CutShortEdits {
 public:
  CutShortEdits() = default;

  // Lists `stateDirectory` once, and reads the journals of the batches cut short whose
  // writers are gone.
  static CutShortEdits find(const std::string& stateDirectory);

  bool empty() const { return files_.empty(); }
  // Whether the file of `status` is one of them.
  bool mayHold(const struct stat& status) const;
  // Settles the file open for reading and writing, and locked, as `descriptor` (of `status`)
  // when it is one of them; nothing to repair otherwise.
  RepairResult settle(int descriptor, const struct stat& status) const;

 private:
  // Each file by its identity: the journal that holds it and its number there.
  std::map<FileIdentity, std::pair<std::string, std::uint64_t>> files_;
};

}  // namespace lumo
