// SPDX-License-Identifier: GPL-3.0-or-later
// lumo-renamer(1): the window program, its arguments and its files.

#include "cli/docs/documents.h"
#include "cli/docs/roff.h"

namespace lumo::docs {

// Builds the roff source of the window program's manual page in one string, section by section.
// Running prose goes through roffText, which escapes it and sets long options in bold; headings,
// requests and font changes are added raw, so their hyphens are escaped by hand. The date and
// version go into .TH as they are given and must hold no double quote, which would end the
// argument.
std::string lumoRenamerPage(const PageHeader& header) {
  std::string out = ".TH LUMO\\-RENAMER 1 \"" + header.date + "\" \"Lumo renamer " + header.version +
                    "\" \"User Commands\"\n"
                    // Left-aligned and unhyphenated, so that options and escapes stay whole.
                    ".ad l\n.nh\n.nr HY 0\n";
  out += ".SH NAME\nlumo\\-renamer \\- batch file renamer with MP3 tag support (Lumo批量更名器)\n";
  out += ".SH SYNOPSIS\n" + roffSynopsis("lumo-renamer [PATH...]");
  // The adjacent literals are joined with nothing between them, so each one that goes on ends in a
  // space.
  out += ".SH DESCRIPTION\n.PP\n" +
         roffText(
             "lumo-renamer is the window of Lumo renamer (Lumo批量更名器). Gather files into a list, from the open "
             "dialog, a whole folder or a drop from the file manager; pick one of six naming modes (numbering, "
             "replacing or deleting a text, inserting a text, changing the letter case, names from ID3 tags, names "
             "from an old code page such as GBK or Big5); and see the new names beside the old ones before anything "
             "moves. The rename pass never replaces an existing file, and the last pass can be undone. When the "
             "window starts and finds a pass that a crash cut short, it offers to undo it.") +
         "\n.PP\n" +
         roffText(
             "A tag window shows the ID3v1 and the ID3v2 tag of an MP3 file side by side and edits, copies, writes "
             "or removes them. Names and tag texts from old Windows machines are read in the code page chosen "
             "under 选项 → 高级设置 (GBK unless chosen otherwise). The interface is Chinese. lumo-rename(1) does "
             "the same from a terminal.") +
         '\n';
  // .TP takes the line after it as the tag and what follows as the indented body, hence the line
  // break after PATH. The .PP further down ends that indent. Qt's options begin with a single
  // hyphen, so roffText escapes them but leaves them roman.
  out += ".SH OPTIONS\n.TP\n\\fIPATH\\fR\n" +
         roffText(
             "A file or a folder to add to the list, as a drop of the same paths on the window adds them: the files "
             "first, then the files of the folders, in natural name order. A relative PATH is taken from the working "
             "directory; the name's bytes are kept as they are, also when they are not UTF-8. The launcher of the "
             "desktop passes the files chosen in the file manager so.") +
         '\n' + ".PP\n" +
         roffText(
             "Qt's own options, such as -platform NAME, -style NAME or -reverse, are taken out before the paths "
             "(see the documentation of QApplication).") +
         '\n';
  out += environmentSection();
  out += filesSection();
  out += ".SH SEE ALSO\n\\fBlumo\\-rename\\fR(1)\n";
  return out;
}

}  // namespace lumo::docs
