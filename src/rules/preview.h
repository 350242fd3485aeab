#pragma once

#include <cstddef>
#include <optional>

#include "app/app_settings.h"
#include "files/file_list.h"
#include "rules/mode_options.h"

namespace lumo {

// Computes the new names of entries 1..n under the mode the options belong to (the MP3
// mode always names all entries, from the tags of `tagCache` when one is given; see
// applyMp3Mode). Names that are not UTF-8 are read in the code page of the settings.
// Stores newName only; the list view is not redrawn.
void computeNewNames(FileList& list, const ModeOptions& options, std::size_t n, const AdvancedSettings& settings,
                     const Mp3TagCache* tagCache = nullptr);

// How many rows a preview pass computes, or nothing when automatic preview is off (which
// holds for the forced preview too). A negative previewCount previews no row.
std::optional<std::size_t> previewRowCount(const AppSettings& settings, std::size_t entryCount,
                                           std::optional<NamingMode> page, bool forceAll);

// Shows the new names of rows 0..count-1 in column "新文件名" and blanks the stale cells
// below down to the first empty one; blanks the naming statuses first when row 0 has one.
void showNewNames(FileList& list, std::size_t count);

// The preview pass: gate, count, compute, show. Returns the number of rows shown, or
// nothing when the pass did not run.
std::optional<std::size_t> runPreview(FileList& list, const AppSettings& settings, const ModeOptions& options,
                                      bool forceAll, const Mp3TagCache* tagCache = nullptr);

}  // namespace lumo
