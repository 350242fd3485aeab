// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/help_text.h"

#include <iterator>

namespace lumo::cli {

namespace {

// Puts together the usage and help texts of both commands from the synopsis lines and paragraphs
// held here and the rows of optionTable. helpText starts with usageText, then adds the command's
// paragraphs and its options; wrapText does the line breaking for all three, on the words
// breakableWords finds. synopsisLines and commandParagraphs give the same material unwrapped.
// Widths and columns are counted in bytes, which equals the columns on a terminal as long as the
// texts are ASCII.
constexpr std::size_t helpWidth = 79;
constexpr std::size_t optionColumn = 26;  // where the help of an option starts

// Each entry is one usage line, unwrapped. It has to begin with "lumo-rename " because
// synopsisIndent measures up to the first space.
constexpr std::string_view namingSynopsis[] = {
    "lumo-rename [MODE OPTIONS] [--scheme NAME] [--sort KEY [--reverse]] [--recursive] [--folders] "
    "[--order list|auto] [--json] [--rename] PATH...",
    "lumo-rename --undo [--json]",
};
// Kept apart because synopsisLines puts it after the tags lines.
constexpr std::string_view helpSynopsis = "lumo-rename --help | --version";

// One element is one paragraph. Its literals are joined by the compiler, so a comma lost between
// two elements would merge them, and a space lost at the end of a literal would merge two words.
constexpr std::string_view namingParagraphs[] = {
    "PATH is a file, or a directory whose files are taken in natural name order: with --recursive also those of "
    "its subfolders, depth first (a folder's own files, then each subfolder whole); with --folders the directory "
    "itself. --sort orders all of them before the mode runs; without it they keep the order of the PATHs.",
    "Without --rename nothing on disk changes: each file prints OLD<TAB>NEW, and a last column when the new name "
    "cannot be taken: exists (a file of the folder has it and stays), duplicate (another file gets it too), invalid, "
    "tooLong, sameFile (an earlier PATH is the same file) or otherFileSystem (the folder it is to go into lies on "
    "another file system: a pass renames, it does not copy); the exit status is then 1. NEW holds the folders a "
    "pattern with \"/\" moves the file into, below its own folder, or as a whole path (--into). A file that gets no "
    "new "
    "name is marked noName, or emptyTags when its tags hold none of the pattern's fields, and is left as it is. "
    "With --rename the files are renamed, never replacing an existing file; "
    "each prints OLD<TAB>NEW<TAB>STATUS as it is done, with the reason last when it failed. --undo puts the last "
    "pass back, also one cut short, of this program or of the window, and removes the folders the pass made once "
    "they are empty.",
    "In --json output a name or path byte that is not UTF-8 is written \\udcXX (surrogate escape): in Python, "
    "os.fsencode(json.loads(...)) gives back the exact bytes.",
    "Dates in --prefix, --base and --suffix: <taken> is the date the photo was taken (EXIF DateTimeOriginal, or the "
    "file's modification time when it has none), <mtime> the modification time, both as yyyyMMdd_HHmmss. "
    "<taken:FORM> and <mtime:FORM> take a form of yyyy, yy, MM, dd, HH, mm and ss (M, d, H, m and s without the "
    "leading zero) and any other characters. << is a literal <.",
};

// Each starts with "lumo-rename tags ", which gives its continuation lines an indent of 17 from
// the start of the command.
constexpr std::string_view tagsSynopsis[] = {
    "lumo-rename tags [--json] PATH...",
    "lumo-rename tags [--set FIELD=TEXT]... [--set-v1 FIELD=TEXT]... [--set-v2 FIELD=TEXT]... [--remove-v1] "
    "[--remove-v2] [--in-place] PATH...",
    "lumo-rename tags --to-unicode [--json] PATH...",
    "lumo-rename tags --to-unicode --apply [--in-place] PATH...",
    "lumo-rename tags --recover PATH...",
    "lumo-rename tags --from-name PATTERN [--write v1|v2|both] [--apply] [--json] PATH...",
    "lumo-rename tags --undo",
};

constexpr std::string_view tagsParagraphs[] = {
    "PATH: MP3 files; to show their tags and with --set, audio files of every format (FLAC, Ogg Vorbis, Opus, "
    "Speex, Ogg FLAC, MP4, WMA, APE, WavPack, Musepack, TrueAudio, AIFF, WAV). --set writes the file's own tag; "
    "--set-v1, --set-v2, --remove-v1, --remove-v2 and --to-unicode --apply write the ID3 tags of MP3 files.",
    "FIELD: title artist album track year genre comment (both tags); composer originalArtist copyright url encoder "
    "(ID3v2 only). For ID3v1, genre is the genre number. TEXT is UTF-8. Fields not given keep their stored bytes. A "
    "text that the code page cannot hold, written to ID3v1 or with --v2-encoding legacy, is written with \"?\" in "
    "place of what it cannot hold and warned about on standard error (exit status 1).",
    "--to-unicode shows, a line per text, PATH, FIELD, the stored BYTES, the CODE PAGE they are read in and the NEW "
    "TEXT, each after a tab, and writes nothing; no rule that reads a code page is sure, so look before you write. "
    "With --apply it rewrites every such ID3v2 text as UTF-16 and changes nothing else; a file without such texts is "
    "left untouched, and --undo puts the old tag bytes back exactly on each file that has not changed since.",
    "--from-name shows the fields each file's main name gives under PATTERN, in the language of the mp3 mode's "
    "--pattern: #1 artist, #2 title, #3 album, #4 track, #5 year, #6 genre, every other character matched exactly. "
    "Each field takes at least one character, as few as it can up to the text after it, and the last field takes "
    "the rest: \"A - B - C\" under \"#1 - #2\" is artist A, title \"B - C\"; spaces around a field are dropped. A "
    "pattern needs a field, and text between any two. Fields the pattern does not name keep the file's values. "
    "With --apply they are written to --write (v2) of an MP3 file, and to the own tag of a file of any other "
    "format, and --undo puts back the old tag bytes exactly on each file that has not changed since, until the "
    "next tag write. A name that does not match, or an ID3v1 text cut to "
    "its slot, is told on standard error.",
    "Every write is one batch: the old bytes of each file go into a journal in $XDG_STATE_HOME/lumo-renamer/, "
    "on the disk before the first file is touched. A tag that fits the room of the old one (its padding "
    "included), an ID3v1 block alone, and any file with more than one name or with --in-place are written in "
    "place: the file keeps its inode, owner, extended attributes and ACL. A tag that must grow (or go) is written "
    "through a new file with the old one's permissions, owner, extended attributes and ACL (holes kept), renamed "
    "over it, and gets padding so that the next edit fits. A file another program changes while it is written is "
    "not written (exit status 1). A write cut short by a crash or a kill is settled at the next run of either "
    "program, or by --recover: a file that holds all of its new bytes keeps them, any other gets its old ones "
    "back, and one changed since by another program is left as it is. --undo puts back the last write from the "
    "same journal, on each file that has not changed since.",
    "In --json output a path byte that is not UTF-8 is written \\udcXX (surrogate escape).",
};

// Where a line of `text` may break: at a space outside square brackets, so that an
// optional part of a synopsis ("[--order list|auto]") stays on one line.
std::vector<std::string_view> breakableWords(std::string_view text) {
  // The words are views into text, which must outlive them.
  std::vector<std::string_view> words;
  int depth = 0;
  std::size_t start = 0;
  // The loop runs one step past the end, with a space made up there, so that the last word is
  // added too. Brackets have to balance: behind an unclosed "[" no space counts, this one
  // included, and the text from the start of that word on is not returned.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    if (c == '[') ++depth;
    // A stray "]" leaves the depth at 0; below 0, the spaces after it would no longer break.
    if (c == ']' && depth > 0) --depth;
    if (c == ' ' && depth == 0) {
      if (i > start) words.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return words;
}

// The columns a synopsis line's continuation starts at: past "lumo-rename " or
// "lumo-rename tags ".
std::size_t synopsisIndent(std::string_view line) {
  // In "lumo-rename --undo" the first space is at 11, so the result is 12; "tags " adds its 5
  // characters for 17. A line without a space gets 0.
  const std::size_t program = line.find(' ');
  if (program == std::string_view::npos) return 0;
  const std::string_view rest = line.substr(program + 1);
  if (rest.starts_with("tags ")) return program + 1 + 5;
  return program + 1;
}

// "  -h, --help    Show this help.", the help wrapped beside the names.
std::string optionLine(const OptionRow& row) {
  std::string left = "  ";
  if (row.shortName != 0) left += std::string{'-', row.shortName, ',', ' '};
  left += "--" + std::string(row.name);
  if (!row.argument.empty()) left += ' ' + std::string(row.argument);
  // Pads to column 26 while at least two spaces fit: "  -h, --help" is 12 characters long and gets
  // 14. A longer left side gets one space, so after 30 characters the help starts at column 31 and
  // only its next lines at 26.
  left.append(left.size() + 1 < optionColumn ? optionColumn - left.size() : 1, ' ');
  return left + wrapText(row.help, helpWidth, optionColumn, left.size());
}

}  // namespace

const std::string_view terminalTextParagraph =
    "In lines (not in --json), names and tag texts are shown with control characters escaped: \\t, \\n and \\r, "
    "\\xHH for the other C0 controls and DEL (ESC is \\x1b), \\uHHHH for the C1 controls U+0080..U+009F, and \\\\ "
    "for a backslash.";

// The span points to arrays that live as long as the program, so the caller may keep it.
std::span<const std::string_view> commandParagraphs(Command command) {
  if (command == Command::tags) return tagsParagraphs;
  return namingParagraphs;
}

std::vector<std::string_view> synopsisLines(Command command) {
  std::vector<std::string_view> lines;
  // The naming command's usage covers the tag commands too: its own 2 lines, the 7 for tags, then
  // the help line. For tags, just the 7 are given.
  if (command != Command::tags) lines.assign(std::begin(namingSynopsis), std::end(namingSynopsis));
  lines.insert(lines.end(), std::begin(tagsSynopsis), std::end(tagsSynopsis));
  if (command != Command::tags) lines.push_back(helpSynopsis);
  return lines;
}

// Puts as many words on a line as fit. firstColumn is how much the caller has already put on the
// first line, which gets no indent here. The result ends in a line break even when text is empty.
std::string wrapText(std::string_view text, std::size_t width, std::size_t indent, std::size_t firstColumn) {
  std::string out;
  std::size_t column = firstColumn;
  bool lineHasWord = false;
  for (const std::string_view word : breakableWords(text)) {
    // The 1 is the space before the word: at column 70 a word of 8 ends at 79 and fits, one of 9
    // does not. A word too wide for a line is not split but set on a line of its own, since a line
    // without a word takes whatever comes.
    if (lineHasWord && column + 1 + word.size() > width) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
      lineHasWord = false;
    }
    if (lineHasWord) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    lineHasWord = true;
  }
  out += '\n';
  return out;
}

std::string usageText(Command command) {
  std::string out = "Usage:\n";
  // The 2 stands for the two spaces before each usage line, so a naming line continues at column
  // 14 and a tags line at 19.
  for (const std::string_view line : synopsisLines(command))
    out += "  " + wrapText(line, helpWidth, 2 + synopsisIndent(line), 2);
  return out;
}

std::string helpText(Command command) {
  std::string out = usageText(command);
  for (const std::string_view paragraph : commandParagraphs(command)) out += '\n' + wrapText(paragraph, helpWidth, 0);
  out += '\n' + wrapText(terminalTextParagraph, helpWidth, 0);
  if (command == Command::naming) out += "\n'lumo-rename tags --help' tells more of the tag commands.\n";
  out += "\nOptions:\n";
  // Options bound to certain modes are held back here; for the naming command they follow in the
  // sections below.
  for (const OptionRow& row : optionTable)
    if (belongsTo(row.command, command) && row.modes.empty()) out += optionLine(row);
  if (command == Command::naming)
    forEachWord(optionWords(Command::naming, "mode"), [&](std::string_view mode) {
      // An alias gets no section of its own, so that a mode is not listed again under another
      // name.
      if (isModeAlias(mode)) return;
      out += "\nOptions of --mode " + std::string(mode) + ":\n";
      // A row that serves several modes is printed under each of them.
      for (const OptionRow& row : optionTable)
        if (row.command == Command::naming && !row.modes.empty() && servesMode(row, mode)) out += optionLine(row);
    });
  return out;
}

}  // namespace lumo::cli
