// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace lumo {

// What a change of a file was doing when it failed, and errno's value then, so that the
// user can be told why in words (the command line) and the caller can tell a failure from
// a success (everyone). A failed change leaves the file as it was unless the action says
// otherwise.
enum class FileAction {
  none,               // nothing failed
  open,               // opening the file (or it is no regular file, or another writer has it)
  read,               // reading the file: its status or its bytes
  readShort,          // the file ended before bytes it had when it was measured; error is 0
  createCopy,         // creating the new file beside it
  writeCopy,          // writing the new file
  copyAttributes,     // giving the new file the old one's extended attributes and ACL
  syncCopy,           // giving the new file its permissions and putting it on the disk
  replace,            // renaming the new file over the old
  noSavedBytes,       // an edit in place, but no state folder to save the old bytes in; error is 0
  saveOldBytes,       // saving the old bytes before an edit in place
  writeInPlace,       // writing the file's own bytes (they have been put back)
  restore,            // putting saved old bytes back: the file may be mixed until a later repair
  savedBytesDamaged,  // saved old bytes that cannot be read back as such; error is 0 when unreadable as a record
  changedMeanwhile,   // another program changed the file while it was being written: nothing written; error is 0
  syncWritten,        // putting a file written in place on the disk (its old bytes have been put back)
};

struct FileFault {
  FileAction action = FileAction::none;
  int error = 0;

  bool failed() const { return action != FileAction::none; }
};

}  // namespace lumo
