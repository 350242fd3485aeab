// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "app/app_settings.h"
#include "rules/naming_options.h"
#include "rules/preview.h"
#include "tags/tag_coding.h"
#include "tags/tag_update.h"

namespace lumo {

// The options each module takes, from the settings records: the one place where what the
// windows 设置 and 高级设置 (and the command line's flags) choose becomes what the modules
// do. The modules never see the records.

// The code page of file names that are not UTF-8: how they are shown, matched by the list
// filter, read by the naming modes and written back.
const std::string& nameCodePageOf(const AdvancedSettings& settings);

// How the texts of the tags meet their bytes, for every read and write of tags.
TagCoding tagCodingOf(const AdvancedSettings& settings);

// How a tag write reaches the disk: in place or through a new file, with the state folder
// to save old bytes in.
TagWriteOptions tagWriteOptionsOf(const AdvancedSettings& settings);

// How the MP3 mode reads tags and makes the texts of names of them.
TagNamingOptions tagNamingOptionsOf(const AdvancedSettings& settings);

// What a pass of the naming modes takes besides the mode's own options.
NamingOptions namingOptionsOf(const AdvancedSettings& settings);

// Whether a preview runs, and over how many rows.
PreviewOptions previewOptionsOf(const AppSettings& settings);

}  // namespace lumo
