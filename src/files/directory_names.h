#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/name_table.h"
#include "files/unique_fd.h"

namespace lumo {

// Which file a name holds: its device and inode.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool known() const { return inode != 0; }
  bool operator==(const FileIdentity&) const = default;
};

// One directory of a rename pass, opened once: the descriptor every rename in it is made
// through (so that the pass stays in that directory even if its path changes meanwhile),
// and the names it holds. Asked about many names, it reads the directory whole once
// instead of looking each name up; asked about a few, it looks them up one by one.
class DirectoryNames {
 public:
  // Names up to this many are looked up one by one.
  static constexpr std::size_t fewNames = 64;

  // Nothing open when the path names no directory that can be entered.
  static DirectoryNames open(const std::string& path, std::size_t expectedLookups);

  bool isOpen() const { return fd_.isOpen(); }
  // Why it could not be opened (an errno), when it could not.
  int openError() const { return openError_; }
  int fd() const { return fd_.get(); }
  // The directory itself.
  const FileIdentity& identity() const { return identity_; }
  // The longest name it takes, in bytes.
  std::size_t nameMax() const { return nameMax_; }

  // Whether the directory holds an entry of that name. `hash` is NameIndex::hashOf(name),
  // for a caller that asks about one name more than once.
  bool contains(std::string_view name) const { return contains(name, NameIndex::hashOf(name)); }
  bool contains(std::string_view name, std::size_t hash) const;
  // The file `name` holds (a link is a file of its own), or nothing when it holds none.
  std::optional<FileIdentity> find(std::string_view name) const { return find(name, NameIndex::hashOf(name)); }
  std::optional<FileIdentity> find(std::string_view name, std::size_t hash) const;

 private:
  UniqueFd fd_;
  int openError_ = 0;
  FileIdentity identity_;
  std::size_t nameMax_ = 255;
  bool listed_ = false;
  // On the file systems where a directory's inode numbers are the files' own, the
  // listing's numbers serve; elsewhere each file found is asked for its own.
  bool listingInodesServe_ = false;
  // What the listing gave: every name, one after the other, and per entry where its name
  // lies and its inode, found by name through the index.
  struct Listed {
    std::size_t offset;
    std::size_t length;
    std::uint64_t inode;
  };
  std::string_view listedName(std::uint32_t entry) const;
  std::uint32_t listedEntry(std::string_view name, std::size_t hash) const;
  std::vector<char> listedNames_;
  std::vector<Listed> entries_;
  NameIndex index_{0};
};

}  // namespace lumo
