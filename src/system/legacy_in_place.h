// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/journal_repair.h"

namespace lumo {

// The saved bytes of an edit in place as version 1.0 of the program left them in the state
// folder ("in-place-DEVICE-INODE"): read only, so that an edit that version had cut short
// is settled once after an upgrade, by its rules, and its record then goes. Nothing writes
// them any more.
//
//   lumo-renamer saved bytes 2
//   file DEVICE INODE BIRTH-SECONDS BIRTH-NANOSECONDS   (device as major << 32 | minor)
//   path HEX
//   length OLD NEW
//   check HASH                                          (FNV-1a of the checked new bytes)
//   checked COUNT OFFSET LENGTH...                      (regions of the new file)
//   saved COUNT OFFSET LENGTH...                        (regions of the old file)
//   kept HASH COUNT OFFSET LENGTH...                    (samples of what the edit left)
//   (an empty line, then the saved regions' old bytes one after the other)

struct LegacyRegion {
  std::int64_t offset = 0;
  std::int64_t length = 0;
};

struct LegacyInPlaceEdit {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t birthSeconds = -1;
  std::int64_t birthNanoseconds = -1;
  std::string path;
  std::int64_t oldLength = 0;
  std::int64_t newLength = 0;
  std::uint64_t check = 0;
  std::vector<LegacyRegion> checked;
  std::vector<LegacyRegion> saved;
  std::uint64_t keptCheck = 0;
  std::vector<LegacyRegion> kept;
  std::int64_t dataOffset = 0;  // where the saved bytes begin in the record
};

// The record's header, its first bytes, of a record of `recordSize` bytes; nothing when it is
// no sound header of one whose saved bytes fill the rest of the record.
std::optional<LegacyInPlaceEdit> parseLegacyInPlaceEdit(std::string_view header, std::int64_t recordSize);

// Settles every such edit in `stateDirectory`: a file that holds every new byte keeps them,
// one the edit can have left gets its old bytes back, one changed since is kept; each is
// reported to `settled` and its record removed. A record that cannot be read as one, or a
// file that cannot be settled now, is reported as failed and the record kept.
void settleLegacyInPlaceEdits(const std::string& stateDirectory,
                              const std::function<void(const SettledFile&)>& settled);

}  // namespace lumo
