// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/name_conflict.h"
#include "system/file_stamp.h"
#include "system/unique_fd.h"

namespace lumo {

// One directory of a rename pass, opened once: the descriptor every rename in it is made
// through (so that the pass stays in that directory even if its path changes meanwhile),
// and the two ways of learning the names it holds: one name at a time, or the whole
// directory read once, for a caller that asks about many names.
class DirectoryNames {
 public:
  // Up to this many names, asking for each is quicker than reading the directory.
  static constexpr std::size_t fewNames = 64;

  // Nothing open when the path names no directory that can be entered.
  static DirectoryNames open(const std::string& path);

  bool isOpen() const { return fd_.isOpen(); }
  // Why it could not be opened (an errno), when it could not.
  int openError() const { return openError_; }
  int fd() const { return fd_.get(); }
  // The directory itself.
  const FileIdentity& identity() const { return identity_; }
  // The directory's state when it was opened.
  const FileStamp& stamp() const { return stamp_; }
  // Whether its stamp changes whenever a name in it comes or goes: on the local file
  // systems, whose directories the kernel alone changes.
  bool stampFollowsNames() const { return listingInodesServe_; }
  // The longest name it takes, in what its file system counts.
  std::size_t nameMax() const { return nameMax_; }
  NameMeasure nameMeasure() const { return nameMeasure_; }

  // The file `name` holds (a link is a file of its own), or nothing when it holds none.
  std::optional<FileIdentity> find(std::string_view name) const;
  bool contains(std::string_view name) const { return find(name).has_value(); }

  // Reads the directory whole and tells `visit` of each entry ("." and ".." left out)
  // with its inode, or with 0 where the listing's number may not be the file's own (then
  // find() tells). False when the directory cannot be read.
  using EntryVisitor = std::function<void(std::string_view name, std::uint64_t inode)>;
  bool readEntries(const EntryVisitor& visit) const;

 private:
  UniqueFd fd_;
  int openError_ = 0;
  FileIdentity identity_;
  FileStamp stamp_;
  std::size_t nameMax_ = 255;
  NameMeasure nameMeasure_ = NameMeasure::bytes;
  // On the file systems where a directory's inode numbers are the files' own.
  bool listingInodesServe_ = false;
};

}  // namespace lumo
