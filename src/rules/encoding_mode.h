// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/file_list.h"
#include "text/code_page.h"

namespace lumo {

// Options of the file-name encoding mode (page "文件名编码").
struct EncodingOptions {
  std::string fromCodePage{defaultCodePage};  // the code page of the names that are not UTF-8
};

// Gives entries 1..n the UTF-8 form of their names. A name that is not UTF-8 is read in the
// chosen code page; one that is UTF-8 already keeps its name, and renaming it to that counts
// as done. A name the code page cannot read gets no new name. Each entry's encodingNote says
// which it was: "GBK → UTF-8" (under "auto", the code page the name was read in), or
// alreadyUtf8Note.
inline constexpr std::string_view alreadyUtf8Note = "已是UTF-8";
void applyEncodingMode(FileList& list, const EncodingOptions& options, std::size_t n);

}  // namespace lumo
