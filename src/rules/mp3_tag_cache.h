// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_list.h"
#include "files/name_index.h"
#include "rules/naming_tags.h"
#include "system/work_in_order.h"

namespace lumo {

// The naming tags of the files of a list, kept so that a change of the naming pattern
// reads no file again. Each file's tags are kept with the stamp of the state they were
// read from (file_stamp.h) and count for that state alone: whatever changes a file — a tag
// editor that keeps its mtime, a file renamed over it — gives it another stamp, and its
// tags are read again.
//
// The cache holds what the options made of the tags (their code page, the character map
// of names); tags read under other options are dropped. It is not thread-safe: one
// thread owns it, and readers elsewhere hand it their results (refreshNamingTags).
//
// The files are kept in the order they were first stored, which is the list's order when
// the cache was filled from it, and pruneTo lays them out in it again. A caller that goes
// through the list in order (a preview, a look at the stamps) finds each file just after
// the one before it, by comparing its path, and hashes a path only where the order breaks.
class Mp3TagCache {
 public:
  // Drops every file's tags when they were read or cleaned under other options than these.
  void useOptions(const TagNamingOptions& options);

  // The tags kept for a path (the directory followed by the name), or nullptr.
  const FileNamingTags* find(std::string_view path) const;
  // The same for the file of `directory` and `name`, looked for first at place `next`;
  // `next` is then the place after the one found. Start at 0 and keep `next` from one
  // file of the list to the next.
  const FileNamingTags* find(std::string_view directory, std::string_view name, std::size_t& next) const;
  // Asks the processor to fetch the file at `place`, so that it is at hand when a look-up
  // that goes through the list in order comes to it.
  void prefetch(std::size_t place) const {
    if (place < files_.size()) {
      __builtin_prefetch(&files_[place]);
      __builtin_prefetch(files_[place].path.data());
    }
  }
  // Keeps tags for a path; true when they differ from those kept before (or none were).
  bool store(const std::string& path, FileNamingTags tags);
  void forget(const std::string& path);
  void clear();
  std::size_t size() const { return keptCount_; }

  // Lays the kept files out in the list's order, when they are not, and drops the tags of
  // paths that are not files of the list once the cache holds many more of them than the
  // list has files.
  void pruneTo(const FileList& list);

 private:
  struct File {
    std::string path;
    FileNamingTags tags;
    bool kept = false;  // false: forgotten; the place stays until the next layout
  };
  struct PathOf {
    const std::vector<File>& files;
    std::string_view operator()(std::uint32_t place) const { return files[place].path; }
  };

  std::optional<std::size_t> placeOf(std::string_view path) const;
  // Keeps these files alone, in this order.
  void layOut(std::vector<File> files);

  std::optional<TagNamingOptions> options_;
  std::vector<File> files_;
  NameIndex index_{0};  // the place of each path in files_
  std::size_t keptCount_ = 0;
};

// One file whose naming tags are to be brought up to date: its path and the stamp of the
// tags known for it (nothing when none are known, or those known hold for no state).
struct TagRefresh {
  std::string path;
  std::optional<FileStamp> known;
};

// The audio files of the list (as the mode tells them) whose tags the cache lacks, or with
// `all` every one of them, each with the stamp the cache knows.
std::vector<TagRefresh> tagRefreshesOf(const FileList& list, const Mp3TagCache& cache, bool all);

// Makes `files` what tagRefreshesOf(list, cache, true) gives, keeping the paths it holds
// where they are still the list's: a keystroke over a long list copies no path. True when
// the cache lacks the tags of any of them.
bool updateTagRefreshes(std::vector<TagRefresh>& files, const FileList& list, const Mp3TagCache& cache);

// Reads the tags of each file whose stamp now is not the known one and hands them to
// `read`, in order; a file with the known stamp is not opened. The files are looked at and
// read on up to `threads` threads (work_in_order.h), `read` and `keepGoing` called on the
// caller's. `keepGoing`, when given, is asked before each file is handed on. Returns false
// when it said stop.
bool refreshNamingTags(std::span<const TagRefresh> files, const TagNamingOptions& options,
                       const std::function<void(std::size_t index, FileNamingTags tags)>& read,
                       const std::function<bool()>& keepGoing = {}, std::size_t threads = readThreads);

// Brings the cache up to date for every audio file of the list at once, so that names built
// from it are those of the files as they are now (the rename pass).
void refreshTagCache(Mp3TagCache& cache, const FileList& list, const TagNamingOptions& options);

}  // namespace lumo
