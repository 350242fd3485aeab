#include "files/rename_plan.h"

#include <map>
#include <unordered_map>
#include <utility>

namespace lumo {

namespace {

constexpr std::size_t none = static_cast<std::size_t>(-1);

// What the planning learns of each move on the way; indexed as the plan's moves.
struct MoveFacts {
  // The first move of its source name in the directory: the same file listed twice
  // moves once, with the first of its entries.
  bool ownsSource = false;
  // A later move to a target that an earlier one takes.
  bool duplicateLoser = false;
  // The move whose source is this move's target, when that one moves too.
  std::size_t holder = none;
  // The target is held by a file that stays.
  bool targetTaken = false;
  enum class Fate { Stays, Unknown, Resolving, Moves } fate = Fate::Stays;
};

bool nameIsUsable(const PlannedMove& move) {
  return move.conflict.kind != ConflictKind::Invalid && move.conflict.kind != ConflictKind::TooLong;
}

void flagExists(PlannedMove& move) {
  if (!move.conflict) move.conflict = {ConflictKind::Exists};
}

// Groups the requests by directory, one place per directory however its path is
// spelled ("/a/b/" and "/a/./b/"), and opens each once.
void openPlaces(const std::vector<RenameRequest>& requests, RenamePlan& plan) {
  std::unordered_map<std::string_view, std::size_t> pathIndex;
  std::vector<std::string_view> paths;
  std::vector<std::size_t> requestsPerPath;
  std::vector<std::size_t> pathOfRequest(requests.size());
  for (std::size_t i = 0; i < requests.size(); ++i) {
    // Files of one directory mostly come one after the other.
    if (i > 0 && requests[i].directory == requests[i - 1].directory) {
      pathOfRequest[i] = pathOfRequest[i - 1];
    } else {
      const auto [found, added] = pathIndex.emplace(requests[i].directory, paths.size());
      if (added) {
        paths.push_back(requests[i].directory);
        requestsPerPath.push_back(0);
      }
      pathOfRequest[i] = found->second;
    }
    ++requestsPerPath[pathOfRequest[i]];
  }

  std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> placeOfDirectory;
  std::vector<std::size_t> placeOfPath(paths.size());
  for (std::size_t p = 0; p < paths.size(); ++p) {
    // Each request looks up its source and its target.
    DirectoryNames names = DirectoryNames::open(std::string(paths[p]), 2 * requestsPerPath[p]);
    if (names.isOpen()) {
      const auto key = std::pair(names.identity().device, names.identity().inode);
      const auto [found, added] = placeOfDirectory.emplace(key, plan.places.size());
      placeOfPath[p] = found->second;
      if (!added) continue;
    } else {
      placeOfPath[p] = plan.places.size();
    }
    plan.places.push_back(std::move(names));
  }
  for (std::size_t i = 0; i < requests.size(); ++i) plan.moves[i].place = placeOfPath[pathOfRequest[i]];
}

// Each move at its turn, in list order: a target is taken when a file holds it at
// that moment, whether it was there before the pass or an earlier move put it there.
void simulateListOrder(const DirectoryNames& names, const std::vector<std::size_t>& members,
                       std::vector<PlannedMove>& moves) {
  std::unordered_map<std::string_view, bool> changed;  // names the pass has taken or freed so far
  changed.reserve(2 * members.size());
  const auto held = [&](const std::string& name) {
    const auto found = changed.find(name);
    return found != changed.end() ? found->second : names.contains(name);
  };
  for (const std::size_t m : members) {
    PlannedMove& move = moves[m];
    if (!nameIsUsable(move) || !held(move.from) || move.to == move.from) continue;
    if (held(move.to)) {
      flagExists(move);
      continue;
    }
    changed[move.from] = false;
    changed[move.to] = true;
  }
}

// Whether each move can go when the order is free: a move goes when its target is free,
// or is the source of a move that goes, or closes a cycle of moves.
void resolveAutoOrder(const DirectoryNames& names, const std::vector<std::size_t>& members,
                      const std::unordered_map<std::string_view, std::size_t>& ownerOf,
                      std::vector<PlannedMove>& moves, std::vector<MoveFacts>& facts) {
  using Fate = MoveFacts::Fate;
  const auto isCandidate = [&](std::size_t m) {
    return facts[m].ownsSource && !facts[m].duplicateLoser && nameIsUsable(moves[m]) && moves[m].to != moves[m].from;
  };
  for (const std::size_t m : members) {
    if (!isCandidate(m)) continue;
    MoveFacts& fact = facts[m];
    fact.fate = Fate::Unknown;
    if (const auto owner = ownerOf.find(moves[m].to); owner != ownerOf.end()) {
      if (isCandidate(owner->second))
        fact.holder = owner->second;
      else
        fact.targetTaken = true;
    } else {
      fact.targetTaken = names.contains(moves[m].to);
    }
  }
  std::vector<std::size_t> path;
  for (const std::size_t m : members) {
    if (facts[m].fate != Fate::Unknown) continue;
    path.assign(1, m);
    facts[m].fate = Fate::Resolving;
    Fate fate = Fate::Stays;
    for (;;) {
      const MoveFacts& current = facts[path.back()];
      if (current.targetTaken) break;
      if (current.holder == none) {
        fate = Fate::Moves;
        break;
      }
      MoveFacts& next = facts[current.holder];
      if (next.fate == Fate::Moves || next.fate == Fate::Stays) {
        fate = next.fate;
        break;
      }
      if (next.fate == Fate::Resolving) {
        // Back at the start: a cycle. (Targets are unique, so no other move of the
        // path can be reached twice.)
        fate = current.holder == path.front() ? Fate::Moves : Fate::Stays;
        break;
      }
      next.fate = Fate::Resolving;
      path.push_back(current.holder);
    }
    for (const std::size_t p : path) {
      facts[p].fate = fate;
      if (fate == Fate::Stays) flagExists(moves[p]);
    }
  }
}

void analysePlace(const DirectoryNames& names, const std::vector<std::size_t>& members, RenameOrder order,
                  bool identifySources, std::vector<PlannedMove>& moves, std::vector<MoveFacts>& facts) {
  // A directory that cannot be entered tells nothing; each of its moves fails at its turn.
  if (!names.isOpen()) return;
  std::unordered_map<std::string_view, std::size_t> ownerOf;  // source name -> its first move
  std::unordered_map<std::string_view, std::size_t> firstTo;  // target name -> its first move
  ownerOf.reserve(members.size());
  firstTo.reserve(members.size());
  for (const std::size_t m : members) {
    PlannedMove& move = moves[m];
    bool present = false;
    if (identifySources) {
      const auto source = names.find(move.from);
      present = source.has_value();
      if (source) move.source = *source;
    } else {
      present = names.contains(move.from);
    }
    facts[m].ownsSource = present && ownerOf.emplace(move.from, m).second;
    if (const ConflictKind problem = nameProblem(move.to, names.nameMax()); problem != ConflictKind::None) {
      move.conflict = {problem};
      continue;
    }
    const auto [first, added] = firstTo.emplace(move.to, m);
    if (added) continue;
    facts[m].duplicateLoser = true;
    move.conflict = {ConflictKind::Duplicate, first->second};
    if (NameConflict& firstConflict = moves[first->second].conflict; !firstConflict)
      firstConflict = {ConflictKind::Duplicate, m};
  }
  if (order == RenameOrder::List)
    simulateListOrder(names, members, moves);
  else
    resolveAutoOrder(names, members, ownerOf, moves, facts);
}

// The moves that go, each chain from its free end back, each cycle whole; then every
// other move in request order, to be tried at its turn.
void orderAutoSteps(const std::vector<MoveFacts>& facts, std::vector<PlannedStep>& steps) {
  using Fate = MoveFacts::Fate;
  std::vector<bool> placed(facts.size(), false);
  std::vector<std::size_t> path;
  for (std::size_t m = 0; m < facts.size(); ++m) {
    if (facts[m].fate != Fate::Moves || placed[m]) continue;
    path.assign(1, m);
    bool cycle = false;
    for (;;) {
      const std::size_t holder = facts[path.back()].holder;
      if (holder == none || placed[holder]) break;
      if (holder == path.front()) {
        cycle = true;
        break;
      }
      path.push_back(holder);
    }
    for (const std::size_t p : path) placed[p] = true;
    if (cycle) {
      steps.push_back({path.front(), path.size()});
      for (std::size_t k = 1; k < path.size(); ++k) steps.push_back({path[k], 0});
    } else {
      for (auto p = path.rbegin(); p != path.rend(); ++p) steps.push_back({*p, 1});
    }
  }
  for (std::size_t m = 0; m < facts.size(); ++m)
    if (!placed[m]) steps.push_back({m, 1});
}

}  // namespace

RenamePlan planRenames(const std::vector<RenameRequest>& requests, RenameOrder order, bool identifySources) {
  RenamePlan plan;
  plan.moves.resize(requests.size());
  for (std::size_t i = 0; i < requests.size(); ++i) {
    plan.moves[i].from = requests[i].from;
    plan.moves[i].to = requests[i].to;
    plan.moves[i].key = requests[i].key;
  }
  openPlaces(requests, plan);

  std::vector<std::vector<std::size_t>> membersOfPlace(plan.places.size());
  for (std::size_t i = 0; i < plan.moves.size(); ++i) membersOfPlace[plan.moves[i].place].push_back(i);
  std::vector<MoveFacts> facts(plan.moves.size());
  for (std::size_t p = 0; p < plan.places.size(); ++p)
    analysePlace(plan.places[p], membersOfPlace[p], order, identifySources, plan.moves, facts);

  plan.steps.reserve(plan.moves.size());
  if (order == RenameOrder::List) {
    for (std::size_t m = 0; m < plan.moves.size(); ++m) plan.steps.push_back({m, 1});
  } else {
    orderAutoSteps(facts, plan.steps);
  }
  return plan;
}

}  // namespace lumo
