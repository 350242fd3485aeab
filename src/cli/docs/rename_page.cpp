// SPDX-License-Identifier: GPL-3.0-or-later
// lumo-rename(1): the synopsis, the paragraphs and the options of --help, arranged as a
// manual page, with what only a manual page tells (each mode at length, exit status, files,
// examples).

#include "cli/docs/documents.h"
#include "cli/docs/roff.h"
#include "cli/help_text.h"

namespace lumo::docs {

namespace {

using cli::Command;
using cli::OptionRow;
using cli::optionTable;

// Writes the manual page as roff source by appending its sections in a fixed order. Prose comes
// from the constants here and from the text shared with --help; option entries come from the
// option table, filtered by command and mode, so a row's fields decide where it is printed. Mode
// words are matched by spelling with the texts here, and a separate check, to be run before the
// page is written, lists the modes that have no text.
struct ModeText {
  std::string_view mode;  // a word of --mode
  std::string_view text;
};

// Each entry must spell its mode exactly as the word list of --mode does. An alias needs no entry,
// since the page and the check both skip aliases. The texts are plain, without roff escapes;
// paragraph() passes them through roffText.
constexpr ModeText modeTexts[] = {
    {"general",
     "Numbering. Each new main name is --prefix, --base, the counter and --suffix; the counter starts at --start, "
     "grows by --increment from file to file and is padded with zeros to --digits. With --apply-to ext or both the "
     "extension is rebuilt the same way from --ext-prefix, --new-ext, a counter padded to --ext-digits (none when it "
     "is left out) and --ext-suffix; when all four are left out, the new names have no extension."},
    {"replace",
     "Replaces every occurrence of --find in the main name, the extension or both by --replace-with, from left to "
     "right; an empty --replace-with deletes them. Letters match in either case unless --case-sensitive is given."},
    {"insert",
     "Inserts --name-text into every main name and --ext-text into every extension, each at a position counted "
     "from 1, or at the end."},
    {"case",
     "Changes the letter case of the main name and of the extension: upper, lower, first-upper (the first letter "
     "in upper case) or first-lower (the first letter in lower case). The extension's dot is not its first "
     "letter."},
    {"mp3",
     "Names audio files after their tags (also spelled --mode tags): MP3, FLAC, Ogg Vorbis, Opus, Speex, Ogg FLAC, "
     "MP4, WMA, APE, WavPack, Musepack, TrueAudio, AIFF and WAV. The new name is --pattern with #1 replaced by the "
     "artist, #2 the title, #3 the album, #4 the track, #5 the year and #6 the genre, followed by \".mp3\" for an "
     "MP3 file; a file of another format keeps its extension. With --prefer v1 an ID3v1 block is read first where "
     "the file has one, otherwise the ID3v2 tag of an MP3 file or the own tag of another; the other one where it "
     "lacks that. Characters that cannot stand in a file name are replaced as --char-map and --fat-safe say. Lines "
     "show the tag status in a third column: 非MP3文件 for a file of no audio format, 无标签 for one without a "
     "tag (such a file gets no new name), and for a file of another format than MP3 the kind of tag it was named "
     "from, such as Vorbis注释 or MP4标签."},
    {"encoding",
     "Gives file names that are not UTF-8 (names unpacked from archives made on old Windows machines) their UTF-8 "
     "form, read in the code page of --from. A name that is UTF-8 already keeps its name."},
};

// An unknown mode gives an empty view, which modesWithoutPageText takes as the sign of a missing
// text. The views point into constant data and stay valid for the whole run.
std::string_view modeText(std::string_view mode) {
  for (const ModeText& text : modeTexts)
    if (text.mode == mode) return text.text;
  return {};
}

// The text is converted here, so callers pass plain text; a line that already holds roff escapes
// must be appended without this function.
std::string paragraph(std::string_view text) { return ".PP\n" + roffText(text) + '\n'; }

// Unlike paragraph(), this puts the title in as it stands, so a title must hold nothing that roff
// would read as an escape.
std::string section(std::string_view title) { return ".SH " + std::string(title) + '\n'; }

struct Example {
  std::string_view command;
  std::string_view text;
};

// Commands are written as a user would type them, quotes included; examplesSection converts both
// members for roff.
constexpr Example examples[] = {
    {"lumo-rename --base 'Holiday ' --digits 3 --start 1 ~/Pictures/trip",
     "Shows the new names Holiday 001.jpg, Holiday 002.jpg, and so on, beside the old names of the folder's files, "
     "in natural name order. Nothing is renamed."},
    {"lumo-rename --base 'Holiday ' --digits 3 --start 1 --rename ~/Pictures/trip",
     "Renames them, and prints each file's outcome as it is done."},
    {"lumo-rename --undo", "Gives every file of the last pass its old name back."},
    {"lumo-rename --mode mp3 --pattern '#4 - #2' --rename ~/Music/album",
     "Names each MP3 file of the folder after its track number and title."},
    {"lumo-rename --mode replace --find _ --replace-with ' ' --rename *.mp3",
     "Replaces every underscore of the names by a space."},
    {"lumo-rename --start 2 --increment -1 --order auto --rename 1.txt 2.txt",
     "Swaps the names of two files. In the list order each new name is taken by the other file and cannot be "
     "had; in the order auto a swap or a cycle goes through a temporary name, and a chain is renamed from its "
     "free end."},
    {"lumo-rename --mode encoding --from GBK --rename ~/Downloads/unpacked",
     "Turns GBK file names unpacked from an old archive into UTF-8."},
    {"lumo-rename tags --set-v2 artist='The Band' --set-v2 year=1999 song.mp3",
     "Writes the ID3v2 tag of song.mp3 with two fields changed and the others as they were."},
    {"lumo-rename tags --from-name '#1 - #2' --apply *.mp3",
     "Takes artist and title from names such as \"Artist - Title.mp3\" and writes them into the ID3v2 tags; "
     "lumo-rename tags --undo puts the old tags back."},
    {"lumo-rename --mode case --name-case lower --json . | python3 -m json.tool",
     "Shows the new names as JSON, for a script to read."},
};

// Between .EX and .EE lines are not filled, so the command keeps its own line; .RS and .RE indent
// the explanation beneath it.
std::string examplesSection() {
  std::string out = section("EXAMPLES");
  for (const Example& example : examples)
    out += ".PP\n.EX\n" + roffText(example.command) + "\n.EE\n.RS\n" + roffText(example.text) + "\n.RE\n";
  return out;
}

// The filter is a plain function pointer, so a lambda passed here cannot capture anything. It
// narrows the rows of the command further, and entries come out in table order.
std::string optionsOf(Command command, bool (*wanted)(const OptionRow&)) {
  std::string out;
  for (const OptionRow& row : optionTable)
    if (cli::belongsTo(row.command, command) && wanted(row)) out += roffOption(row);
  return out;
}

std::string modesSection() {
  std::string out = section("MODES");
  out += paragraph(
      "--mode chooses how the new names are made. The options of each mode mirror the controls of its page in the "
      "window, and an option left out has its control's initial state; an option of another mode is an error of "
      "use. Numbers are read as the window reads its boxes: an empty value or one that is no number is 0, and a "
      "fraction is dropped.");
  // The word list of --mode sets the order of the subsections; the order of modeTexts has no
  // effect.
  cli::forEachWord(cli::optionWords(Command::naming, "mode"), [&](std::string_view mode) {
    // An alias gets no subsection of its own, since its mode is described under the main word.
    if (cli::isModeAlias(mode)) return;
    out += ".SS " + std::string(mode) + '\n' + paragraph(modeText(mode));
    // A row that serves several modes is printed under each of them. Rows with an empty mode list
    // are left out here because lumoRenamePage prints them under OPTIONS with the opposite test;
    // changing one test without the other would repeat or lose entries.
    for (const OptionRow& row : optionTable)
      if (row.command == Command::naming && !row.modes.empty() && cli::servesMode(row, mode)) out += roffOption(row);
  });
  return out;
}

std::string tagCommandsSection() {
  std::string out = section("TAG COMMANDS");
  out += paragraph(
      "lumo-rename tags shows both tags of MP3 files and the tags of audio files of every other format, writes or "
      "removes them, rewrites their code-page texts as Unicode, or takes them from the files' names, through the "
      "same readers and the same update as the window's tag window.");
  for (const std::string_view text : cli::commandParagraphs(Command::tags)) out += paragraph(text);
  // The test for equality leaves out the rows shared by both commands. Those are set out in full
  // under OPTIONS, so this section only names them in its closing paragraph.
  out += optionsOf(Command::tags, [](const OptionRow& row) { return row.command == Command::tags; });
  std::string shared;
  // The first name goes in without a comma, so two shared rows a and b give "--a, --b".
  for (const OptionRow& row : optionTable)
    if (row.command == Command::both) shared += (shared.empty() ? "--" : ", --") + std::string(row.name);
  out += paragraph("These options of OPTIONS above apply to lumo-rename tags too: " + shared + ".");
  return out;
}

}  // namespace

// Each missing mode is added with a blank before it, so modes x and y give " x y". The build tool
// relies on this when it prints the result directly after "mode(s)", and it stops when the result
// is not empty.
std::string modesWithoutPageText() {
  std::string missing;
  cli::forEachWord(cli::optionWords(Command::naming, "mode"), [&](std::string_view mode) {
    if (!cli::isModeAlias(mode) && modeText(mode).empty()) missing += ' ' + std::string(mode);
  });
  return missing;
}

// The order of the appends is the order of the page. The .TH line must come first, because the man
// macros take the page's title and header from it. The date and version go between double quotes
// unconverted, so neither may contain a double quote.
std::string lumoRenamePage(const PageHeader& header) {
  std::string out = ".TH LUMO\\-RENAME 1 \"" + header.date + "\" \"Lumo renamer " + header.version +
                    "\" \"User Commands\"\n"
                    // Left-aligned and unhyphenated, so that options and escapes stay whole.
                    ".ad l\n.nh\n.nr HY 0\n";
  // Tools that index manual pages read this line as a name, an escaped dash and a description, so
  // it keeps that form on one line. It holds its own escapes and therefore does not go through
  // roffText.
  out += section("NAME") + "lumo\\-rename \\- rename files in batches and edit their MP3 tags, from a terminal\n";
  out += section("SYNOPSIS");
  for (const std::string_view line : cli::synopsisLines(Command::naming)) out += roffSynopsis(line);
  out += section("DESCRIPTION");
  out += paragraph(
      "lumo-rename is the terminal side of Lumo renamer, lumo-renamer(1): the same naming modes, rename pass, undo "
      "and tag commands as the window, for scripts and for people who work in a terminal. It makes the new name of "
      "every file with one naming mode and shows it beside the old one; only --rename renames. A rename never "
      "replaces an existing file, and the last pass can be undone, also after a crash. Its help and messages are "
      "English; the names it makes, the tag texts and the status words it prints (更名成功, 更名失败, 撤消成功, "
      "撤消失败) are the window's.");
  for (const std::string_view text : cli::commandParagraphs(Command::naming)) out += paragraph(text);
  out += paragraph(cli::terminalTextParagraph);
  out += section("OPTIONS");
  // Options without a mode list belong to the command as a whole and are printed here; the others
  // follow in modesSection under their modes.
  out += optionsOf(Command::naming, [](const OptionRow& row) { return row.modes.empty(); });
  out += modesSection();
  out += tagCommandsSection();
  out += section("EXIT STATUS");
  // After .TP the next line is the label and the text behind it the indented body, so each status
  // number needs a line to itself.
  out += ".TP\n0\nEvery file was shown without a conflict, renamed or restored, or every tag was read or written.\n";
  out += ".TP\n1\n" +
         roffText(
             "A new name cannot be taken (without --rename), a rename, an undo or a tag write failed, a "
             "PATH does not exist, or a text lost characters that its code page cannot hold. Also when --rename "
             "is refused because the last pass did not finish: nothing was renamed, and --undo puts that pass back "
             "first.") +
         '\n';
  out += ".TP\n2\n" +
         roffText(
             "An error of use: an unknown option, a missing or wrong value, an option of another mode, "
             "no PATH. Nothing was done.") +
         '\n';
  out += environmentSection();
  out += filesSection();
  out += examplesSection();
  // The font escapes \fB and \fR switch to bold and back to roman. They are written by hand, so
  // this line too is appended without roffText.
  out +=
      section("SEE ALSO") + "\\fBlumo\\-renamer\\fR(1), \\fBiconv\\fR(1) (\\fBiconv \\-l\\fR lists the code pages)\n";
  return out;
}

}  // namespace lumo::docs
