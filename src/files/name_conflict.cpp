#include "files/name_conflict.h"

#include "files/rename_file.h"

namespace lumo {

namespace {

const ConflictTexts& textsOf(ConflictKind kind) { return conflictTexts[static_cast<std::size_t>(kind)]; }

}  // namespace

std::string conflictText(const NameConflict& conflict) {
  std::string text(textsOf(conflict.kind).chinese);
  if (const auto mark = text.find("%1"); mark != std::string::npos)
    text.replace(mark, 2, std::to_string(conflict.otherEntry + 1));
  return text;
}

std::string_view conflictKeyword(ConflictKind kind) { return textsOf(kind).keyword; }

ConflictKind nameProblem(std::string_view name, std::size_t nameMax) {
  if (name.empty()) return ConflictKind::NoName;
  if (!isPlainFileName(name)) return ConflictKind::Invalid;
  if (name.size() > nameMax) return ConflictKind::TooLong;
  return ConflictKind::None;
}

}  // namespace lumo
