// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The options of lumo-rename, one row each. The parsers, --help, the manual page and the
// shell completions are all made from this table, so that none of them can name an option
// the others lack. Adding an option is adding its row (and reading its value where it is
// used); the checks at the end of this file hold the table together. Plain C++, without Qt:
// the program that writes the manual page and the completions at build time includes it too.

#include <cstddef>
#include <string_view>

namespace lumo::cli {

// The command line an option belongs to: "lumo-rename …" (the naming modes, the rename
// pass and its undo) or "lumo-rename tags …", or both.
enum class Command : unsigned char { naming = 1, tags = 2, both = 3 };

constexpr bool belongsTo(Command option, Command command) {
  return (static_cast<unsigned>(option) & static_cast<unsigned>(command)) != 0;
}

// What an option's argument is, which is what a completion offers after the option.
enum class ArgumentKind : unsigned char {
  text,      // any text, or a number: `words`, when given, are suggestions
  word,      // one of `words`, and nothing else: the parser refuses any other
  codePage,  // a code page iconv knows: `words` are the usual ones
  file,
  directory,
};

struct OptionRow {
  Command command = Command::naming;
  std::string_view name = {};      // the long name, without its dashes
  char shortName = 0;              // a one-letter name (-h), or none
  std::string_view argument = {};  // the argument as the help spells it ("N", "list|auto"); empty: a switch
  ArgumentKind kind = ArgumentKind::text;
  std::string_view words = {};  // words separated by single spaces (see ArgumentKind)
  std::string_view modes = {};  // the words of --mode that the option serves; empty: every mode
  bool repeatable = false;      // each use counts (--char-map), rather than the last one
  std::string_view help = {};   // sentences
};

// In the order --help lists them.
inline constexpr OptionRow optionTable[] = {
    {.command = Command::both, .name = "help", .shortName = 'h', .help = "Show this help."},
    {.name = "version", .help = "Show the version."},
    {.name = "mode",
     .argument = "MODE",
     .kind = ArgumentKind::word,
     .words = "general replace insert case mp3 tags encoding",
     .help = "Naming mode: general (default), replace, insert, case, mp3 (also spelled tags: names from the tags "
             "of audio files of every format) or encoding."},
    {.name = "scheme",
     .argument = "NAME",
     .help = "The options of a scheme saved in the window (of its mode, or of --mode when two modes have one of the "
             "name); the mode options given beside it change them."},
    {.name = "rename", .help = "Rename the files (without it: only show the new names)."},
    {.name = "order",
     .argument = "list|auto",
     .kind = ArgumentKind::word,
     .words = "list auto",
     .help = "Order of the renames: list (default), each file at its turn; auto, chains ordered so that each "
             "target is free at its turn, and swaps and cycles through a temporary name."},
    {.name = "undo", .help = "Put back the last rename pass."},
    {.name = "recursive",
     .help = "A directory PATH gives the files of its subfolders too, depth first (links to folders are not "
             "followed)."},
    {.name = "folders",
     .help = "A directory PATH is an entry itself, renamed as a whole (a folder has no extension); with "
             "--recursive so is every folder below it, and their files come too."},
    {.name = "sort",
     .argument = "KEY",
     .kind = ArgumentKind::word,
     .words = "name mtime size taken track",
     .help = "Sort the entries before the mode runs: by name (natural order), mtime, size, taken (the date a photo "
             "was taken, else mtime) or track (#4 of the tags); stable, entries without a value last."},
    {.name = "reverse", .help = "With --sort: descending."},
    {.command = Command::both, .name = "json", .help = "Print JSON instead of lines."},

    // The naming modes' own options: each mirrors a control of the mode's page.
    {.name = "apply-to",
     .argument = "PART",
     .kind = ArgumentKind::word,
     .words = "name ext both",
     .modes = "general replace",
     .help = "The part of a name worked on: name (default), ext or both."},
    {.name = "prefix",
     .argument = "TEXT",
     .modes = "general",
     .help = "Text before the base name; it may hold dates (<taken>, <mtime>)."},
    {.name = "base",
     .argument = "TEXT",
     .modes = "general",
     .help = "The base name that replaces the main name; it may hold dates."},
    {.name = "digits", .argument = "N", .modes = "general", .help = "Width the counter is padded to with zeros (1)."},
    {.name = "suffix", .argument = "TEXT", .modes = "general", .help = "Text after the counter; it may hold dates."},
    {.name = "ext-prefix", .argument = "TEXT", .modes = "general", .help = "Text after the dot of the new extension."},
    {.name = "new-ext", .argument = "TEXT", .modes = "general", .help = "Base text of the new extension."},
    {.name = "ext-digits",
     .argument = "N",
     .modes = "general",
     .help = "Number the extension, padded to N digits (left out: no counter)."},
    {.name = "ext-suffix", .argument = "TEXT", .modes = "general", .help = "Text last in the new extension."},
    {.name = "start", .argument = "N", .modes = "general", .help = "Counter of the first file (0)."},
    {.name = "increment", .argument = "N", .modes = "general", .help = "Step of the counter (1)."},
    {.name = "find", .argument = "TEXT", .modes = "replace", .help = "Text searched for."},
    {.name = "replace-with",
     .argument = "TEXT",
     .modes = "replace",
     .help = "Text put in its place (left out or empty: delete)."},
    {.name = "case-sensitive", .modes = "replace", .help = "Letters must match in case."},
    {.name = "regex",
     .modes = "replace",
     .help = "--find is a regular expression (Perl's syntax, over Unicode characters); --replace-with may name its "
             "groups $0 to $9, and $$ is a dollar sign."},
    {.name = "name-text", .argument = "TEXT", .modes = "insert", .help = "Text inserted into the main name."},
    {.name = "name-at",
     .argument = "N|end",
     .words = "end",
     .modes = "insert",
     .help = "1-based position in the main name, or end (1)."},
    {.name = "ext-text", .argument = "TEXT", .modes = "insert", .help = "Text inserted into the extension."},
    {.name = "ext-at",
     .argument = "N|end",
     .words = "end",
     .modes = "insert",
     .help = "1-based position after the extension's dot, or end (1)."},
    {.name = "name-case",
     .argument = "RULE",
     .kind = ArgumentKind::word,
     .words = "upper lower first-upper first-lower keep title",
     .modes = "case",
     .help = "The case of the main name: upper (default), lower, first-upper, first-lower, keep (left as it is) or "
             "title (each word's first letter upper case, the rest lower case)."},
    {.name = "ext-case",
     .argument = "RULE",
     .kind = ArgumentKind::word,
     .words = "upper lower first-upper first-lower keep title",
     .modes = "case",
     .help = "The case of the extension: upper (default), lower, first-upper, first-lower, keep or title."},
    {.name = "pattern",
     .argument = "PATTERN",
     .modes = "mp3",
     .help =
         "The new name; #1 artist, #2 title, #3 album, #4 track, #5 year, #6 genre (\".mp3\" follows for an "
         "MP3 file; a file of another format keeps its extension). Text in [ ] appears only when every field in "
         "it has a text; \\[ and \\] are brackets themselves. A \"/\" of the pattern itself makes folders (one in a "
         "tag's text becomes \"_\"): \"#1/#3/#2\" moves each file into ARTIST/ALBUM/ below its folder, a folder "
         "whose tag is empty left out."},
    {.name = "track-digits",
     .argument = "N",
     .modes = "mp3",
     .help = "Pad the track number to N digits with zeros (0, the default: as stored)."},
    {.name = "into",
     .argument = "DIR",
     .kind = ArgumentKind::directory,
     .modes = "mp3",
     .help = "The folders a \"/\" of the pattern makes go below DIR (which need not exist yet), and without one "
             "the files move into DIR; without it, below each file's own folder."},
    {.name = "prefer",
     .argument = "VERSION",
     .kind = ArgumentKind::word,
     .words = "v1 v2",
     .modes = "mp3",
     .help = "The tag read first, v1 or v2 (default); the other is the fallback."},
    {.name = "char-map",
     .argument = "FROM=TO",
     .modes = "mp3",
     .repeatable = true,
     .help = "Replace FROM in tag texts by TO (may be empty); repeatable, the pairs given replace the default map, "
             "which turns \"/\" and \"\\\" into \"_\". \\u{HEX} spells a character."},
    {.name = "fat-safe",
     .modes = "mp3",
     .help = "Also replace what Windows and FAT sticks refuse: < > : \" | ? * become \"_\", trailing dots and "
             "spaces go, CON, NUL and the other device names get \"_\"."},
    {.name = "from",
     .argument = "NAME",
     .kind = ArgumentKind::codePage,
     .words = "GBK GB18030 BIG5 SHIFT_JIS EUC-KR WINDOWS-1250 WINDOWS-1251 WINDOWS-1252",
     .modes = "encoding",
     .help = "The code page of the names that are not UTF-8, which get their UTF-8 form (that of --code-page when "
             "left out)."},

    // The commands of "lumo-rename tags".
    {.command = Command::tags,
     .name = "set",
     .argument = "FIELD=TEXT",
     .repeatable = true,
     .help = "Write the file's own tag (an MP3 file's ID3v2 tag, a FLAC file's Vorbis comment, ...), with FIELD "
             "set to TEXT."},
    {.command = Command::tags,
     .name = "set-v1",
     .argument = "FIELD=TEXT",
     .repeatable = true,
     .help = "Write the ID3v1 tag, with FIELD set to TEXT."},
    {.command = Command::tags,
     .name = "set-v2",
     .argument = "FIELD=TEXT",
     .repeatable = true,
     .help = "Write the ID3v2 tag, with FIELD set to TEXT."},
    {.command = Command::tags, .name = "remove-v1", .help = "Remove the ID3v1 tag."},
    {.command = Command::tags, .name = "remove-v2", .help = "Remove the ID3v2 tag."},
    {.command = Command::tags,
     .name = "to-unicode",
     .help = "Show each ID3v2 text stored in the code page, its bytes, the code page it is read in and the UTF-16 "
             "text it becomes; with --apply, rewrite them so, for --undo to put back."},
    {.command = Command::tags,
     .name = "in-place",
     .help = "Rewrite each file's own bytes, also where a tag grows, so that it keeps its inode."},
    {.command = Command::tags, .name = "recover", .help = "Settle a tag write that was cut short."},
    {.command = Command::tags,
     .name = "from-name",
     .argument = "PATTERN",
     .help = "Show the tags each file's name gives under PATTERN."},
    {.command = Command::tags,
     .name = "write",
     .argument = "v1|v2|both",
     .kind = ArgumentKind::word,
     .words = "v1 v2 both",
     .help = "The tags --from-name writes in MP3 files (v2); other formats get their own tag."},
    {.command = Command::tags, .name = "apply", .help = "Write what --from-name or --to-unicode shows."},
    {.command = Command::tags, .name = "undo", .help = "Put back the last tag write."},

    // The window's 高级设置, for the naming modes and for "tags".
    {.command = Command::both,
     .name = "code-page",
     .argument = "NAME",
     .kind = ArgumentKind::codePage,
     .words = "auto GBK GB18030 BIG5 SHIFT_JIS EUC-KR WINDOWS-1250 WINDOWS-1251 WINDOWS-1252 UTF-8",
     .help = "Code page of ID3v1 texts, of ID3v2 texts under encoding 0 and of file names that are not UTF-8: auto "
             "(default: each text read as GBK or WINDOWS-1252, whichever it is), GBK, GB18030, BIG5, SHIFT_JIS, "
             "EUC-KR, WINDOWS-1250, WINDOWS-1251, WINDOWS-1252, UTF-8 or any other name iconv knows."},
    {.command = Command::both,
     .name = "no-detect-utf8",
     .help = "Read such texts in the code page even when they are valid UTF-8 (without it, UTF-8 with a character "
             "beyond ASCII reads as UTF-8)."},
    {.command = Command::both,
     .name = "v2-encoding",
     .argument = "FORM",
     .kind = ArgumentKind::word,
     .words = "unicode legacy",
     .help = "How tags writes ID3v2 texts that are not ASCII: unicode (UTF-16, the default, read by every program) or "
             "legacy (the code page under encoding 0, for old players)."},
    {.name = "keep-name-code-page",
     .help = "Write the new name of a file whose name is in the code page in that code page (without it, new names "
             "are UTF-8)."},
};

// The words of an option of `command` (see ArgumentKind); none for an unknown option.
constexpr std::string_view optionWords(Command command, std::string_view name) {
  for (const OptionRow& row : optionTable)
    if (belongsTo(row.command, command) && row.name == name) return row.words;
  return {};
}

// Calls `use` with each word of a space-separated list, in order.
template <typename Use>
constexpr void forEachWord(std::string_view words, Use use) {
  while (!words.empty()) {
    const std::size_t space = words.find(' ');
    use(words.substr(0, space));
    if (space == std::string_view::npos) break;
    words.remove_prefix(space + 1);
  }
}

// True when `word` is one of the words of a space-separated list.
constexpr bool containsWord(std::string_view words, std::string_view word) {
  bool found = false;
  forEachWord(words, [&](std::string_view each) { found = found || each == word; });
  return found;
}

// The mode a word of --mode names: "tags" is the mp3 mode's other name, since it names the
// files of every audio format, not MP3 files alone. The listings of the modes skip it.
constexpr std::string_view canonicalMode(std::string_view mode) { return mode == "tags" ? "mp3" : mode; }
constexpr bool isModeAlias(std::string_view mode) { return canonicalMode(mode) != mode; }

// True when an option of the naming command serves `mode`.
constexpr bool servesMode(const OptionRow& row, std::string_view mode) {
  return row.modes.empty() || containsWord(row.modes, canonicalMode(mode));
}

namespace detail {

constexpr bool isOptionName(std::string_view name) {
  if (name.size() < 2 || name.front() == '-' || name.back() == '-') return false;
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

// Word lists are single words between single spaces, which the completions rely on.
constexpr bool isWordList(std::string_view words) {
  if (words.empty()) return true;
  if (words.front() == ' ' || words.back() == ' ' || words.find("  ") != std::string_view::npos) return false;
  for (const char c : words)
    if (c == '\'' || c == '"' || c == '\\' || c == '$' || c == '`') return false;
  return true;
}

constexpr bool rowsAreWellFormed() {
  for (const OptionRow& row : optionTable) {
    if (!isOptionName(row.name) || row.help.empty() || !isWordList(row.words) || !isWordList(row.modes)) return false;
    const bool isSwitch = row.argument.empty();
    if (isSwitch && (row.kind != ArgumentKind::text || !row.words.empty() || row.repeatable)) return false;
    if (row.kind == ArgumentKind::word && row.words.empty()) return false;
    if (!row.modes.empty() && row.command != Command::naming) return false;
  }
  return true;
}

// The help (or the argument, as "list|auto") of an option that takes words names each of
// them, so that --help and the manual page tell every word the parser takes.
constexpr bool wordsAreExplained() {
  bool explained = true;
  for (const OptionRow& row : optionTable)
    if (row.kind == ArgumentKind::word)
      forEachWord(row.words, [&](std::string_view word) {
        explained = explained && (row.help.find(word) != std::string_view::npos ||
                                  row.argument.find(word) != std::string_view::npos);
      });
  return explained;
}

constexpr bool namesAreUnique() {
  for (std::size_t i = 0; i < std::size(optionTable); ++i)
    for (std::size_t j = i + 1; j < std::size(optionTable); ++j) {
      const OptionRow& a = optionTable[i];
      const OptionRow& b = optionTable[j];
      const bool shared = (static_cast<unsigned>(a.command) & static_cast<unsigned>(b.command)) != 0;
      if (shared && (a.name == b.name || (a.shortName != 0 && a.shortName == b.shortName))) return false;
    }
  return true;
}

constexpr bool modesAreModes() {
  const std::string_view modeWords = optionWords(Command::naming, "mode");
  bool known = true;
  for (const OptionRow& row : optionTable)
    forEachWord(row.modes, [&](std::string_view mode) { known = known && containsWord(modeWords, mode); });
  return known;
}

}  // namespace detail

static_assert(detail::rowsAreWellFormed(),
              "each option has a lower-case name and a help; a switch takes no words; a word option has words; "
              "only options of the naming command serve modes");
static_assert(detail::wordsAreExplained(), "the help of an option that takes words names each word");
static_assert(detail::namesAreUnique(), "an option name is taken once by each command");
static_assert(detail::modesAreModes(), "an option serves only modes that --mode names");

}  // namespace lumo::cli
