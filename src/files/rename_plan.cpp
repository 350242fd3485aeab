#include "files/rename_plan.h"

#include <map>
#include <unordered_map>
#include <utility>

#include "files/name_index.h"
#include "text/case.h"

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
  // The numbers of its source and target in its directory's table of names.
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
    case ConflictKind::EmptyTags: return false;
    default: return true;
  }
}

void flagExists(PlannedMove& move) {
  if (!move.conflict) move.conflict = {ConflictKind::Exists};
}

// Groups the requests by directory, one place per directory however its path is
// spelled ("/a/b/" and "/a/./b/"), and opens each once.
void openPlaces(const std::vector<RenameRequest>& requests, RenamePlan& plan) {
  std::unordered_map<std::string_view, std::size_t> pathIndex;
  std::vector<std::string_view> paths;
  std::vector<std::size_t> pathOfRequest(requests.size());
  for (std::size_t i = 0; i < requests.size(); ++i) {
    // Files of one directory mostly come one after the other.
    if (i > 0 && requests[i].directory == requests[i - 1].directory) {
      pathOfRequest[i] = pathOfRequest[i - 1];
    } else {
      const auto [found, added] = pathIndex.emplace(requests[i].directory, paths.size());
      if (added) paths.push_back(requests[i].directory);
      pathOfRequest[i] = found->second;
    }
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
    plan.places.push_back(std::move(names));
  }
  for (std::size_t i = 0; i < requests.size(); ++i) plan.moves[i].place = placeOfPath[pathOfRequest[i]];
}

// Every name the moves of one directory use, once, with what the planning asks of it.
struct NameFacts {
  bool listed = false;         // the directory holds an entry of this name
  std::size_t owner = none;    // the first move whose source it is, when the source is there
  std::size_t firstTo = none;  // the first move whose target it is
  FileIdentity identity;       // the file it holds, where the directory said
};

// One directory's moves. The names they use go into one table, each once; then the
// directory tells which of them it holds, by a look-up of each when they are few, or by
// one read of the whole directory through the table when they are many. Everything after
// that is plain indexing.
class Place {
 public:
  Place(const DirectoryNames& directory, const std::vector<std::size_t>& members, std::vector<PlannedMove>& moves,
        std::vector<MoveFacts>& facts, DirectoryListings* listings)
      : directory_(directory),
        members_(members),
        moves_(moves),
        facts_(facts),
        listings_(listings),
        index_(2 * members.size()) {
    names_.reserve(2 * members.size());
    nameHashes_.reserve(2 * members.size());
    nameFacts_.reserve(2 * members.size());
  }

  void analyse(RenameOrder order, bool identifySources);

 private:
  // The number of a name in the table, added when new.
  std::size_t nameNumber(std::string_view name, std::size_t hash) {
    const auto next = static_cast<std::uint32_t>(names_.size());
    const std::uint32_t number = index_.insert(next, name, hash, nameOf());
    if (number == next) {
      names_.push_back(name);
      nameHashes_.push_back(hash);
      nameFacts_.emplace_back();
    }
    return number;
  }
  // How the table finds a name by its number.
  struct NameOf {
    const std::vector<std::string_view>& names;
    std::string_view operator()(std::uint32_t n) const { return names[n]; }
  };
  NameOf nameOf() const { return {names_}; }
  // Which names of the table the directory holds, and with which files. True when the
  // names were read from the directory's listing, spelled as they are stored; false when
  // each was looked up, which on a file system that ignores case also finds "A.txt" for
  // "a.txt".
  bool findNamesInDirectory();
  void dropSpellingsOfSources();
  void noteTargetsHeldByStayingFiles();
  NameFacts& from(std::size_t m) { return nameFacts_[facts_[m].fromName]; }
  NameFacts& to(std::size_t m) { return nameFacts_[facts_[m].toName]; }

  void simulateListOrder();
  void resolveAutoOrder();

  const DirectoryNames& directory_;
  const std::vector<std::size_t>& members_;
  std::vector<PlannedMove>& moves_;
  std::vector<MoveFacts>& facts_;
  DirectoryListings* listings_;
  NameIndex index_;
  std::vector<std::string_view> names_;  // views of the moves' own names
  std::vector<std::size_t> nameHashes_;
  std::vector<NameFacts> nameFacts_;
};

bool Place::findNamesInDirectory() {
  const std::uint64_t device = directory_.identity().device;
  const auto visit = [&](std::string_view name, std::uint64_t inode) {
    const std::uint32_t number = index_.find(name, NameIndex::hashOf(name), nameOf());
    if (number == NameIndex::none) return;
    nameFacts_[number].listed = true;
    if (inode != 0) nameFacts_[number].identity = {device, inode};
  };
  if (names_.size() > DirectoryNames::fewNames) {
    if (listings_) {
      // The moves' names looked up in the listing, in the order of the list: the listing
      // is compact, and the names it is compared with are read in turn.
      if (DirectoryListing* listing = listings_->listingOf(directory_)) {
        std::vector<std::uint32_t> found;
        for (std::size_t n = 0; n < names_.size(); ++n) {
          if (n + NameIndex::prefetchDistance < names_.size())
            listing->prefetch(nameHashes_[n + NameIndex::prefetchDistance]);
          const DirectoryListing::Entry* entry = listing->find(names_[n], nameHashes_[n]);
          if (!entry) continue;
          nameFacts_[n].listed = true;
          if (entry->inode != 0) nameFacts_[n].identity = {device, entry->inode};
          if (!listing->arranged) found.push_back(static_cast<std::uint32_t>(entry - listing->entries.data()));
        }
        if (!listing->arranged) listing->arrange(found);
        return true;
      }
    } else if (directory_.readEntries(visit)) {
      return true;
    }
  }
  for (std::size_t n = 0; n < names_.size(); ++n) {
    const auto identity = directory_.find(names_[n]);
    nameFacts_[n].listed = identity.has_value();
    nameFacts_[n].identity = identity.value_or(FileIdentity{});
  }
  return false;
}

// A change of letter case alone, looked up on a file system that ignores case, finds its
// target held by the very file that moves. The target is no entry of the directory, only
// the source's under another spelling, and the move takes it freely. (A FUSE file system
// numbers a file by the name it was found by, so there the spellings are compared too.)
void Place::dropSpellingsOfSources() {
  std::vector<std::size_t> suspects;
  for (const std::size_t m : members_) {
    const NameFacts& target = to(m);
    const NameFacts& source = from(m);
    if (!target.listed || !source.listed || facts_[m].toName == facts_[m].fromName) continue;
    if ((target.identity.known() && target.identity == source.identity) ||
        equalIgnoringCase(moves_[m].from, moves_[m].to))
      suspects.push_back(m);
  }
  if (suspects.empty()) return;
  std::vector<bool> spelled(names_.size(), false);
  const bool read = directory_.readEntries([&](std::string_view name, std::uint64_t) {
    const std::uint32_t number = index_.find(name, NameIndex::hashOf(name), nameOf());
    if (number != NameIndex::none) spelled[number] = true;
  });
  if (!read) return;
  for (const std::size_t m : suspects) {
    if (spelled[facts_[m].toName]) continue;
    to(m).listed = false;
    to(m).identity = {};
  }
}

// A target that a file holds which does not move in this pass (another file, or another
// link of the source's own file) is not the pass's to make or take away: the record says so,
// so that its undo never takes that file for a placeholder or a link the pass left.
void Place::noteTargetsHeldByStayingFiles() {
  for (const std::size_t m : members_)
    moves_[m].targetHeldByStayingFile = to(m).listed && to(m).owner == none && facts_[m].toName != facts_[m].fromName;
}

void Place::analyse(RenameOrder order, bool identifySources) {
  // Each move's source and target, in turn; all hashed first, so that each slot can be
  // fetched before it is needed.
  std::vector<std::size_t> hashes;
  hashes.reserve(2 * members_.size());
  for (const std::size_t m : members_) {
    hashes.push_back(NameIndex::hashOf(moves_[m].from));
    hashes.push_back(NameIndex::hashOf(moves_[m].to));
  }
  for (std::size_t k = 0; k < members_.size(); ++k) {
    if (const std::size_t ahead = 2 * (k + NameIndex::prefetchDistance); ahead + 1 < hashes.size()) {
      index_.prefetch(hashes[ahead]);
      index_.prefetch(hashes[ahead + 1]);
    }
    const std::size_t m = members_[k];
    facts_[m].fromName = nameNumber(moves_[m].from, hashes[2 * k]);
    facts_[m].toName = nameNumber(moves_[m].to, hashes[2 * k + 1]);
  }
  if (!findNamesInDirectory()) dropSpellingsOfSources();
  for (const std::size_t m : members_) {
    PlannedMove& move = moves_[m];
    MoveFacts& fact = facts_[m];
    const bool present = from(m).listed;
    if (identifySources && present) {
      if (!from(m).identity.known()) from(m).identity = directory_.find(move.from).value_or(FileIdentity{});
      move.source = from(m).identity;
    }
    if (present && from(m).owner == none) {
      from(m).owner = m;
      fact.ownsSource = true;
    } else if (present) {
      // The same file listed again: the earlier entry moves it, and this one, whatever name
      // it was to get, takes no part (it neither claims its target nor finds its file gone).
      move.conflict = {ConflictKind::SameFile, from(m).owner};
      continue;
    }
    if (const ConflictKind problem = nameProblem(move.to, directory_.nameMax(), directory_.nameMeasure());
        problem != ConflictKind::None) {
      move.conflict = {problem};
      continue;
    }
    const std::size_t first = to(m).firstTo;
    if (first == none) {
      to(m).firstTo = m;
      continue;
    }
    fact.duplicateLoser = true;
    move.conflict = {ConflictKind::Duplicate, first};
    if (NameConflict& firstConflict = moves_[first].conflict; !firstConflict)
      firstConflict = {ConflictKind::Duplicate, m};
  }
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
void Place::simulateListOrder() {
  std::vector<bool> vacated(moves_.size(), false);
  std::vector<bool> claimed(moves_.size(), false);
  const auto held = [&](const NameFacts& name) {
    if (name.firstTo != none && claimed[name.firstTo]) return true;
    return name.owner != none ? !vacated[name.owner] : name.listed;
  };
  for (const std::size_t m : members_) {
    PlannedMove& move = moves_[m];
    if (!nameIsUsable(move) || move.to == move.from || !held(from(m))) continue;
    if (held(to(m))) {
      flagExists(move);
      continue;
    }
    if (from(m).owner != none) vacated[from(m).owner] = true;
    if (from(m).firstTo != none) claimed[from(m).firstTo] = false;
    claimed[to(m).firstTo] = true;
  }
}

// Whether each move can go when the order is free: a move goes when its target is free,
// or is the source of a move that goes, or closes a cycle of moves.
void Place::resolveAutoOrder() {
  using Fate = MoveFacts::Fate;
  const auto isCandidate = [&](std::size_t m) {
    return facts_[m].ownsSource && !facts_[m].duplicateLoser && nameIsUsable(moves_[m]) &&
           moves_[m].to != moves_[m].from;
  };
  for (const std::size_t m : members_) {
    if (!isCandidate(m)) continue;
    MoveFacts& fact = facts_[m];
    fact.fate = Fate::Unknown;
    if (const std::size_t owner = to(m).owner; owner != none) {
      if (isCandidate(owner))
        fact.holder = owner;
      else
        fact.targetTaken = true;
    } else {
      fact.targetTaken = to(m).listed;
    }
  }
  std::vector<std::size_t> path;
  for (const std::size_t m : members_) {
    if (facts_[m].fate != Fate::Unknown) continue;
    path.assign(1, m);
    facts_[m].fate = Fate::Resolving;
    Fate fate = Fate::Stays;
    for (;;) {
      const MoveFacts& current = facts_[path.back()];
      if (current.targetTaken) break;
      if (current.holder == none) {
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
        // path can be reached twice.)
        fate = current.holder == path.front() ? Fate::Moves : Fate::Stays;
        break;
      }
      next.fate = Fate::Resolving;
      path.push_back(current.holder);
    }
    for (const std::size_t p : path) {
      facts_[p].fate = fate;
      if (fate == Fate::Stays) flagExists(moves_[p]);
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

RenamePlan planRenames(const std::vector<RenameRequest>& requests, RenameOrder order, bool identifySources,
                       DirectoryListings* listings) {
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
    if (plan.places[p].isOpen())
      Place(plan.places[p], membersOfPlace[p], plan.moves, facts, listings).analyse(order, identifySources);
  if (listings) listings->dropUnused();

  plan.steps.reserve(plan.moves.size());
  if (order == RenameOrder::List) {
    for (std::size_t m = 0; m < plan.moves.size(); ++m) plan.steps.push_back({m, 1});
  } else {
    orderAutoSteps(facts, plan.steps);
  }
  return plan;
}

}  // namespace lumo
