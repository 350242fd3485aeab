// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/preview.h"

#include <algorithm>

namespace lumo {

namespace {

// False for every type, but only once a type is given: a mode without its branch in the
// visit below stops the build there.
template <typename>
inline constexpr bool noNamingBranch = false;

}  // namespace

std::optional<NamingMode> modeOf(const ModeOptions& options) {
  if (options.index() == 0) return std::nullopt;
  // Index 0 means no mode, so the other alternatives must stand in the order of NamingMode: index
  // 5 gives 4, Mp3Tag.
  return static_cast<NamingMode>(options.index() - 1);
}

void computeNewNames(FileList& list, const ModeOptions& options, std::size_t n, const NamingOptions& naming,
                     const Mp3TagCache* tagCache) {
  n = std::min(n, list.count());
  const NameCoding codePage{naming.nameCodePage, naming.keepNameCodePage};
  // The notes of page 文件名编码 go with it.
  if (!std::holds_alternative<EncodingOptions>(options))
    for (FileEntry& entry : list.entries)
      if (!entry.encodingNote.empty()) entry.encodingNote.clear();
  // Only names from tags go into other folders; every other mode names a file in its own.
  const std::size_t named = std::holds_alternative<Mp3NamingOptions>(options) ? list.count() : n;
  for (std::size_t k = 0; k < named; ++k) list.entries[k].newDirectory = 0;
  std::visit(
      [&](const auto& modeOptions) {
        using Options = std::decay_t<decltype(modeOptions)>;
        if constexpr (std::is_same_v<Options, GeneralOptions>)
          applyGeneralMode(list, modeOptions, n, codePage);
        else if constexpr (std::is_same_v<Options, ReplaceOptions>)
          applyReplaceMode(list, modeOptions, n, codePage);
        else if constexpr (std::is_same_v<Options, InsertOptions>)
          applyInsertMode(list, modeOptions, n, codePage);
        else if constexpr (std::is_same_v<Options, CaseOptions>)
          applyCaseMode(list, modeOptions, n, codePage);
        else if constexpr (std::is_same_v<Options, Mp3NamingOptions>)
          applyMp3Mode(list, modeOptions, list.count(), naming, tagCache);
        else if constexpr (std::is_same_v<Options, EncodingOptions>)
          applyEncodingMode(list, modeOptions, n);
        else if constexpr (!std::is_same_v<Options, std::monostate>)
          static_assert(noNamingBranch<Options>, "every naming mode needs its branch here");
      },
      options);
}

std::optional<std::size_t> previewRowCount(const PreviewOptions& preview, std::size_t entryCount,
                                           std::optional<NamingMode> page, bool forceAll) {
  if (!preview.automatic) return std::nullopt;
  if (forceAll || preview.all || page == NamingMode::Mp3Tag) return entryCount;
  if (preview.count <= 0) return 0;
  return std::min(entryCount, static_cast<std::size_t>(preview.count));
}

void showNewNames(FileList& list, std::size_t count) {
  clearNamingStatuses(list);
  count = std::min(count, list.count());
  for (std::size_t r = 0; r < count; ++r)
    list.entries[r].newNameCell =
        list.entries[r].newDirectory == 0 ? list.entries[r].newName : shownNewName(list, list.entries[r]);
  // A cell that shows why it has no name is not empty: its reason goes with the stale name.
  std::size_t r = count;
  for (; r < list.count() && (!list.entries[r].newNameCell.empty() || list.entries[r].codingProblem); ++r) {
    list.entries[r].newNameCell.clear();
    list.entries[r].codingProblem = {};
    list.entries[r].encodingNote.clear();
  }
  if (r > 0) notifyChanged(list, 0, r - 1);
}

std::optional<std::size_t> runPreview(FileList& list, const PreviewOptions& preview, const ModeOptions& options,
                                      const NamingOptions& naming, bool forceAll, const Mp3TagCache* tagCache) {
  const auto count = previewRowCount(preview, list.count(), modeOf(options), forceAll);
  if (!count || list.count() == 0) return std::nullopt;
  computeNewNames(list, options, *count, naming, tagCache);
  showNewNames(list, *count);
  return count;
}

}  // namespace lumo
