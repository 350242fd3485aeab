// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "system/edit_journal.h"
#include "system/file_edit.h"
#include "system/file_fault.h"
#include "system/state_record.h"
#include "system/unique_fd.h"

namespace lumo {

// Edits of many files as one batch, every one of them durable and undoable. This is where
// the program keeps its promise about writing files:
//
//  - The files go in groups. Before the first file of a group is touched, the journal of the
//    batch (edit_journal.h, in the state folder) holds the old bytes of every region the
//    group's edits replace, and is synced once. The files are written, then synced, one
//    sync each; after the last group, the journal gets its end mark.
//  - Just before a file is written (in place) or its new copy renamed over it (replaced),
//    it must still be what it was when its edit was worked out: the same inode, size, mtime
//    and ctime. A file another program changed meanwhile is not written
//    (FileAction::changedMeanwhile).
//  - A crash or a kill at any moment leaves each file old, new, or (written in place)
//    between the two. The repair (journal_repair.h) settles it from the journal at the next
//    start of either program, or at the next read that names or shows it, or through
//    `lumo-rename tags --recover`: a file that holds every new byte keeps them, any other
//    gets its old bytes back, and one another program changed since is left alone and
//    reported.
//  - The journal of the last batch is its undo (journal_repair.h).
//
// How each edit reaches the disk:
//  - in place, when every region keeps its length, or only the file's end changes its
//    length (an ID3v1 block added or taken away): the file keeps its inode, names, owner,
//    extended attributes and ACL;
//  - replaced, when bytes would move: a new file beside it (holes kept as holes) with the
//    old one's permissions, owner, extended attributes and ACL, synced and renamed over it;
//  - moved in place, when bytes would move but the file must stay the same file (it has more
//    than one name, or the user chose so): a window at a time (windowed_move.h), each
//    window's bytes saved just before it is written, so that neither memory nor the state
//    folder holds more than a window; only where bytes would move both ways (no tag edit
//    does) is every byte from the first region on saved first.
//
// How a caller hands an edit over:
//
//   EditBatch batch(stateDirectory, [&](std::size_t ticket, EditOutcome outcome) { ... });
//   for each file:
//     open it for reading and writing and lock it (openSettled: cut_short_edits.h), read
//     what its new bytes depend on, and make them a RegionEdit of the old file (regionsOf
//     turns an edit of the file's two ends into one), then
//     batch.add({path, std::move(descriptor), status, std::move(edit), mustStayInPlace}, ticket);
//   batch.finish();
//
// A file must not be added twice to one group: a caller that may add a file again (a list
// that names it twice) writes the group first (flush) when add says so.

struct EditRequest {
  std::string path;              // links resolved: a replacement lands beside the real file
  UniqueFd file;                 // open for reading and writing, and locked, until the outcome
  struct stat status {};         // when the edit was worked out
  RegionEdit edit;               // regions of the file as `status` has it
  bool mustStayInPlace = false;  // more names than one, or the user's choice
};

struct EditOutcome {
  FileFault fault;
  JournalRoute route = JournalRoute::inPlace;
  // The file under the path afterwards, still locked: the new one when it was replaced, the
  // old one when the write failed.
  UniqueFd file;
};

class EditBatch {
 public:
  using Done = std::function<void(std::size_t ticket, EditOutcome outcome)>;

  // A batch whose journal goes in `stateDirectory`. Without one, nothing can be saved: an
  // edit that must stay in place fails (FileAction::noSavedBytes), every other is replaced,
  // and nothing of it can be undone.
  EditBatch(std::string stateDirectory, Done done);
  EditBatch(const EditBatch&) = delete;
  EditBatch& operator=(const EditBatch&) = delete;
  // Finishes the batch when finish() was not called.
  ~EditBatch();

  // Adds a file; its outcome comes through `done` when its group is written (by an add
  // that fills the group, by flush or by finish). False, the request untaken, when the
  // group already holds that file: flush, then add it again.
  bool add(EditRequest& request, std::size_t ticket);
  void flush();
  // A file the caller held locked for the batch and had nothing to write to: what killed
  // writes left beside it goes with the batch's own (replace_file.h).
  void touch(const std::string& path);

  struct End {
    bool journalled = false;  // a journal of the batch is on the disk (its undo)
    std::string journal;
  };
  // Writes what is left and ends the journal. A batch whose files cannot all be told to be
  // on the disk keeps its journal open to the next repair.
  End finish();

 private:
  struct Pending;
  void write(std::vector<Pending>& group);
  void writeWindowed(Pending& pending);
  bool startJournal(int& error);

  std::string stateDirectory_;
  Done done_;
  std::vector<Pending> group_;
  std::set<FileIdentity> inGroup_;
  std::size_t groupBytes_ = 0;
  std::size_t groupLimit_ = 0;        // files in the group before it is written
  std::vector<std::string> touched_;  // every file the batch held, for the dead copies beside it
  std::optional<StateRecordWriter> journal_;
  std::string journalPath_;
  std::uint64_t nextNumber_ = 0;
  bool uncertain_ = false;  // a file whose sync failed: the journal stays for a repair
  bool finished_ = false;
};

}  // namespace lumo
