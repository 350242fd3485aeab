// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lumo {

// A file of a pass that stands under its temporary name: where it is, and the names the
// pass moved it between.
struct FileInTransit {
  std::string path;  // the temporary name, in its folder
  std::string oldName;
  std::string newName;
};

// A pass whose record does not end as a finished pass does: it was cut short (a crash, a
// kill), an undo of it was, or it left a file under a temporary name. A new pass would
// replace its record and leave those files where no undo finds them.
struct UnfinishedPass {
  bool undoBegun = false;
  std::vector<FileInTransit> inTransit;  // the files of it found under their temporary names
};

// The unfinished pass whose record lies at `recordPath`, or nothing when the record is
// missing, finished, or not a record that can be read (which no undo could act on either).
// The caller holds the record's lock. A finished record is told by its last line alone.
std::optional<UnfinishedPass> unfinishedPassAt(const std::string& recordPath);

}  // namespace lumo
