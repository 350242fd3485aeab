// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/name_conflict.h"
#include "files/rename_failure.h"

namespace lumo {

// Image shown beside the naming status.
enum class StatusIcon : std::int8_t { None = -1, Success = 0, Failure = 1 };

// Why a naming mode gave an entry no new name, when the code page of its name was the cause:
// the name does not read as characters of it, or the new name holds a character it has no
// form for. A name is never written with "?" in place of such a character.
enum class NameCodingFault { None, CannotDecode, CannotEncode };
struct NameCodingProblem {
  NameCodingFault fault = NameCodingFault::None;
  std::string codePage;    // the code page that failed
  std::string characters;  // CannotEncode: the characters it cannot hold, each once, in UTF-8

  explicit operator bool() const { return fault != NameCodingFault::None; }
};

// Why a naming mode gave an entry no new name, where it knows more than that (a code page's
// fault is told by codingProblem).
enum class NoNameReason : std::uint8_t {
  None,
  TagStatus,         // its tag status says why: it is no file the mode reads, or has no tag
  EmptyTags,         // every field the pattern names is empty in the file's tags
  ExpressionGaveUp,  // the regular expression took too many steps over a name of the run
};

// One listed file. Names are the file system's own bytes, kept byte for byte.
struct FileEntry {
  std::string oldName;  // the name on disk now, without directory
  // (The small fields stand beside oldName, which every mode reads: a pass over a long
  // list then finds them in the same cache line.)
  StatusIcon statusIcon = StatusIcon::None;
  // Why the naming mode gave no new name, where it knows (beside codingProblem).
  NoNameReason noNameReason = NoNameReason::None;
  // A folder itself, added as one row: its whole name is its main name, and it has no
  // extension.
  bool isFolder = false;
  // Where newName goes when the mode moves the file into another folder (a folder tree
  // from tags): the number of that folder in FileList::newDirectories, from 1; 0 for the
  // entry's own directory. Most files of a library share a few album folders.
  std::uint32_t newDirectory = 0;
  std::string newName;       // computed by the naming mode; empty: no new name
  std::string directory;     // always ends with "/"
  std::string namingStatus;  // "", "更名成功", "更名失败", "撤消成功" or "撤消失败"
  std::string tagStatus;     // "", "无标签" or "非MP3文件"
  std::string undoName;      // the name before the last rename pass; empty when it failed
  // The text of column "新文件名". It is state of its own: the rename pass stores
  // newName without redrawing this cell, and the preview blanks stale cells.
  std::string newNameCell;
  // Why newName is empty, when a code page is the reason; shown beside the new-name cell.
  NameCodingProblem codingProblem;
  // What page 文件名编码 found of the name: the code page it is read in and becomes UTF-8
  // from ("GBK → UTF-8"), or "已是UTF-8"; shown in column "命名状态" while the entry has no
  // naming status, so that the rows that change stand out. Empty under every other mode.
  std::string encodingNote;
  // What the last preview found wrong with newName; shown on the new-name cell.
  NameConflict conflict;
  // Why the last rename pass or undo failed for this entry; shown on the status cell.
  RenameFailure failure;
  // This entry's index in the record of the pass that last renamed the list
  // (FileList::recordedPassId); noRecordIndex when it was not in that pass.
  std::size_t recordIndex = noRecordIndex;
  static constexpr std::size_t noRecordIndex = static_cast<std::size_t>(-1);
};

// The list view's columns, by index.
enum class Column : int { OldName = 0, NewName = 1, Directory = 2, NamingStatus = 3, TagStatus = 4 };
constexpr int columnCount = 5;

// How a view follows the list. Each callback may be empty. Rows are 0-based and `last`
// is inclusive, as Qt's models count them.
struct FileListEvents {
  std::function<void(std::size_t first, std::size_t last)> beforeInsert;
  std::function<void()> afterInsert;
  std::function<void(std::size_t first, std::size_t last)> beforeRemove;
  std::function<void()> afterRemove;
  std::function<void()> beforeReset;
  std::function<void()> afterReset;
  std::function<void(std::size_t first, std::size_t last)> changed;
};

// The ordered list of files gathered for renaming. It has no upper bound and does not
// look for duplicates. Entry k of the naming rules (1-based) is entries[k - 1].
struct FileList {
  std::vector<FileEntry> entries;
  FileListEvents events;
  // The pass id of the record written by the last rename pass over this list; 0: none.
  std::uint64_t recordedPassId = 0;
  // The folders the new names of the entries go into (FileEntry::newDirectory), each
  // ending with "/"; they need not exist yet.
  std::vector<std::string> newDirectories;

  std::size_t count() const { return entries.size(); }
};

// Appends one entry per name, all in `directory` (which ends with "/"), after blanking
// old naming statuses.
void appendEntries(FileList& list, const std::vector<std::string>& names, const std::string& directory);

// Appends one entry for the folder `name` of `directory`, the folder itself.
void appendFolderEntry(FileList& list, const std::string& name, const std::string& directory);

// The directory an entry's new name goes into: its own, or the one the mode chose.
inline const std::string& newDirectoryOf(const FileList& list, const FileEntry& entry) {
  if (entry.newDirectory == 0 || entry.newDirectory > list.newDirectories.size()) return entry.directory;
  return list.newDirectories[entry.newDirectory - 1];
}

// The new name as the list shows it, with the folders it goes into when the mode moves the
// file: "Artist/Album/01 - Title.mp3" below the file's own folder, or the whole path when
// the folder lies elsewhere.
std::string shownNewName(const FileList& list, const FileEntry& entry);

// Where the extension of an entry's name begins: at its last "." (name.size() when it has
// none, and always for a folder).
inline std::size_t extensionStart(const FileEntry& entry) {
  return entry.isFolder ? entry.oldName.size() : std::min(entry.oldName.rfind('.'), entry.oldName.size());
}

// When the first entry has a naming status, blanks the status and image of every entry.
// A status in the first row is the sign that a rename or undo pass wrote the column.
void clearNamingStatuses(FileList& list);

// Removes the entries at the given rows (any order, duplicates allowed); the others keep
// their order.
void removeRows(FileList& list, std::vector<std::size_t> rows);

// Removes every entry.
void clearEntries(FileList& list);

// Moves the given rows (any order, duplicates allowed) one place up (towards row 0) or down,
// each past the row beside it that is not one of them; a block of them that stands at the
// end it moves to stays. Returns the rows' new places, in list order.
std::vector<std::size_t> shiftRows(FileList& list, std::vector<std::size_t> rows, bool up);

// Moves the given rows, in their list order, to stand together where row `destination` is
// now (list.count() for the end). Returns their new places.
std::vector<std::size_t> moveRowsTo(FileList& list, std::vector<std::size_t> rows, std::size_t destination);

// Puts the entries in the order `order` gives: order[i] is the row that becomes row i.
// `order` must hold every row once.
void reorderEntries(FileList& list, const std::vector<std::size_t>& order);

// Tells the view that cells of rows first..last changed.
void notifyChanged(const FileList& list, std::size_t first, std::size_t last);

}  // namespace lumo
