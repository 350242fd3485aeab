// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/name_conflict.h"

#include "files/rename_file.h"

namespace lumo {

namespace {

const ConflictTexts& textsOf(ConflictKind kind) { return conflictTexts[static_cast<std::size_t>(kind)]; }

}  // namespace

std::string conflictText(const NameConflict& conflict) {
  std::string text(textsOf(conflict.kind).chinese);
  // Only the duplicate text holds %1: an otherEntry of 2 is shown as row 3.
  if (const auto mark = text.find("%1"); mark != std::string::npos)
    text.replace(mark, 2, std::to_string(conflict.otherEntry + 1));
  return text;
}

std::string_view conflictKeyword(ConflictKind kind) { return textsOf(kind).keyword; }

std::size_t nameLength(std::string_view name, NameMeasure measure) {
  if (measure == NameMeasure::bytes) return name.size();
  // A character beyond the Basic Multilingual Plane (four bytes) takes two units; any other
  // one; a byte that begins no character counts as one too.
  std::size_t units = 0;
  for (const char byte : name) {
    const auto value = static_cast<unsigned char>(byte);
    if ((value & 0xC0) != 0x80) units += value >= 0xF0 ? 2 : 1;
  }
  return units;
}

ConflictKind nameProblem(std::string_view name, std::size_t nameMax, NameMeasure measure) {
  if (name.empty()) return ConflictKind::NoName;
  if (!isPlainFileName(name)) return ConflictKind::Invalid;
  if (nameLength(name, measure) > nameMax) return ConflictKind::TooLong;
  return ConflictKind::None;
}

}  // namespace lumo
