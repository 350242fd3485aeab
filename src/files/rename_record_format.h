// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/rename_plan.h"
#include "system/file_stamp.h"

namespace lumo {

// The text of the record of a rename pass: a header line, one plan line per entry, then
// outcome lines appended while the pass runs, and marks for the pass's end and an
// undo's start. Every line ends with a checksum of its own text, so that a line that was
// damaged or edited is known as such; fields are separated by tabs, and in names,
// control bytes and "%" are written as %XX, every other byte as it is (a name that is
// not UTF-8 comes back byte for byte).
//
//   lumo-renamer rename record 2 <TAB> pass id <TAB> list|auto <TAB> entry count
//   P <TAB> index <TAB> device <TAB> inode [<TAB> origin] <TAB> directory <TAB> old name <TAB> new name
//                            (origin: birth,size,mtime, each a number or "-"; see FileOrigin.
//                             Left out where none was taken, as in the records before it.)
//   T <TAB> index            (as the pass began, a file that stays held the new name)
//   M <TAB> index <TAB> directory   (the new name goes into this other directory)
//   D <TAB> folder           (a folder the pass makes when a file first goes into it)
//   R|F <TAB> index          (renamed, failed)
//   E                        (the pass ended)
//   U                        (an undo began)

enum class RecordedOutcome { Unknown, Renamed, Failed };

struct RecordedRename {
  bool planned = false;   // its plan line was read whole; false: missing or damaged
  std::string directory;  // absolute, ending with "/"
  std::string oldName;
  std::string newName;
  // The file the old name held when the pass began; both 0 when it held none.
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  RecordedOutcome outcome = RecordedOutcome::Unknown;
  // As the pass began, a file that the pass does not move held the new name (another file,
  // or another hard link of this one): whatever stands there is not the pass's.
  bool newNameWasTaken = false;
  // The directory newName goes into, when it is another one (absolute, ending with "/");
  // empty: `directory`.
  std::string newDirectory = {};
  // What tells the file from a later one with the same number; unknown in older records.
  FileOrigin origin = {};
};

struct RenameRecordContents {
  enum class Status {
    Missing,     // there is no record
    Unreadable,  // not a regular file, too large, or a read error
    Damaged,     // not a record, or its header is damaged: nothing in it can be trusted
    Read,        // read; some lines may still be damaged (damagedLines)
  } status = Status::Missing;
  std::uint64_t passId = 0;
  RenameOrder order = RenameOrder::List;
  std::vector<RecordedRename> entries;    // by entry index
  std::vector<std::string> newFolders;    // the folders the pass was to make, each before those inside it
  std::vector<std::size_t> damagedLines;  // line numbers, from 1, of lines that are not sound
  bool finished = false;                  // the pass ended and no undo began since
  bool undoBegun = false;                 // an undo of it began
};

// The prefix of the temporary names a pass and its undo use; see TemporaryName.
std::string temporaryPrefix(std::uint64_t passId);

// One line of the record: `body` with its checksum and the line break.
void appendRecordLine(std::string& out, std::string_view body);
std::string recordHeaderBody(std::uint64_t passId, RenameOrder order, std::size_t entryCount);
std::string planLineBody(std::size_t index, const RecordedRename& entry);
std::string outcomeLineBody(std::size_t index, bool renamed);

// The same lines written straight into `out`, for the hundred thousand lines of a pass.
struct PlanLine {
  std::size_t index;
  std::uint64_t device;
  std::uint64_t inode;
  std::string_view directory;
  std::string_view oldName;
  std::string_view newName;
  FileOrigin origin = {};
};
void appendPlanLine(std::string& out, const PlanLine& line);
void appendOutcomeLine(std::string& out, std::size_t index, bool renamed);
void appendTakenLine(std::string& out, std::size_t index);
void appendMoveLine(std::string& out, std::size_t index, std::string_view directory);
void appendFolderLine(std::string& out, std::string_view folder);
inline constexpr std::string_view endLineBody = "E";
inline constexpr std::string_view undoLineBody = "U";

// Whether the last line of these bytes (the end of a record) is a sound end mark: the record
// of a pass that ended, with no undo begun since.
bool endsWithEndLine(std::string_view tail);

// Reads the bytes of a record. A line cut short at the end (a pass killed in the middle
// of a write) is left out without being called damaged.
RenameRecordContents parseRenameRecord(std::string_view bytes);

}  // namespace lumo
