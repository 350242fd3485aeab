// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/rename_steps.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "files/rename_file.h"

namespace lumo {

namespace {

// Carries out the steps of a rename plan on disk and reports the result of each move through a
// callback. Steps that form a cycle go together to carryOutCycle, which frees one name by way of a
// temporary one and takes the moves back when one fails. Other steps are renamed inside their
// directory or moved to another, which openTarget opens, and makes if need be, at the first move
// that goes there. The opened directory is kept in the plan, so the plan changes while it runs.
bool moved(int fd, const std::string& from, const std::string& to, int* error) {
  const MoveOutcome outcome = moveWithoutReplacing(fd, from.c_str(), to.c_str());
  if (outcome.result == MoveResult::Moved) return true;
  *error = outcome.error;
  return false;
}

// The moves m[0..L-1] of a cycle: m[0] steps aside to the temporary name, m[L-1] down
// to m[1] each take the name the next one has left, and m[0] takes the last free name.
void carryOutCycle(const RenamePlan& plan, const std::vector<std::size_t>& cycle, std::string_view temporaryPrefix,
                   const MoveDone& done) {
  // The whole cycle works through this one descriptor, so its moves must all lie in the same
  // place.
  const DirectoryNames& place = plan.places[plan.moves[cycle.front()].place];
  // Gives each move of the cycle the same result; with an empty failure it reports that all
  // succeeded.
  const auto failAll = [&](const RenameFailure& failure) {
    for (const std::size_t m : cycle) done(m, failure);
  };
  if (!place.isOpen()) return failAll(RenameFailure::system(place.openError()));
  const int fd = place.fd();
  const PlannedMove& first = plan.moves[cycle.front()];
  // All names are checked before the first file moves, so nothing has to be taken back here.
  for (const std::size_t m : cycle)
    if (!isPlainFileName(plan.moves[m].from) || !isPlainFileName(plan.moves[m].to))
      return failAll({FailureCause::InvalidName});

  // Two files can trade names in one call, with no temporary name. Only when that is unsupported
  // does the pair go the longer way below; any other error ends it with both files where they
  // were.
  if (cycle.size() == 2) {
    const MoveOutcome swapped = exchangeNames(fd, first.from.c_str(), first.to.c_str());
    if (swapped.result == MoveResult::Moved) return failAll({});
    if (swapped.result != MoveResult::Unsupported) return failAll(RenameFailure::system(swapped.error));
  }

  const std::string temporary = TemporaryName{temporaryPrefix, first.key}.text();
  int error = 0;
  if (!moved(fd, first.from, temporary, &error)) return failAll(RenameFailure::system(error));
  // atTarget[k]: m[k]'s file stands under its new name.
  std::vector<bool> atTarget(cycle.size(), false);
  // The cycle's size stands for "none failed", as no move has that index.
  std::size_t failedAt = cycle.size();
  // For A to B, B to C, C to A, A has stepped aside, so m[2] takes A, then m[1] takes C, and B is
  // left for m[0].
  for (std::size_t k = cycle.size() - 1; k >= 1 && failedAt == cycle.size(); --k) {
    const PlannedMove& move = plan.moves[cycle[k]];
    if (moved(fd, move.from, move.to, &error))
      atTarget[k] = true;
    else
      failedAt = k;
  }
  if (failedAt == cycle.size()) {
    if (moved(fd, temporary, first.to, &error)) return failAll({});
    failedAt = 0;
  }
  // Take back what moved, the last move first, then bring m[0] home.
  bool takenBack = true;
  // The order matters: m[k]'s old name is m[k-1]'s new one, free only once m[k-1] has gone back.
  // After one failure the rest cannot return either, so the loop stops and they keep their new
  // names.
  for (std::size_t k = failedAt + 1; k < cycle.size() && takenBack; ++k) {
    const PlannedMove& move = plan.moves[cycle[k]];
    // Kept apart from `error`, so that the report names the failure that stopped the cycle and not
    // one met while taking back.
    int ignored = 0;
    takenBack = moved(fd, move.to, move.from, &ignored);
    if (takenBack) atTarget[k] = false;
  }
  int ignored = 0;
  // Unless all the others went back, m[0]'s old name is still held by the cycle's last file, so
  // m[0] stays under the temporary name.
  const bool home = takenBack && moved(fd, temporary, first.from, &ignored);
  for (std::size_t k = 0; k < cycle.size(); ++k) {
    if (atTarget[k]) {
      done(cycle[k], {});
      continue;
    }
    // Only the move that failed carries the errno; those that went back because of it are reported
    // as PartnerFailed.
    RenameFailure failure = k == failedAt ? RenameFailure::system(error) : RenameFailure{FailureCause::PartnerFailed};
    failure.leftInTransit = k == 0 && !home;
    done(cycle[k], failure);
  }
}

// Opens the place a move goes to, making its folders first when they are still to be made.
// 0 when it is open; otherwise the errno that kept it shut.
int openTarget(RenamePlan& plan, std::size_t place, std::vector<std::string>* madeFolders) {
  if (plan.places[place].isOpen()) return 0;
  if (!plan.isNew(place)) return plan.places[place].openError();
  const std::string& path = plan.placePaths[place];
  // The outer folder must come before the inner one, or mkdir fails with ENOENT: for "/a/b/c/",
  // "/a/b/" and then "/a/b/c/".
  for (const std::string& folder : plan.newFolders) {
    if (!path.starts_with(folder)) continue;
    if (::mkdir(folder.c_str(), 0777) == 0) {
      // A folder that already exists is used but not listed, so `madeFolders` names only what this
      // pass made.
      if (madeFolders) madeFolders->push_back(folder);
    } else if (errno != EEXIST) {
      return errno;
    }
  }
  plan.places[place] = DirectoryNames::open(path);
  return plan.places[place].isOpen() ? 0 : plan.places[place].openError();
}

}  // namespace

void carryOutPlan(RenamePlan& plan, std::string_view temporaryPrefix, const MoveDone& done,
                  std::vector<std::string>* madeFolders) {
  std::vector<std::size_t> cycle;
  for (std::size_t s = 0; s < plan.steps.size();) {
    const PlannedStep& step = plan.steps[s];
    // A cycle takes up consecutive steps: a length of 3 at s = 4 uses steps 4 to 6 and goes on at
    // 7. The second test keeps the reading inside the steps.
    if (step.cycleLength > 1 && s + step.cycleLength <= plan.steps.size()) {
      cycle.clear();
      for (std::size_t k = 0; k < step.cycleLength; ++k) cycle.push_back(plan.steps[s + k].move);
      carryOutCycle(plan, cycle, temporaryPrefix, done);
      s += step.cycleLength;
      continue;
    }
    const PlannedMove& move = plan.moves[step.move];
    const DirectoryNames& place = plan.places[move.place];
    // The order of these cases matters: a move known to fail is reported before openTarget could
    // make folders for it.
    if (move.conflict.kind == ConflictKind::SameFile) {
      done(step.move, {FailureCause::SameFile, false, static_cast<int>(move.conflict.otherEntry)});
    } else if (!place.isOpen()) {
      done(step.move, RenameFailure::system(place.openError()));
    } else if (move.toPlace == move.place) {
      done(step.move, renameInDirectory(place.fd(), move.from, move.to, TemporaryName{temporaryPrefix, move.key}));
    } else if (move.conflict.kind == ConflictKind::OtherFileSystem) {
      done(step.move, RenameFailure::system(EXDEV));  // a pass renames; it does not copy
    } else if (const int error = openTarget(plan, move.toPlace, madeFolders); error != 0) {
      done(step.move, RenameFailure::system(error));
    } else {
      done(step.move, moveToDirectory(place.fd(), move.from, plan.places[move.toPlace].fd(), move.to));
    }
    ++s;
  }
}

}  // namespace lumo
