// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumo {

// What a file system counts the length of a name in: bytes, or (exFAT, NTFS, FAT's long
// names) the UTF-16 units the name is stored in, 255 of them at most.
enum class NameMeasure { bytes, utf16Units };

// Why a planned new name cannot be taken, as the preview shows it before anything moves;
// or, for an entry that has no new name, why it has none.
enum class ConflictKind : std::uint8_t {
  None,
  Exists,           // a file of the directory holds the name and stays where it is
  Duplicate,        // another entry gets the same new name in the same directory
  Invalid,          // ".", "..", or holding "/" or a NUL byte
  TooLong,          // longer than the file system allows
  SameFile,         // an earlier entry is the same file (the same name in the same directory)
  NoName,           // the naming mode gave it no name; the pass leaves it as it is
  EmptyTags,        // no name, as every field the pattern names is empty in its tags
  OtherFileSystem,  // the target folder lies on another file system: the file would have to be copied
};

// Whether an entry so marked is a conflict, one that the user has to settle: an entry
// without a name is none, it only stays as it is.
constexpr bool isConflict(ConflictKind kind) {
  return kind != ConflictKind::None && kind != ConflictKind::NoName && kind != ConflictKind::EmptyTags;
}

struct NameConflict {
  ConflictKind kind = ConflictKind::None;
  // Duplicate: the index of an entry with the same new name; SameFile: of the earlier entry.
  std::size_t otherEntry = 0;

  explicit operator bool() const { return kind != ConflictKind::None; }
  bool operator==(const NameConflict&) const = default;
};

// The texts of each kind: what the window shows (with the other entry's row for a
// duplicate) and the word of the command line and of JSON.
struct ConflictTexts {
  ConflictKind kind;
  std::string_view chinese;
  std::string_view keyword;
};
inline constexpr std::array<ConflictTexts, 9> conflictTexts{{
    {ConflictKind::None, "", ""},
    {ConflictKind::Exists, "与已有文件同名", "exists"},
    {ConflictKind::Duplicate, "与第%1行的新文件名相同", "duplicate"},
    {ConflictKind::Invalid, "文件名不合法", "invalid"},
    {ConflictKind::TooLong, "文件名过长", "tooLong"},
    {ConflictKind::SameFile, "与第%1行是同一个文件", "sameFile"},
    {ConflictKind::NoName, "没有新文件名", "noName"},
    {ConflictKind::EmptyTags, "标签为空", "emptyTags"},
    {ConflictKind::OtherFileSystem, "目标文件夹在另一个文件系统上", "otherFileSystem"},
}};
static_assert(
    [] {
      for (std::size_t i = 0; i < conflictTexts.size(); ++i)
        if (static_cast<std::size_t>(conflictTexts[i].kind) != i) return false;
      return true;
    }(),
    "one row per kind, in the order of the enum");

// "与已有文件同名", "与第3行的新文件名相同" (rows counted from 1), …; empty for none.
std::string conflictText(const NameConflict& conflict);
std::string_view conflictKeyword(ConflictKind kind);

// NoName for the empty name; Invalid or TooLong when the name can never be a file name in a
// directory whose names may be `nameMax` long, counted in `measure`; None otherwise.
ConflictKind nameProblem(std::string_view name, std::size_t nameMax, NameMeasure measure = NameMeasure::bytes);

// The length of a name (UTF-8) as a file system that counts in `measure` counts it.
std::size_t nameLength(std::string_view name, NameMeasure measure);

}  // namespace lumo
