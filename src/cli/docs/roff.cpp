// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/docs/roff.h"

namespace lumo::docs {

namespace {

// Escapes plain text for roff and picks its fonts, and holds two ready-made sections.
// appendEscaped is the base: roffText adds bold for long options found in prose, and fontedWords
// adds bold or italics for the words of a synopsis or an argument. What roffSynopsis, roffOption
// and the two sections return ends in a line break, so that the next request starts a line;
// roffText adds none of its own. The check here takes small letters, digits and hyphens, so an
// option name in prose ends at "=", a comma or a capital.
bool isNameCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

// \e prints a backslash where a bare one would start an escape. UTF-8 can pass byte by byte, since
// no byte of a longer character equals either ASCII sign.
void appendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
}

// One small letter rules a word out, and at least one capital is needed: FIELD=TEXT passes, --json
// fails at its "j", and a word of digits alone fails at the end.
bool isPlaceholder(std::string_view word) {
  bool upper = false;
  for (const char c : word) {
    if (c >= 'a' && c <= 'z') return false;
    upper = upper || (c >= 'A' && c <= 'Z');
  }
  return upper;
}

// The words of a synopsis or an argument, each in the font of what it is; brackets, bars,
// dots and spaces between them stay in the roman font.
std::string fontedWords(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  // Each round takes a run of word characters, then one separator, so the index moves on even
  // where separators follow each other. "[--json] PATH..." gives "[", --json in bold, "]", a
  // space, PATH in italics and three dots.
  while (i < text.size()) {
    const std::size_t start = i;
    while (i < text.size() && std::string_view(" []|.").find(text[i]) == std::string_view::npos) ++i;
    if (i > start) {
      const std::string_view word = text.substr(start, i - start);
      out += isPlaceholder(word) ? "\\fI" : "\\fB";
      appendEscaped(out, word);
      out += "\\fR";
    }
    if (i < text.size()) {
      appendEscaped(out, text.substr(i, 1));
      ++i;
    }
  }
  return out;
}

}  // namespace

std::string roffText(std::string_view text) {
  std::string out;
  bool lineStart = true;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    // \& has no width; with it in front, the dot or quote is no longer the first character of the
    // line.
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    lineStart = c == '\n';
    const bool wordStart = i == 0 || text[i - 1] == ' ' || text[i - 1] == '(' || text[i - 1] == '\n';
    // The character after the two hyphens must belong to a name, so a lone "--" between spaces
    // stays plain text.
    if (wordStart && text.substr(i).starts_with("--") && i + 2 < text.size() && isNameCharacter(text[i + 2])) {
      std::size_t end = i + 2;
      while (end < text.size() && isNameCharacter(text[end])) ++end;
      out += "\\fB";
      appendEscaped(out, text.substr(i, end - i));
      out += "\\fR";
      i = end;
      continue;
    }
    appendEscaped(out, text.substr(i, 1));
    ++i;
  }
  return out;
}

std::string roffSynopsis(std::string_view line) {
  // Without a space, find gives npos: substr then takes the whole line as the command name, and no
  // argument line is added.
  const std::size_t space = line.find(' ');
  std::string out = ".SY ";
  appendEscaped(out, line.substr(0, space));
  out += '\n';
  if (space != std::string_view::npos) out += fontedWords(line.substr(space + 1)) + '\n';
  return out + ".YS\n";
}

std::string roffOption(const cli::OptionRow& row) {
  std::string out = ".TP\n";
  // A short name of 0 means none. With 'h' and "help" the tag line reads "-h, --help", both names
  // bold and the comma roman.
  if (row.shortName != 0) out += std::string("\\fB\\-") + row.shortName + "\\fR, ";
  out += "\\fB";
  appendEscaped(out, "--" + std::string(row.name));
  out += "\\fR";
  if (!row.argument.empty()) out += ' ' + fontedWords(row.argument);
  return out + '\n' + roffText(row.help) + '\n';
}

std::string environmentSection() {
  return ".SH ENVIRONMENT\n"
         ".TP\n\\fBXDG_STATE_HOME\\fR\n"
         "Where the state folder goes (default \\fI~/.local/state\\fR).\n"
         ".TP\n\\fBXDG_CONFIG_HOME\\fR\n"
         "Where the config folder goes (default \\fI~/.config\\fR).\n";
}

// This text skips roffText, so a hyphen added here has to be escaped by hand, and no line of prose
// may begin with a dot. The temporary name begins with one, and the \fI before it keeps it from
// being read as a request.
std::string filesSection() {
  return ".SH FILES\n"
         ".TP\n\\fI~/.local/state/lumo\\-renamer/\\fR\n"
         "The state folder (\\fI$XDG_STATE_HOME/lumo\\-renamer/\\fR), the user's alone, which the window and "
         "\\fBlumo\\-rename\\fR share.\n"
         ".TP\n\\fIlast\\-rename.record\\fR\n"
         "The record of the last rename pass: every file of the pass with its names, its device and its inode, "
         "and its birth time (or, where the file system keeps none, its size and modification time), "
         "each line with a checksum. It is on disk before the first file moves, so that a pass cut short by a crash "
         "can still be undone. Undo moves only a file whose device, inode and birth time it holds (another file "
         "that took the number is reported as replaced), and forgets the record "
         "afterwards. While it holds a pass that did not finish, \\fBlumo\\-rename \\-\\-rename\\fR refuses to "
         "run and names the files of that pass that stand under a temporary name; \\fBlumo\\-rename "
         "\\-\\-undo\\fR puts it back.\n"
         ".TP\n\\fIlast\\-rename.record.lock\\fR\n"
         "Lets only one rename pass or undo run at a time.\n"
         ".TP\n\\fIedits\\-TIME\\-RANDOM.journal\\fR\n"
         "The journal of a tag write: the old bytes of every region the write replaces in each file, every entry "
         "with a checksum, on the disk before the first file is touched. A write cut short by a crash is settled "
         "from it at the next start of either program: a file that holds all of its new bytes keeps them, any "
         "other gets its old ones back, and one another program changed since is left alone. The journal of the "
         "last write is its undo.\n"
         ".TP\n\\fI.lumo\\-rename\\-PASS\\-N.tmp\\fR\n"
         "The name a file stands under, in its own folder, while a swap, a cycle or a change of letter case only "
         "moves it. The record gives the name, so that undo finds the file, and undo keeps the record while a file "
         "cannot leave that name (another file has taken its old one).\n"
         ".TP\n\\fI~/.config/lumo\\-renamer/\\fR\n"
         "The config folder (\\fI$XDG_CONFIG_HOME/lumo\\-renamer/\\fR): \\fIconfig.ini\\fR, the window's settings, "
         "and \\fIdir.txt\\fR, the folder its open dialog last used, both GBK text. A copy of the window program "
         "unpacked into a writable folder of its own keeps them beside itself instead.\n";
}

}  // namespace lumo::docs
