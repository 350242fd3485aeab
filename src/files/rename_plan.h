// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "files/directory_listings.h"
#include "files/directory_names.h"
#include "files/name_conflict.h"
#include "files/rename_order.h"

namespace lumo {

// One file to move: within its directory, or into another one (`toDirectory`) of the same
// file system, which need not exist yet. The views need to live only while the plan is made.
struct RenameRequest {
  std::string_view directory;  // ends with "/"
  std::string_view from;
  std::string_view to;
  // Names this move's temporary name (see TemporaryName), so that the record of the
  // pass knows it before the file goes there.
  std::size_t key = 0;
  bool folder = false;                // a folder itself, which carries the files below it along
  std::string_view toDirectory = {};  // ends with "/"; empty: `directory`
};

struct PlannedMove {
  std::size_t place = 0;    // index into RenamePlan::places: where the file is
  std::size_t toPlace = 0;  // where it goes; the same place for a rename within its directory
  std::string from;
  std::string to;
  std::size_t key = 0;
  FileIdentity source;  // the file `from` held when planned; unknown when none (or not asked)
  // `to` was, when planned, held by a file that no move of the plan takes away: another
  // file, or another hard link of the source's own.
  bool targetHeldByStayingFile = false;
  NameConflict conflict;
};

// The steps in the order they are to be made. A step is one move, or the first of a
// cycle of `cycleLength` moves: this one and the cycleLength - 1 steps that follow it
// (which carry 0), in cycle order, each one's target being the next one's source and
// the last one's target the first one's source.
struct PlannedStep {
  std::size_t move = 0;
  std::size_t cycleLength = 1;
};

struct RenamePlan {
  std::vector<DirectoryNames> places;   // one per directory, however its path is spelled
  std::vector<std::string> placePaths;  // the path each place was asked for by
  std::vector<PlannedMove> moves;       // one per request, in request order
  std::vector<PlannedStep> steps;
  // The folders that the moves without a conflict go into and that do not exist yet, each
  // once, every folder before those inside it: the pass makes them as it needs them.
  std::vector<std::string> newFolders;

  // Whether the place is a folder that is still to be made.
  bool isNew(std::size_t place) const { return !places[place].isOpen() && places[place].openError() == ENOENT; }
};

// Plans the requests: checks each new name against the other new names of its target
// directory, against the files that directory holds and stay there, against what a file
// name may be, and that the target lies on the file system of the file (a pass renames,
// it does not copy), and orders the moves. When folders move, the moves go deepest first,
// so that every file below a folder is renamed before the folder is, each in the
// directory the record names for it. Every directory is read once. With
// `identifySources` each source's file identity is taken for the record of the pass.
// Nothing moves. With `listings` a directory of many names is read only when it changed
// since the plan before (directory_listings.h).
RenamePlan planRenames(const std::vector<RenameRequest>& requests, RenameOrder order, bool identifySources,
                       DirectoryListings* listings = nullptr);

}  // namespace lumo
