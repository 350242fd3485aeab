// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/date_fields.h"

#include <sys/stat.h>

#include <array>
#include <ctime>

#include "system/work_in_order.h"

namespace lumo {

namespace {

// Fills dates into name texts in two stages, so that a text is parsed once and then expanded for
// many files. parseDatedText cuts it into literals and fields, with fieldAt recognising each
// field; expandDatedText puts the pieces together again, and formatDate writes each date in its
// field's form. The dates come from readFileDates, which needs to be told beforehand which of them
// the fields use, as DatedText::uses can answer.
struct FieldName {
  std::string_view name;
  DateSource source;
};
constexpr std::array<FieldName, 2> fieldNames{{{"taken", DateSource::Taken}, {"mtime", DateSource::Modified}}};

// The field that `text` begins with ("<taken>", "<mtime:yyyy>"), and its length; nothing
// when it begins with none.
std::optional<std::pair<DateField, std::size_t>> fieldAt(std::string_view text) {
  for (const FieldName& field : fieldNames) {
    // The 2 stands for the "<" and the character after the name: "<taken>" has 5 + 2 = 7
    // characters, so text[after], at index 6, is within the text.
    if (text.size() < field.name.size() + 2 || text.substr(1, field.name.size()) != field.name) continue;
    const std::size_t after = 1 + field.name.size();
    if (text[after] == '>') return std::pair(DateField{field.source, std::string(defaultDateForm)}, after + 1);
    if (text[after] != ':') continue;
    const std::size_t close = text.find('>', after);
    // Without a closing ">" this is no field, and parseDatedText keeps the "<" as a literal.
    if (close == std::string_view::npos) continue;
    std::string form(text.substr(after + 1, close - after - 1));
    // "<taken:>" means the same as "<taken>", which keeps the form from ever being empty.
    if (form.empty()) form = defaultDateForm;
    return std::pair(DateField{field.source, std::move(form)}, close + 1);
  }
  return std::nullopt;
}

void appendNumber(std::string& out, int value, bool padded, int width) {
  std::string digits = std::to_string(value);
  if (padded && digits.size() < static_cast<std::size_t>(width))
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  out += digits;
}

LocalDateTime localTimeOf(const struct timespec& time) {
  struct tm local {};
  const time_t seconds = time.tv_sec;
  // A time that cannot be converted gives a date of all zeros.
  if (!localtime_r(&seconds, &local)) return {};
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace

bool DatedText::uses(DateSource source) const {
  for (const DateField& field : fields)
    if (field.source == source) return true;
  return false;
}

DatedText parseDatedText(std::string_view text) {
  DatedText parsed;
  // The first literal is there even for an empty text, and each field adds another after it, so
  // expandDatedText can read literals[i + 1] unchecked.
  parsed.literals.emplace_back();
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] != '<') {
      const std::size_t next = std::min(text.find('<', at), text.size());
      parsed.literals.back().append(text.substr(at, next - at));
      at = next;
      continue;
    }
    if (text.substr(at, 2) == "<<") {
      parsed.literals.back() += '<';
      at += 2;
      continue;
    }
    if (auto field = fieldAt(text.substr(at))) {
      parsed.fields.push_back(std::move(field->first));
      parsed.literals.emplace_back();
      at += field->second;
      continue;
    }
    // Only the "<" itself is passed over, so a field right behind it is still found: "<x<taken>"
    // gives the literal "<x" and then the field.
    parsed.literals.back() += '<';
    ++at;
  }
  return parsed;
}

std::string formatDate(const LocalDateTime& date, std::string_view form) {
  std::string out;
  for (std::size_t at = 0; at < form.size();) {
    const char letter = form[at];
    std::size_t run = 1;
    while (at + run < form.size() && form[at + run] == letter) ++run;
    const auto both = [&](int value) {
      // One or two letters are a number, a longer run is plain text: for May "M" gives "5", "MM"
      // gives "05" and "MMM" stays "MMM".
      if (run > 2) return false;
      appendNumber(out, value, run == 2, 2);
      return true;
    };
    bool done = true;
    switch (letter) {
      case 'y':
        if (run == 4)
          appendNumber(out, date.year, true, 4);
        else if (run == 2)
          appendNumber(out, date.year % 100, true, 2);
        else
          done = false;
        break;
      case 'M': done = both(date.month); break;
      case 'd': done = both(date.day); break;
      case 'H': done = both(date.hour); break;
      case 'm': done = both(date.minute); break;
      case 's': done = both(date.second); break;
      default: done = false;
    }
    if (!done) out.append(form.substr(at, run));
    at += run;
  }
  return out;
}

std::optional<FileDates> readFileDates(const std::string& path, DatesToRead which) {
  struct stat status {};
  // stat fails on a link whose target is gone; lstat then gives the times of the link itself.
  if (::stat(path.c_str(), &status) != 0 && ::lstat(path.c_str(), &status) != 0) return std::nullopt;
  FileDates dates;
  const std::optional<LocalDateTime> taken =
      which.taken && S_ISREG(status.st_mode) ? readDateTaken(path) : std::nullopt;
  // The conversion to local time takes a lock of the C library's, which many threads
  // reading photos would take by turns: it is made only where it is used.
  if (which.modified || !taken) dates.modified = localTimeOf(status.st_mtim);
  // The condition above converts the modification time whenever no date taken was found, even if
  // the caller did not ask for it, so this fallback is never an unset date.
  dates.taken = taken ? *taken : dates.modified;
  return dates;
}

std::vector<std::optional<FileDates>> readFileDates(const std::vector<std::string>& paths, DatesToRead which) {
  std::vector<std::optional<FileDates>> dates(paths.size());
  workInOrder<std::optional<FileDates>>(
      paths.size(), readThreads, [&](std::size_t i) { return readFileDates(paths[i], which); },
      [&](std::size_t i, std::optional<FileDates>&& read) { dates[i] = std::move(read); });
  return dates;
}

std::string expandDatedText(const DatedText& text, const FileDates& dates) {
  std::string out = text.literals.front();
  for (std::size_t i = 0; i < text.fields.size(); ++i) {
    const DateField& field = text.fields[i];
    out += formatDate(field.source == DateSource::Taken ? dates.taken : dates.modified, field.form);
    out += text.literals[i + 1];
  }
  return out;
}

}  // namespace lumo
