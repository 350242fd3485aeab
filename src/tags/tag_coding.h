// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "tags/tag_record.h"
#include "text/code_page.h"

namespace lumo {

// How ID3v2 texts that are not plain ASCII are written: as UTF-16 with a byte order mark, which
// every program reads, or in the legacy code page under encoding 0, for old players that
// read nothing else.
enum class V2TextEncoding { Unicode, Legacy };

// How the texts of the tags meet their bytes: the legacy code page of ID3v1 texts and of
// ID3v2 texts under encoding 0 (read, and written), whether such a text that is UTF-8 reads
// as UTF-8, and the form new ID3v2 texts that are not ASCII take.
struct TagCoding {
  LegacyTextReading legacy;
  V2TextEncoding v2Encoding = V2TextEncoding::Unicode;
};

// A field whose text the code page cannot hold whole: it is written with "?" in place of
// each of `characters` (UTF-8, each once, in the order met).
struct TextLoss {
  std::string TagRecord::*field = nullptr;
  std::vector<std::string> characters;

  bool operator==(const TextLoss&) const = default;
};

}  // namespace lumo
