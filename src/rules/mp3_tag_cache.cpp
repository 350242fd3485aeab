// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/mp3_tag_cache.h"

#include <algorithm>

#include "tags/audio_format.h"

namespace lumo {

namespace {

// Compares without building the joined path. The equal lengths make the directory and the name
// meet exactly, with no overlap or gap between them.
bool isPathOf(std::string_view path, std::string_view directory, std::string_view name) {
  return path.size() == directory.size() + name.size() && path.starts_with(directory) && path.ends_with(name);
}

}  // namespace

// Tags read under other options may hold different texts, so a change of options drops everything
// kept.
void Mp3TagCache::useOptions(const TagNamingOptions& options) {
  if (options_ == options) return;
  clear();
  options_ = options;
}

void Mp3TagCache::clear() { layOut({}); }

// A forgotten file still has its place, so callers must check `kept` before they use its tags.
std::optional<std::size_t> Mp3TagCache::placeOf(std::string_view path) const {
  const std::uint32_t place = index_.find(path, NameIndex::hashOf(path), PathOf{files_});
  if (place == NameIndex::none) return std::nullopt;
  return place;
}

const FileNamingTags* Mp3TagCache::find(std::string_view path) const {
  const auto place = placeOf(path);
  // The pointer leads into files_: storing a new path may move the elements, and forgetting the
  // file empties the tags, so it should not be held across either.
  return place && files_[*place].kept ? &files_[*place].tags : nullptr;
}

// Walks the cache alongside a list: `next` is a guess tried before the index is asked. With a, b,
// c at places 0 to 2, asking for a and then c hits place 0, misses at 1, finds 2 through the index
// and leaves `next` at 3. An unknown path leaves `next` alone.
const FileNamingTags* Mp3TagCache::find(std::string_view directory, std::string_view name, std::size_t& next) const {
  std::optional<std::size_t> place;
  if (next < files_.size() && isPathOf(files_[next].path, directory, name)) {
    place = next;
  } else {
    std::string path;
    path.reserve(directory.size() + name.size());
    path.append(directory).append(name);
    place = placeOf(path);
  }
  if (!place) return nullptr;
  // Moved on even for a forgotten file, so a null result does not mean that `next` stayed put.
  next = *place + 1;
  return files_[*place].kept ? &files_[*place].tags : nullptr;
}

bool Mp3TagCache::store(const std::string& path, FileNamingTags tags) {
  const auto next = static_cast<std::uint32_t>(files_.size());
  // A known path, forgotten ones included, gives back its old place; a new one takes `next`, and
  // its record must be appended at once so that the index does not point past the end.
  const std::uint32_t place = index_.insert(next, path, NameIndex::hashOf(path), PathOf{files_});
  // Appended as not kept, so that the lines below count it just as they do a forgotten file stored
  // again.
  if (place == next) files_.push_back({path, {}, false});
  File& file = files_[place];
  if (file.kept && file.tags == tags) return false;
  if (!file.kept) ++keptCount_;
  file.kept = true;
  file.tags = std::move(tags);
  return true;
}

// The record and its index entry stay, since removing them would shift the places of later files.
// Storing the path again reuses the place, and pruneTo drops it when it rebuilds.
void Mp3TagCache::forget(const std::string& path) {
  const auto place = placeOf(path);
  if (!place || !files_[*place].kept) return;
  files_[*place].kept = false;
  files_[*place].tags = {};
  --keptCount_;
}

// Replaces files, index and count together, as the index holds places in files_. Each file passed
// counts as kept, so forgotten ones must be left out beforehand.
void Mp3TagCache::layOut(std::vector<File> files) {
  files_ = std::move(files);
  index_ = NameIndex(files_.size());
  keptCount_ = files_.size();
  for (std::uint32_t place = 0; place < files_.size(); ++place)
    index_.insert(place, files_[place].path, NameIndex::hashOf(files_[place].path), PathOf{files_});
}

void Mp3TagCache::pruneTo(const FileList& list) {
  // In order when the list's files come in place order (the others dropped), and nothing
  // forgotten or unlisted is in between.
  const bool tooMany = keptCount_ > 2 * list.count() + 1024;
  bool inOrder = !tooMany && keptCount_ == files_.size();
  std::size_t next = 0;
  for (std::size_t row = 0; inOrder && row < list.count(); ++row) {
    const FileEntry& entry = list.entries[row];
    if (next < files_.size() && isPathOf(files_[next].path, entry.directory, entry.oldName)) ++next;
  }
  // Every file was met in row order, so the layout already suits the list and nothing is moved.
  if (inOrder && next == files_.size()) return;
  std::vector<File> files;
  files.reserve(std::min(files_.size(), list.count()));
  std::vector<bool> taken(files_.size(), false);
  next = 0;
  for (const FileEntry& entry : list.entries) {
    std::size_t at = next;
    // Only a non-null find makes next - 1 the place of the file. `taken` keeps a path listed twice
    // from being moved out twice, and `next` is put back because find may have advanced it.
    if (!find(entry.directory, entry.oldName, next) || taken[next - 1]) {
      next = at;
      continue;
    }
    taken[next - 1] = true;
    files.push_back(std::move(files_[next - 1]));
  }
  layOut(std::move(files));
}

// Without `all`, lists just the audio files the cache has no tags for; with it, the known ones
// too, with their stamps, so that unchanged files can be passed over later.
std::vector<TagRefresh> tagRefreshesOf(const FileList& list, const Mp3TagCache& cache, bool all) {
  std::vector<TagRefresh> refreshes;
  if (all) refreshes.reserve(list.count());
  std::size_t next = 0;
  for (const FileEntry& entry : list.entries) {
    if (!isAudioFile(entry.oldName)) continue;
    const FileNamingTags* known = cache.find(entry.directory, entry.oldName, next);
    if (known && !all) continue;
    refreshes.push_back({entry.directory + entry.oldName, known ? known->stamp : std::nullopt});
  }
  return refreshes;
}

// Refills `files` in place to reuse its strings: a path that already matches its slot is not
// written again. True when some audio file has no kept tags.
bool updateTagRefreshes(std::vector<TagRefresh>& files, const FileList& list, const Mp3TagCache& cache) {
  bool unread = false;
  std::size_t kept = 0;
  std::size_t next = 0;
  // A walk that waits on memory: the paths a few entries ahead, which lie apart from the
  // entries, are fetched meanwhile.
  constexpr std::size_t ahead = 8;
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    const FileEntry& entry = list.entries[i];
    if (i + ahead < list.entries.size()) {
      __builtin_prefetch(list.entries[i + ahead].directory.data());
      if (kept + ahead < files.size()) __builtin_prefetch(files[kept + ahead].path.data());
      cache.prefetch(next + ahead);
    }
    if (!isAudioFile(entry.oldName)) continue;
    const FileNamingTags* known = cache.find(entry.directory, entry.oldName, next);
    unread |= known == nullptr;
    if (kept == files.size()) files.emplace_back();
    TagRefresh& file = files[kept++];
    if (!isPathOf(file.path, entry.directory, entry.oldName)) file.path.assign(entry.directory).append(entry.oldName);
    file.known = known ? known->stamp : std::nullopt;
  }
  // Drops the slots left from a longer list: 10 before and 7 filled now leaves 7.
  files.resize(kept);
  return unread;
}

bool refreshNamingTags(std::span<const TagRefresh> files, const TagNamingOptions& options,
                       const std::function<void(std::size_t index, FileNamingTags tags)>& read,
                       const std::function<bool()>& keepGoing, std::size_t threads) {
  // Edits cut short are looked for once in the pass, when it first reads a file. A pass on
  // several threads looks before it begins, and when it finds any reads one file after
  // another, so that settling them (which takes each batch's journal) never meets itself.
  std::optional<CutShortEdits> edits;
  // A single thread puts this off until a file must be read, so a pass that finds every stamp
  // unchanged never looks. Several threads need it set beforehand, or they would race to fill
  // `edits` below.
  if (threads > 1) {
    edits = CutShortEdits::find(options.savedDirectory);
    if (!edits->empty()) threads = 1;
  }
  return workInOrder<std::optional<FileNamingTags>>(
      files.size(), threads,
      [&](std::size_t i) -> std::optional<FileNamingTags> {
        const TagRefresh& file = files[i];
        // A file whose tags hold for no state is read at once: its stamp could not match.
        if (file.known && fileStampAt(file.path) == file.known) return std::nullopt;
        if (!edits) edits = CutShortEdits::find(options.savedDirectory);
        return readNamingTags(file.path, options, *edits);
      },
      [&](std::size_t i, std::optional<FileNamingTags>&& tags) {
        if (tags) read(i, std::move(*tags));
      },
      keepGoing);
}

void refreshTagCache(Mp3TagCache& cache, const FileList& list, const TagNamingOptions& options) {
  // Must come before the stamps are collected: if the options changed, the emptied cache yields no
  // stamps and every audio file is read anew.
  cache.useOptions(options);
  const std::vector<TagRefresh> files = tagRefreshesOf(list, cache, true);
  refreshNamingTags(files, options,
                    [&](std::size_t index, FileNamingTags tags) { cache.store(files[index].path, std::move(tags)); });
}

}  // namespace lumo
