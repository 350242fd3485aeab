// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What lumo-rename's --help says beside its options, and the help itself, made from the
// option table. The manual page is made of the same texts. Plain C++, like the table.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_table.h"

namespace lumo::cli {

// The synopsis of a command, whole command lines ("lumo-rename tags …"): for the naming
// command every form of lumo-rename, for "tags" those of the tag commands.
std::vector<std::string_view> synopsisLines(Command command);

// What the help of a command (Command::naming or Command::tags) says before its options:
// paragraphs, each one line of sentences, wrapped where they are shown.
std::span<const std::string_view> commandParagraphs(Command command);

// The paragraph on the escapes of names and tag texts in lines, which both commands print.
extern const std::string_view terminalTextParagraph;

// "Usage:" and the synopsis, each line wrapped to the terminal's usual width.
std::string usageText(Command command);

// The whole --help of a command: usage, paragraphs and options.
std::string helpText(Command command);

// `text` broken at spaces into lines of at most `width` columns (a word longer than that
// stands alone), every line after the first indented by `indent` spaces; the first line
// starts `firstColumn` columns in. Each line ends in a line feed.
std::string wrapText(std::string_view text, std::size_t width, std::size_t indent, std::size_t firstColumn = 0);

}  // namespace lumo::cli
