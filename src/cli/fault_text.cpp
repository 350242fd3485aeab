// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/fault_text.h"

#include <cerrno>
#include <cstring>

namespace lumo::cli {

namespace {

// Turns file and tag faults into the English text of a message. A tag fault whose cause is a file
// is handed to the overload for FileFault, which looks at the action and at errno; the other kinds
// have fixed sentences. The phrases here are worded so that ": " and the system's text can follow
// them.
const char* actionText(FileAction action) {
  switch (action) {
    case FileAction::none: return "no error";
    case FileAction::open: return "cannot be opened for writing";
    case FileAction::read: return "reading the file";
    case FileAction::readShort: return "the file became shorter while it was read";
    case FileAction::createCopy: return "creating the new file beside it";
    case FileAction::writeCopy: return "writing the new file";
    case FileAction::copyAttributes: return "copying the extended attributes and the ACL";
    case FileAction::syncCopy: return "putting the new file on the disk";
    case FileAction::replace: return "renaming the new file over the old one";
    case FileAction::noSavedBytes:
      return "the state folder ($XDG_STATE_HOME/lumo-renamer/) is not writable, so the old bytes cannot be saved "
             "before the file is written in place";
    case FileAction::saveOldBytes: return "saving the old bytes in the state folder";
    case FileAction::writeInPlace: return "writing the file in place (its old bytes are back)";
    case FileAction::restore:
      return "putting the old bytes back; the file stays damaged until 'lumo-rename tags --recover' repairs it";
    case FileAction::savedBytesDamaged:
      return "the saved old bytes of an earlier write (in $XDG_STATE_HOME/lumo-renamer/) are damaged";
    case FileAction::changedMeanwhile: return "changed by another program while writing; nothing written";
    case FileAction::syncWritten: return "putting the file on the disk (its old bytes are back)";
  }
  // The switch has no default, so a compiler can warn of an enumerator without a text; a value
  // outside the enumeration ends here.
  return "unknown error";
}

}  // namespace

std::string faultText(const FileFault& fault) {
  // For an open, two values of errno get words of their own: EWOULDBLOCK, whose system text would
  // not mention another program, and 0, which has no system text to add. Others go on below, such
  // as EACCES: "cannot be opened for writing: Permission denied".
  if (fault.action == FileAction::open) {
    if (fault.error == EWOULDBLOCK) return "cannot be opened for writing: another program is writing it";
    if (fault.error == 0) return "cannot be opened for writing: not a regular file";
  }
  // An errno here means that reading the saved bytes failed, which does not show that they are
  // damaged, so the wording changes.
  std::string text = fault.action == FileAction::savedBytesDamaged && fault.error != 0
                         ? "reading the saved old bytes of an earlier write (in $XDG_STATE_HOME/lumo-renamer/)"
                         : actionText(fault.action);
  // An error of 0 would add a misleading "Success" or the like, so the phrase then stands alone.
  if (fault.error != 0) text += std::string(": ") + std::strerror(fault.error);
  return text;
}

std::string faultText(const TagFault& fault) {
  switch (fault.kind) {
    case TagFault::Kind::none: return "no error";
    case TagFault::Kind::file: return faultText(fault.file);
    case TagFault::Kind::damagedTag: return "the old ID3v2 tag claims more bytes than the file has";
    case TagFault::Kind::tagTooLarge: return "the new ID3v2 tag would be too large";
    case TagFault::Kind::notItsFormat: return "not a file of its type";
    case TagFault::Kind::tagNotReadBack: return "TagLib cannot write a tag that it reads back into this file";
  }
  return "unknown error";
}

}  // namespace lumo::cli
