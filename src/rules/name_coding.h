// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace lumo {

// How the modes meet names that are not UTF-8: the code page they are read in, and whether
// a new name goes back into the code page its old name was read in. By default it is written
// in UTF-8, the platform's encoding, so that the renamed file reads right in every program; a
// name whose characters the mode left as they were keeps its bytes either way (page
// 文件名编码 is the way to convert names alone).
struct NameCoding {
  NameCoding(std::string_view codePage, bool keepCodePage = false) : codePage(codePage), keepCodePage(keepCodePage) {}

  std::string_view codePage;
  bool keepCodePage = false;
};

}  // namespace lumo
