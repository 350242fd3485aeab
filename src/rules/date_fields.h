// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "photo/date_taken.h"

namespace lumo {

// Dates in the texts of page "常规" (the prefix, base name and suffix of the main name):
//
//   <taken>          the date the photo was taken (EXIF DateTimeOriginal), or the file's
//                    modification time when it has none, as yyyyMMdd_HHmmss
//   <mtime>          the file's modification time (local time), as yyyyMMdd_HHmmss
//   <taken:FORM>     the same in a form of one's own, <mtime:FORM> too: yyyy the year,
//                    yy its last two digits, MM the month, dd the day, HH the hour (0-23),
//                    mm the minute, ss the second, each with a leading zero; M, d, H, m
//                    and s without one. Every other character of the form stands as it is.
//   <<               a "<" itself: "<<taken>" is the text "<taken>"
//
// A "<" that begins none of these stands as it is.

enum class DateSource { Taken, Modified };

struct DateField {
  DateSource source = DateSource::Taken;
  std::string form;  // never empty
};

inline constexpr std::string_view defaultDateForm = "yyyyMMdd_HHmmss";

// A text split into literal runs and date fields: literals[0], fields[0], literals[1], ...,
// one literal more than there are fields.
struct DatedText {
  std::vector<std::string> literals;
  std::vector<DateField> fields;

  bool hasFields() const { return !fields.empty(); }
  bool uses(DateSource source) const;
};

DatedText parseDatedText(std::string_view text);

// The date in the form ("yyyyMMdd" gives "20230514").
std::string formatDate(const LocalDateTime& date, std::string_view form);

// The dates of one file, as the fields name them; nothing when the file cannot be looked at.
struct FileDates {
  LocalDateTime modified;
  LocalDateTime taken;  // the modification time when the file holds no date taken
};

// Which dates a caller uses: the date taken (EXIF, else the modification time), the
// modification time itself, or both.
struct DatesToRead {
  bool taken = false;
  bool modified = false;
};

// Looks at the file (a link: at what it points to, else at the link itself) and reads the
// dates `which` names; the others are left zero.
std::optional<FileDates> readFileDates(const std::string& path, DatesToRead which);

// The dates of the files, one for each path, read as readFileDates reads them, several
// at a time (workInOrder).
std::vector<std::optional<FileDates>> readFileDates(const std::vector<std::string>& paths, DatesToRead which);

// The text with its fields filled in from the dates.
std::string expandDatedText(const DatedText& text, const FileDates& dates);

}  // namespace lumo
