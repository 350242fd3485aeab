// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/code_page.h"

namespace lumo {

// Repairing a tag whose texts are stored in a legacy code page, which no other program of
// the platform reads: those texts become UTF-16, and nothing else of the tag changes.

// The tag with every frame that holds code-page text rewritten under encoding byte 1 (UTF-16
// with byte order mark), its texts decoded as `legacy` says. A frame holds code-page text
// when its encoding byte is 0 and its texts have a byte outside ASCII; the frames that hold
// texts are the text frames (T…, the user texts TXXX among them), comments, lyrics, terms of
// use, the involved-people list, and the description of a user URL (its URL stays as it is).
// Every other frame keeps its data byte for byte, pictures among them, and the tag keeps its
// version, its frame order and, where the frames still fit, its length; the tag is written
// without unsynchronisation and without its extended header (whose padding size and
// checksum no longer hold).
//
// Nothing when the bytes are no ID3v2 tag or the tag has no such frame: there is nothing to
// repair.
std::optional<std::string> id3v2TagInUnicode(std::string_view tagBytes, const LegacyTextReading& legacy);

// One code-page text that id3v2TagInUnicode rewrites: the ID of its frame and its bytes.
struct CodePageText {
  std::string frameId;
  std::string bytes;

  bool operator==(const CodePageText&) const = default;
};

// The texts beyond ASCII of the frames id3v2TagInUnicode rewrites, in the order of the tag
// (the ASCII texts beside them read the same in UTF-16): what a repair is shown as before it
// is written. Nothing when there is nothing to repair.
std::vector<CodePageText> id3v2CodePageTexts(std::string_view tagBytes);

}  // namespace lumo
