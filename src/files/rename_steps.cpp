#include "files/rename_steps.h"

#include <string>
#include <vector>

#include "files/rename_file.h"

namespace lumo {

namespace {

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
  const DirectoryNames& place = plan.places[plan.moves[cycle.front()].place];
  const auto failAll = [&](const RenameFailure& failure) {
    for (const std::size_t m : cycle) done(m, failure);
  };
  if (!place.isOpen()) return failAll(RenameFailure::system(place.openError()));
  const int fd = place.fd();
  const PlannedMove& first = plan.moves[cycle.front()];
  for (const std::size_t m : cycle)
    if (!isPlainFileName(plan.moves[m].from) || !isPlainFileName(plan.moves[m].to))
      return failAll({FailureCause::InvalidName});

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
  std::size_t failedAt = cycle.size();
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
  for (std::size_t k = failedAt + 1; k < cycle.size() && takenBack; ++k) {
    const PlannedMove& move = plan.moves[cycle[k]];
    int ignored = 0;
    takenBack = moved(fd, move.to, move.from, &ignored);
    if (takenBack) atTarget[k] = false;
  }
  int ignored = 0;
  const bool home = takenBack && moved(fd, temporary, first.from, &ignored);
  for (std::size_t k = 0; k < cycle.size(); ++k) {
    if (atTarget[k]) {
      done(cycle[k], {});
      continue;
    }
    RenameFailure failure = k == failedAt ? RenameFailure::system(error) : RenameFailure{FailureCause::PartnerFailed};
    failure.leftInTransit = k == 0 && !home;
    done(cycle[k], failure);
  }
}

}  // namespace

void carryOutPlan(const RenamePlan& plan, std::string_view temporaryPrefix, const MoveDone& done) {
  std::vector<std::size_t> cycle;
  for (std::size_t s = 0; s < plan.steps.size();) {
    const PlannedStep& step = plan.steps[s];
    if (step.cycleLength > 1 && s + step.cycleLength <= plan.steps.size()) {
      cycle.clear();
      for (std::size_t k = 0; k < step.cycleLength; ++k) cycle.push_back(plan.steps[s + k].move);
      carryOutCycle(plan, cycle, temporaryPrefix, done);
      s += step.cycleLength;
      continue;
    }
    const PlannedMove& move = plan.moves[step.move];
    const DirectoryNames& place = plan.places[move.place];
    if (move.conflict.kind == ConflictKind::SameFile)
      done(step.move, {FailureCause::SameFile, false, static_cast<int>(move.conflict.otherEntry)});
    else if (!place.isOpen())
      done(step.move, RenameFailure::system(place.openError()));
    else
      done(step.move, renameInDirectory(place.fd(), move.from, move.to, TemporaryName{temporaryPrefix, move.key}));
    ++s;
  }
}

}  // namespace lumo
