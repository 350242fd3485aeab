// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lumo {

// Why an entry was not renamed, or not put back by undo: the error of the system call
// that refused, or one of the pass's own reasons for not trying.
enum class FailureCause : std::uint8_t {
  None,
  System,         // `error` holds the errno of the call that failed
  NoNewName,      // the naming mode gave no name
  InvalidName,    // the new name can never be a file name ("/", NUL, ".", "..")
  NotRenamed,     // undo: the last pass did not rename this file
  NoRecord,       // undo: the record of the pass no longer holds this file
  FileReplaced,   // undo: another file stands where the renamed one was
  FileMissing,    // undo: the renamed file is under none of the names the record knows
  PartnerFailed,  // a file of the same swap or cycle could not move, so this one went back
  DamagedRecord,  // undo: the record's line for this file is damaged
  SameFile,       // an earlier entry, the one `error` holds the index of, is the same file
};

// Small, as every entry of a long list holds one.
struct RenameFailure {
  FailureCause cause = FailureCause::None;
  // The file could not be brought back from its temporary name after the failure (its old
  // name was taken meanwhile): it stands there until an undo of the pass.
  bool leftInTransit = false;
  int error = 0;

  static RenameFailure system(int error) { return {FailureCause::System, false, error}; }
  bool failed() const { return cause != FailureCause::None; }
  bool operator==(const RenameFailure&) const = default;
};

// The reason in the words of the window ("目标文件已存在", "没有权限", …); empty for none.
std::string failureText(const RenameFailure& failure);
// The words failureText gives a system error it knows; empty for any other, which it
// names by its number.
std::string_view systemErrorWords(int error);

static_assert(sizeof(RenameFailure) == 8, "every entry of a list holds one");

}  // namespace lumo
