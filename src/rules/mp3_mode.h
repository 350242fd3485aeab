#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/app_settings.h"
#include "files/file_list.h"

namespace lumo {

// Options of the MP3 tag naming mode (page "MP3标签").
struct Mp3NamingOptions {
  std::string pattern;  // "#1".."#6" stand for tag fields
  bool preferV1 = false;
};

// The statuses the mode writes into `tagStatus`: the entry is no MP3 file, or has no tag.
inline constexpr std::string_view notMp3Status = "非MP3文件";
inline constexpr std::string_view untaggedStatus = "无标签";
constexpr bool isUntaggedStatus(std::string_view status) { return status == notMp3Status || status == untaggedStatus; }

// Names entries 1..n from their tags, whose legacy texts read in the code page of the
// settings; the mode is always run for all entries. A name that is not UTF-8 gets its new
// name in the settings' code page, the code page it is read in.
void applyMp3Mode(FileList& list, const Mp3NamingOptions& options, std::size_t n, const AdvancedSettings& settings);

}  // namespace lumo
