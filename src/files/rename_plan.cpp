// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/rename_plan.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

#include "files/folder_renames.h"
#include "files/name_index.h"
#include "files/name_table.h"
#include "system/paths.h"
#include "text/case.h"

namespace lumo {

namespace {

// What the planning learns of each move on the way; indexed as the plan's moves.
struct MoveFacts {
  // The first move of its source name in the directory: the same file listed twice
  // moves once, with the first of its entries.
  bool ownsSource = false;
  // A later move to a target that an earlier one takes.
  bool duplicateLoser = false;
  // The move whose source is this move's target, when that one moves too.
  std::size_t holder = noMove;
  // The target is held by a file that stays.
  bool targetTaken = false;
  enum class Fate { Stays, Unknown, Resolving, Moves } fate = Fate::Stays;
  // The numbers of its source in its directory's table of names, and of its target in the
  // table of the directory it goes to.
  std::size_t fromName = 0;
  std::size_t toName = 0;
};

// Whether the move can take part: it has a name that can be a file's, and is not a second
// entry of a file that an earlier one moves.
bool nameIsUsable(const PlannedMove& move) {
  switch (move.conflict.kind) {
    case ConflictKind::Invalid:
    case ConflictKind::TooLong:
    case ConflictKind::SameFile:
    case ConflictKind::NoName:
    case ConflictKind::EmptyTags:
    case ConflictKind::OtherFileSystem: return false;
    default: return true;
  }
}

void flagExists(PlannedMove& move) {
  if (!move.conflict) move.conflict = {ConflictKind::Exists};
}

// A place that is still to be made lies on the file system of the nearest folder above it
// that is there, and takes names as long as that one does.
struct PlaceOrigin {
  std::uint64_t device = 0;
  std::size_t nameMax = 255;
  NameMeasure nameMeasure = NameMeasure::bytes;
  bool known = false;
};

PlaceOrigin originOf(const DirectoryNames& names, const std::string& path) {
  if (names.isOpen()) return {names.identity().device, names.nameMax(), names.nameMeasure(), true};
  if (names.openError() != ENOENT) return {};
  std::string above = path;
  while (above.size() > 1) {
    above.pop_back();  // the "/" that ends it
    above.erase(above.rfind('/') + 1);
    if (above.empty()) break;
    const DirectoryNames parent = DirectoryNames::open(above);
    if (parent.isOpen()) return {parent.identity().device, parent.nameMax(), parent.nameMeasure(), true};
    if (parent.openError() != ENOENT) return {};
  }
  return {};
}

// Groups the requests by directory, the directories they are in and those they go to, one
// place per directory however its path is spelled ("/a/b/" and "/a/./b/"), and opens each
// once. A directory still to be made is a place of its own path.
void openPlaces(const std::vector<RenameRequest>& requests, RenamePlan& plan, std::vector<PlaceOrigin>& origins) {
  std::unordered_map<std::string_view, std::size_t> pathIndex;
  std::vector<std::string_view> paths;
  std::vector<std::size_t> pathOfRequest(requests.size());
  std::vector<std::size_t> pathOfTarget(requests.size(), noMove);
  const auto pathNumber = [&](std::string_view path) {
    const auto [found, added] = pathIndex.emplace(path, paths.size());
    if (added) paths.push_back(path);
    return found->second;
  };
  for (std::size_t i = 0; i < requests.size(); ++i) {
    // Files of one directory mostly come one after the other.
    if (i > 0 && requests[i].directory == requests[i - 1].directory)
      pathOfRequest[i] = pathOfRequest[i - 1];
    else
      pathOfRequest[i] = pathNumber(requests[i].directory);
    if (!requests[i].toDirectory.empty() && requests[i].toDirectory != requests[i].directory)
      pathOfTarget[i] = i > 0 && requests[i].toDirectory == requests[i - 1].toDirectory && pathOfTarget[i - 1] != noMove
                            ? pathOfTarget[i - 1]
                            : pathNumber(requests[i].toDirectory);
  }

  std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> placeOfDirectory;
  std::vector<std::size_t> placeOfPath(paths.size());
  for (std::size_t p = 0; p < paths.size(); ++p) {
    DirectoryNames names = DirectoryNames::open(std::string(paths[p]));
    if (names.isOpen()) {
      const auto key = std::pair(names.identity().device, names.identity().inode);
      const auto [found, added] = placeOfDirectory.emplace(key, plan.places.size());
      placeOfPath[p] = found->second;
      if (!added) continue;
    } else {
      placeOfPath[p] = plan.places.size();
    }
    origins.push_back(originOf(names, std::string(paths[p])));
    plan.places.push_back(std::move(names));
    plan.placePaths.emplace_back(paths[p]);
  }
  for (std::size_t i = 0; i < requests.size(); ++i) {
    plan.moves[i].place = placeOfPath[pathOfRequest[i]];
    plan.moves[i].toPlace = pathOfTarget[i] == noMove ? plan.moves[i].place : placeOfPath[pathOfTarget[i]];
  }
}

// The whole plan's analysis: every move's source and target numbered in the tables of
// their directories, then each move judged in request order.
class Analysis {
 public:
  Analysis(RenamePlan& plan, std::vector<MoveFacts>& facts, const std::vector<PlaceOrigin>& origins)
      : plan_(plan), facts_(facts), origins_(origins) {}

  void run(RenameOrder order, bool identifySources, DirectoryListings* listings);

 private:
  NameFacts& from(std::size_t m) { return tables_[plan_.moves[m].place][facts_[m].fromName]; }
  NameFacts& to(std::size_t m) { return tables_[plan_.moves[m].toPlace][facts_[m].toName]; }
  bool goesElsewhere(std::size_t m) const { return plan_.moves[m].toPlace != plan_.moves[m].place; }

  void numberNames();
  void dropSpellingsOfSources(std::size_t place);
  void noteTargetsHeldByStayingFiles();
  void judge(bool identifySources);
  void simulateListOrder();
  void resolveAutoOrder();

  RenamePlan& plan_;
  std::vector<MoveFacts>& facts_;
  const std::vector<PlaceOrigin>& origins_;
  std::vector<NameTable> tables_;
  std::vector<std::vector<std::size_t>> sourcesOf_;  // by place, the moves whose source is there
};

void Analysis::numberNames() {
  std::vector<std::vector<std::size_t>>& sourcesOf = sourcesOf_;
  sourcesOf.assign(plan_.places.size(), {});
  std::vector<std::vector<std::size_t>> incomingOf(plan_.places.size());
  for (std::size_t m = 0; m < plan_.moves.size(); ++m) {
    sourcesOf[plan_.moves[m].place].push_back(m);
    if (goesElsewhere(m)) incomingOf[plan_.moves[m].toPlace].push_back(m);
  }
  tables_.reserve(plan_.places.size());
  for (std::size_t p = 0; p < plan_.places.size(); ++p) {
    const std::vector<std::size_t>& members = sourcesOf[p];
    NameTable& table = tables_.emplace_back(2 * members.size() + incomingOf[p].size());
    // Each move's source and target, in turn; all hashed first, so that each slot can be
    // fetched before it is needed.
    std::vector<std::size_t> hashes;
    hashes.reserve(2 * members.size());
    for (const std::size_t m : members) {
      hashes.push_back(NameIndex::hashOf(plan_.moves[m].from));
      hashes.push_back(goesElsewhere(m) ? 0 : NameIndex::hashOf(plan_.moves[m].to));
    }
    for (std::size_t k = 0; k < members.size(); ++k) {
      if (const std::size_t ahead = 2 * (k + NameIndex::prefetchDistance); ahead + 1 < hashes.size()) {
        table.prefetch(hashes[ahead]);
        table.prefetch(hashes[ahead + 1]);
      }
      const std::size_t m = members[k];
      facts_[m].fromName = table.number(plan_.moves[m].from, hashes[2 * k]);
      if (!goesElsewhere(m)) facts_[m].toName = table.number(plan_.moves[m].to, hashes[2 * k + 1]);
    }
    for (const std::size_t m : incomingOf[p])
      facts_[m].toName = table.number(plan_.moves[m].to, NameIndex::hashOf(plan_.moves[m].to));
  }
}

// A change of letter case alone, looked up on a file system that ignores case, finds its
// target held by the very file that moves. The target is no entry of the directory, only
// the source's under another spelling, and the move takes it freely. (A FUSE file system
// numbers a file by the name it was found by, so there the spellings are compared too.)
void Analysis::dropSpellingsOfSources(std::size_t place) {
  std::vector<std::size_t> suspects;
  for (const std::size_t m : sourcesOf_[place]) {
    if (goesElsewhere(m)) continue;
    const NameFacts& target = to(m);
    const NameFacts& source = from(m);
    if (!target.listed || !source.listed || facts_[m].toName == facts_[m].fromName) continue;
    if ((target.identity.known() && target.identity == source.identity) ||
        equalIgnoringCase(plan_.moves[m].from, plan_.moves[m].to))
      suspects.push_back(m);
  }
  if (suspects.empty()) return;
  const std::optional<std::vector<bool>> spelled = tables_[place].spelledIn(plan_.places[place]);
  if (!spelled) return;
  for (const std::size_t m : suspects) {
    if ((*spelled)[facts_[m].toName]) continue;
    to(m).listed = false;
    to(m).identity = {};
  }
}

// A target that a file holds which does not move in this pass (another file, or another
// link of the source's own file) is not the pass's to make or take away: the record says so,
// so that its undo never takes that file for a placeholder or a link the pass left.
void Analysis::noteTargetsHeldByStayingFiles() {
  for (std::size_t m = 0; m < plan_.moves.size(); ++m)
    plan_.moves[m].targetHeldByStayingFile =
        to(m).listed && to(m).owner == noMove && (goesElsewhere(m) || facts_[m].toName != facts_[m].fromName);
}

void Analysis::judge(bool identifySources) {
  for (std::size_t m = 0; m < plan_.moves.size(); ++m) {
    PlannedMove& move = plan_.moves[m];
    MoveFacts& fact = facts_[m];
    const DirectoryNames& directory = plan_.places[move.place];
    if (!directory.isOpen()) continue;
    const bool present = from(m).listed;
    if (identifySources && present) {
      if (!from(m).identity.known()) from(m).identity = directory.find(move.from).value_or(FileIdentity{});
      move.source = from(m).identity;
    }
    if (present && from(m).owner == noMove) {
      from(m).owner = m;
      fact.ownsSource = true;
    } else if (present) {
      // The same file listed again: the earlier entry moves it, and this one, whatever name
      // it was to get, takes no part (it neither claims its target nor finds its file gone).
      move.conflict = {ConflictKind::SameFile, from(m).owner};
      continue;
    }
    const PlaceOrigin& target = origins_[move.toPlace];
    if (const ConflictKind problem = nameProblem(move.to, target.nameMax, target.nameMeasure);
        problem != ConflictKind::None) {
      move.conflict = {problem};
      continue;
    }
    if (goesElsewhere(m) && target.known && target.device != directory.identity().device) {
      move.conflict = {ConflictKind::OtherFileSystem};
      continue;
    }
    const std::size_t first = to(m).firstTo;
    if (first == noMove) {
      to(m).firstTo = m;
      continue;
    }
    fact.duplicateLoser = true;
    move.conflict = {ConflictKind::Duplicate, first};
    if (NameConflict& firstConflict = plan_.moves[first].conflict; !firstConflict)
      firstConflict = {ConflictKind::Duplicate, m};
  }
}

void Analysis::run(RenameOrder order, bool identifySources, DirectoryListings* listings) {
  numberNames();
  for (std::size_t p = 0; p < plan_.places.size(); ++p)
    if (plan_.places[p].isOpen() && !tables_[p].findNamesIn(plan_.places[p], listings)) dropSpellingsOfSources(p);
  if (listings) listings->dropUnused();
  judge(identifySources);
  noteTargetsHeldByStayingFiles();
  if (order == RenameOrder::List)
    simulateListOrder();
  else
    resolveAutoOrder();
}

// Each move at its turn, in list order: a target is taken when a file holds it at
// that moment, whether it was there before the pass or an earlier move put it there.
// Every name that changes hands is a move's source or target, so its state lives in two
// flags per move: the source's first move has left it (vacated), and the first move to a
// target has put a file there that is still there (claimed).
void Analysis::simulateListOrder() {
  std::vector<bool> vacated(plan_.moves.size(), false);
  std::vector<bool> claimed(plan_.moves.size(), false);
  const auto held = [&](const NameFacts& name) {
    if (name.firstTo != noMove && claimed[name.firstTo]) return true;
    return name.owner != noMove ? !vacated[name.owner] : name.listed;
  };
  for (std::size_t m = 0; m < plan_.moves.size(); ++m) {
    PlannedMove& move = plan_.moves[m];
    if (!plan_.places[move.place].isOpen() || !nameIsUsable(move) || (move.to == move.from && !goesElsewhere(m)) ||
        !held(from(m)))
      continue;
    if (held(to(m))) {
      flagExists(move);
      continue;
    }
    if (from(m).owner != noMove) vacated[from(m).owner] = true;
    if (from(m).firstTo != noMove) claimed[from(m).firstTo] = false;
    claimed[to(m).firstTo] = true;
  }
}

// Whether each move can go when the order is free: a move goes when its target is free,
// or is the source of a move that goes, or closes a cycle of moves.
void Analysis::resolveAutoOrder() {
  using Fate = MoveFacts::Fate;
  const auto isCandidate = [&](std::size_t m) {
    return plan_.places[plan_.moves[m].place].isOpen() && facts_[m].ownsSource && !facts_[m].duplicateLoser &&
           nameIsUsable(plan_.moves[m]) && (plan_.moves[m].to != plan_.moves[m].from || goesElsewhere(m));
  };
  for (std::size_t m = 0; m < plan_.moves.size(); ++m) {
    if (!isCandidate(m)) continue;
    MoveFacts& fact = facts_[m];
    fact.fate = Fate::Unknown;
    if (const std::size_t owner = to(m).owner; owner != noMove) {
      // A cycle goes through a temporary name in one directory; a move into another
      // directory waits for the file it finds there to leave, but closes no cycle.
      if (isCandidate(owner) && !(goesElsewhere(m) && goesElsewhere(owner)))
        fact.holder = owner;
      else
        fact.targetTaken = true;
    } else {
      fact.targetTaken = to(m).listed;
    }
  }
  std::vector<std::size_t> path;
  for (std::size_t m = 0; m < plan_.moves.size(); ++m) {
    if (facts_[m].fate != Fate::Unknown) continue;
    path.assign(1, m);
    facts_[m].fate = Fate::Resolving;
    Fate fate = Fate::Stays;
    for (;;) {
      const MoveFacts& current = facts_[path.back()];
      if (current.targetTaken) break;
      if (current.holder == noMove) {
        fate = Fate::Moves;
        break;
      }
      MoveFacts& next = facts_[current.holder];
      if (next.fate == Fate::Moves || next.fate == Fate::Stays) {
        fate = next.fate;
        break;
      }
      if (next.fate == Fate::Resolving) {
        // Back at the start: a cycle. (Targets are unique, so no other move of the
        // path can be reached twice.) It goes through a temporary name of its directory,
        // so only a cycle within one directory can close.
        const bool oneDirectory =
            std::none_of(path.begin(), path.end(), [&](std::size_t p) { return goesElsewhere(p); });
        fate = current.holder == path.front() && oneDirectory ? Fate::Moves : Fate::Stays;
        break;
      }
      next.fate = Fate::Resolving;
      path.push_back(current.holder);
    }
    for (const std::size_t p : path) {
      facts_[p].fate = fate;
      if (fate == Fate::Stays) flagExists(plan_.moves[p]);
    }
  }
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
      if (holder == noMove || placed[holder]) break;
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

// Moves the steps deepest first, keeping the order of steps at one depth (a chain or a
// cycle lies in one directory, so it stays whole and in order).
void orderDeepestFirst(const std::vector<RenameRequest>& requests, std::vector<PlannedStep>& steps) {
  struct Group {
    std::size_t first;
    std::size_t length;
    std::size_t depth;
  };
  std::vector<Group> groups;
  for (std::size_t s = 0; s < steps.size();) {
    const std::size_t length = std::max<std::size_t>(steps[s].cycleLength, 1);
    groups.push_back({s, length, pathDepth(requests[steps[s].move].directory)});
    s += length;
  }
  std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.depth > b.depth; });
  std::vector<PlannedStep> ordered;
  ordered.reserve(steps.size());
  for (const Group& group : groups)
    ordered.insert(ordered.end(), steps.begin() + static_cast<std::ptrdiff_t>(group.first),
                   steps.begin() + static_cast<std::ptrdiff_t>(group.first + group.length));
  steps = std::move(ordered);
}

// The folders still to be made for the moves that can go: each missing place and the
// missing folders above it, the outer ones first.
void listNewFolders(RenamePlan& plan) {
  std::vector<bool> needed(plan.places.size(), false);
  for (const PlannedMove& move : plan.moves)
    if (move.toPlace != move.place && !move.conflict && plan.isNew(move.toPlace)) needed[move.toPlace] = true;
  std::vector<std::string> folders;
  for (std::size_t p = 0; p < plan.places.size(); ++p) {
    if (!needed[p]) continue;
    std::string path = plan.placePaths[p];
    while (path.size() > 1 && !isExistingDirectory(path)) {
      folders.push_back(path);
      path.pop_back();
      path.erase(path.rfind('/') + 1);
    }
  }
  // "/a/" sorts before "/a/b/": parents first.
  std::sort(folders.begin(), folders.end());
  folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
  plan.newFolders = std::move(folders);
}

}  // namespace

RenamePlan planRenames(const std::vector<RenameRequest>& requests, RenameOrder order, bool identifySources,
                       DirectoryListings* listings) {
  RenamePlan plan;
  plan.moves.resize(requests.size());
  for (std::size_t i = 0; i < requests.size(); ++i) {
    plan.moves[i].from = requests[i].from;
    plan.moves[i].to = requests[i].to;
    plan.moves[i].key = requests[i].key;
  }
  std::vector<PlaceOrigin> origins;
  openPlaces(requests, plan, origins);

  std::vector<MoveFacts> facts(plan.moves.size());
  Analysis(plan, facts, origins).run(order, identifySources, listings);

  plan.steps.reserve(plan.moves.size());
  if (order == RenameOrder::List) {
    for (std::size_t m = 0; m < plan.moves.size(); ++m) plan.steps.push_back({m, 1});
  } else {
    orderAutoSteps(facts, plan.steps);
  }
  const bool foldersMove =
      std::any_of(requests.begin(), requests.end(), [](const RenameRequest& r) { return r.folder && r.from != r.to; });
  if (foldersMove) orderDeepestFirst(requests, plan.steps);
  if (std::any_of(plan.moves.begin(), plan.moves.end(), [](const PlannedMove& m) { return m.toPlace != m.place; }))
    listNewFolders(plan);
  return plan;
}

}  // namespace lumo
