// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/rename_record_format.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "files/rename_file.h"
#include "system/fnv_hash.h"

namespace lumo {

namespace {

// Writes a rename pass as lines of tab-separated text and reads such text back into entries. On
// the way out, each append function notes where its line starts, adds the body and lets closeLine
// put the checksum of just that part behind it, so one string can gather many lines. On the way
// in, parseRenameRecord takes the header first, since its count sizes the entries, and then passes
// each line through soundBody and fields to the reader for its first letter. The readers share one
// RenameRecordContents, and an entry must have its plan line before a move, taken or outcome line
// can refer to it.
constexpr std::string_view magic = "lumo-renamer rename record 2";
constexpr char hexDigits[] = "0123456789abcdef";

// Tab and line break are control bytes, so an escaped name can split neither a field nor a line:
// "a<tab>b" becomes "a%09b" and "5%" becomes "5%25".
void appendEscaped(std::string& out, std::string_view bytes) {
  for (const char c : bytes) {
    // Where char is signed, a byte from 0x80 up would be negative and pass the test for < 0x20; as
    // unsigned char it goes out unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || byte == '%') {
      out += '%';
      out += "0123456789ABCDEF"[byte >> 4];
      out += "0123456789ABCDEF"[byte & 0xF];
    } else {
      out += c;
    }
  }
}

// The width is fixed, with leading zeros: 0x2f gives "000000000000002f". soundBody relies on this
// when it asks for a checksum of exactly 16 characters.
void appendHex(std::string& out, std::uint64_t value) {
  char text[16];
  for (int i = 15; i >= 0; --i, value >>= 4) text[i] = hexDigits[value & 0xF];
  out.append(text, sizeof text);
}

std::string hex(std::uint64_t value) {
  std::string text;
  appendHex(text, value);
  return text;
}

void appendNumber(std::string& out, std::uint64_t value) {
  // The largest 64-bit value, 18446744073709551615, has 20 digits, so to_chars cannot run out of
  // room.
  char text[20];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  out.append(text, end);
}

// The checksum of what `out` holds from `start` on, and the line's end.
void closeLine(std::string& out, std::size_t start) {
  // The sum is taken before the tab goes in, so it covers the body alone, the same text that
  // soundBody hashes after cutting at the last tab.
  const std::uint64_t sum = fnvHashOf(std::string_view(out).substr(start));
  out += '\t';
  appendHex(out, sum);
  out += '\n';
}

void appendPlanBody(std::string& out, const PlanLine& line) {
  out += "P\t";
  appendNumber(out, line.index);
  out += '\t';
  appendNumber(out, line.device);
  out += '\t';
  appendNumber(out, line.inode);
  // An unknown origin leaves out the whole field, not an empty one, so the body has seven fields
  // without it and eight with it; readPlanLine tells the two forms apart by that count.
  if (line.origin.known()) {
    out += '\t';
    bool first = true;
    // A birth of -1, a size of 120 and an mtime of 5 are written as "-,120,5"; originOf reads the
    // numbers back in this same order.
    for (const std::int64_t value : {line.origin.birth, line.origin.size, line.origin.mtime}) {
      if (!std::exchange(first, false)) out += ',';
      if (value < 0)
        out += '-';
      else
        appendNumber(out, static_cast<std::uint64_t>(value));
    }
  }
  out += '\t';
  appendEscaped(out, line.directory);
  out += '\t';
  appendEscaped(out, line.oldName);
  out += '\t';
  appendEscaped(out, line.newName);
}

// Undoes appendEscaped, and gives nothing when a "%" is not followed by two hex digits, so a
// malformed field makes its line unsound instead of yielding a wrong name.
std::optional<std::string> unescaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    unsigned value = 0;
    // Both digits must lie inside the text: in "a%4" the "%" is at 1, and 1 + 2 reaches the size
    // 3, so it is refused.
    if (i + 2 >= text.size()) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
    // from_chars also stops happily after one digit, as in "%4g"; the check of the end pointer
    // turns that away.
    if (error != std::errc() || end != text.data() + i + 3) return std::nullopt;
    out += static_cast<char>(value);
    i += 2;
  }
  return out;
}

// Empty fields are kept and there is at least one part, even for an empty line. The parts are
// views into `line`, so they must not outlive the bytes of the record.
std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
    parts.push_back(line.substr(start, tab - start));
  parts.push_back(line.substr(start));
  return parts;
}

template <typename Number>
std::optional<Number> number(std::string_view text, int base = 10) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // The whole text has to be the number: "12x", an empty field and a value too large for the type
  // all give nothing.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The text of a line without its checksum, when the checksum holds.
std::optional<std::string_view> soundBody(std::string_view line) {
  // The last tab is the one before the checksum, because the checksum holds no tab while the body
  // may hold several.
  const std::size_t tab = line.rfind('\t');
  if (tab == std::string_view::npos || line.size() - tab - 1 != 16) return std::nullopt;
  const std::string_view body = line.substr(0, tab);
  if (line.substr(tab + 1) != hex(fnvHashOf(body))) return std::nullopt;
  return body;
}

// The origin field of a plan line: three numbers or "-", of which one at least is known.
std::optional<FileOrigin> originOf(std::string_view text) {
  std::int64_t values[3];
  for (std::int64_t& value : values) {
    // The first two numbers end at a comma and the third takes the rest, so a fourth number leaves
    // a comma in the last part and fails to parse.
    const std::size_t comma = &value == &values[2] ? text.size() : text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::string_view part = text.substr(0, comma);
    text.remove_prefix(std::min(text.size(), comma + 1));
    if (part == "-") {
      value = -1;
    } else if (const auto read = number<std::int64_t>(part); read && *read >= 0) {
      value = *read;
    } else {
      return std::nullopt;
    }
  }
  const FileOrigin origin{values[0], values[1], values[2]};
  if (!origin.known()) return std::nullopt;
  return origin;
}

// A plan line whose fields all make sense: the directory absolute, the old name one
// name inside it. (A new name may be anything the naming mode gave, even no name.)
bool readPlanLine(const std::vector<std::string_view>& parts, RenameRecordContents& contents) {
  if (parts.size() != 7 && parts.size() != 8) return false;
  const std::size_t names = parts.size() - 3;  // the directory's field
  const auto index = number<std::size_t>(parts[1]);
  const auto device = number<std::uint64_t>(parts[2]);
  const auto inode = number<std::uint64_t>(parts[3]);
  // Without the field the origin is present but unknown, which passes the check below; only a
  // field that is there and malformed refuses the line.
  const auto origin = parts.size() == 8 ? originOf(parts[4]) : FileOrigin{};
  auto directory = unescaped(parts[names]);
  auto oldName = unescaped(parts[names + 1]);
  auto newName = unescaped(parts[names + 2]);
  if (!index || !device || !inode || !origin || !directory || !oldName || !newName) return false;
  // A second plan line for the same index is refused, so the first sound one stands.
  if (*index >= contents.entries.size() || contents.entries[*index].planned) return false;
  if (!directory->starts_with('/') || !directory->ends_with('/') || !isPlainFileName(*oldName)) return false;
  // The entry is touched only after every check has passed, so a refused line leaves no
  // half-filled entry behind.
  RecordedRename& entry = contents.entries[*index];
  entry.planned = true;
  entry.directory = std::move(*directory);
  entry.oldName = std::move(*oldName);
  entry.newName = std::move(*newName);
  entry.device = *device;
  entry.inode = *inode;
  entry.origin = *origin;
  return true;
}

// A move line of an entry whose plan line came before it, into an absolute directory.
bool readMoveLine(const std::vector<std::string_view>& parts, RenameRecordContents& contents) {
  if (parts.size() != 3) return false;
  const auto index = number<std::size_t>(parts[1]);
  auto directory = unescaped(parts[2]);
  if (!index || !directory || *index >= contents.entries.size() || !contents.entries[*index].planned) return false;
  if (!directory->starts_with('/') || !directory->ends_with('/')) return false;
  contents.entries[*index].newDirectory = std::move(*directory);
  return true;
}

// The folders keep the order of their lines. The root is refused, as no pass can have made it.
bool readFolderLine(const std::vector<std::string_view>& parts, RenameRecordContents& contents) {
  auto folder = parts.size() == 2 ? unescaped(parts[1]) : std::nullopt;
  if (!folder || !folder->starts_with('/') || !folder->ends_with('/') || *folder == "/") return false;
  contents.newFolders.push_back(std::move(*folder));
  return true;
}

// Called for "R" and "F" alone, so whatever is not "R" means failed. When an entry has several
// outcome lines, the last one counts.
bool readOutcomeLine(const std::vector<std::string_view>& parts, RenameRecordContents& contents) {
  const auto index = parts.size() == 2 ? number<std::size_t>(parts[1]) : std::nullopt;
  if (!index || *index >= contents.entries.size() || !contents.entries[*index].planned) return false;
  contents.entries[*index].outcome = parts[0] == "R" ? RecordedOutcome::Renamed : RecordedOutcome::Failed;
  return true;
}

bool readTakenLine(const std::vector<std::string_view>& parts, RenameRecordContents& contents) {
  const auto index = parts.size() == 2 ? number<std::size_t>(parts[1]) : std::nullopt;
  if (!index || *index >= contents.entries.size() || !contents.entries[*index].planned) return false;
  contents.entries[*index].newNameWasTaken = true;
  return true;
}

}  // namespace

std::string temporaryPrefix(std::uint64_t passId) { return ".lumo-rename-" + hex(passId) + "-"; }

// `body` is taken as it is: names in it must be escaped already, and a raw line break would split
// the line.
void appendRecordLine(std::string& out, std::string_view body) {
  const std::size_t start = out.size();
  out.append(body);
  closeLine(out, start);
}

// The pass id is in hex and the count in decimal, and parseRenameRecord reads them in those bases.
std::string recordHeaderBody(std::uint64_t passId, RenameOrder order, std::size_t entryCount) {
  return std::string(magic) + "\t" + hex(passId) + "\t" + (order == RenameOrder::Auto ? "auto" : "list") + "\t" +
         std::to_string(entryCount);
}

// Gives the body without checksum or line break; passed through appendRecordLine, it yields the
// same bytes as appendPlanLine.
std::string planLineBody(std::size_t index, const RecordedRename& entry) {
  std::string body;
  appendPlanBody(body, {index, entry.device, entry.inode, entry.directory, entry.oldName, entry.newName, entry.origin});
  return body;
}

std::string outcomeLineBody(std::size_t index, bool renamed) {
  return (renamed ? "R\t" : "F\t") + std::to_string(index);
}

void appendPlanLine(std::string& out, const PlanLine& line) {
  const std::size_t start = out.size();
  appendPlanBody(out, line);
  closeLine(out, start);
}

void appendTakenLine(std::string& out, std::size_t index) {
  const std::size_t start = out.size();
  out += "T\t";
  appendNumber(out, index);
  closeLine(out, start);
}

void appendMoveLine(std::string& out, std::size_t index, std::string_view directory) {
  const std::size_t start = out.size();
  out += "M\t";
  appendNumber(out, index);
  out += '\t';
  appendEscaped(out, directory);
  closeLine(out, start);
}

void appendFolderLine(std::string& out, std::string_view folder) {
  const std::size_t start = out.size();
  out += "D\t";
  appendEscaped(out, folder);
  closeLine(out, start);
}

void appendOutcomeLine(std::string& out, std::size_t index, bool renamed) {
  const std::size_t start = out.size();
  out += renamed ? "R\t" : "F\t";
  appendNumber(out, index);
  closeLine(out, start);
}

// The tail may start in the middle of a line. A sound end line takes 19 bytes: "E", a tab, 16
// digits and the line break. A shorter piece fails in soundBody, and the empty result never equals
// the mark.
bool endsWithEndLine(std::string_view tail) {
  if (!tail.ends_with('\n')) return false;
  tail.remove_suffix(1);
  const std::size_t start = tail.rfind('\n');
  const std::string_view line = start == std::string_view::npos ? tail : tail.substr(start + 1);
  return soundBody(line) == endLineBody;
}

RenameRecordContents parseRenameRecord(std::string_view bytes) {
  RenameRecordContents contents;
  // Set first, so that each early return below, up to a header that makes sense, reports a damaged
  // record.
  contents.status = RenameRecordContents::Status::Damaged;
  std::size_t lineCount = 0;
  // Counts only lines that are complete, the header among them; an unterminated last line is not
  // counted, just as nextLine does not return it.
  for (const char c : bytes) lineCount += c == '\n' ? 1 : 0;

  std::size_t lineNumber = 0;
  const auto nextLine = [&]() -> std::optional<std::string_view> {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // no line, or one cut short
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    ++lineNumber;
    return line;
  };

  const auto header = nextLine();
  const auto headerBody = header ? soundBody(*header) : std::nullopt;
  if (!headerBody) return contents;
  const std::vector<std::string_view> headerParts = fields(*headerBody);
  if (headerParts.size() != 4 || headerParts[0] != magic) return contents;
  const auto passId = number<std::uint64_t>(headerParts[1], 16);
  const auto count = number<std::size_t>(headerParts[3]);
  if (!passId || !count || (headerParts[2] != "list" && headerParts[2] != "auto")) return contents;
  // Each entry takes a line of its own, and all of them are on the disk before the first
  // file is renamed: a sound header that counts more than the record holds heads a record
  // cut (or damaged) since. The entries it still holds are read, and the cut is damage.
  const bool cut = *count >= lineCount;
  if (cut && lineCount < 2) return contents;  // not one entry left
  contents.passId = *passId;
  contents.order = headerParts[2] == "auto" ? RenameOrder::Auto : RenameOrder::List;
  // A header that counts 5 above 3 further lines gives 3 entries, so a wrong count cannot ask for
  // more memory than the record's own lines justify. A line with index 3 or more is then damaged.
  // Entries whose plan line is not found keep planned == false.
  contents.entries.resize(cut ? lineCount - 1 : *count);
  contents.status = RenameRecordContents::Status::Read;

  while (const auto line = nextLine()) {
    const auto body = soundBody(*line);
    // A line with a bad checksum gets no parts, matches no branch and ends up among the damaged
    // lines, as does one with an unknown first letter.
    const std::vector<std::string_view> parts = body ? fields(*body) : std::vector<std::string_view>{};
    bool sound = false;
    if (!parts.empty() && parts[0] == "P") {
      sound = readPlanLine(parts, contents);
    } else if (!parts.empty() && parts[0] == "M") {
      sound = readMoveLine(parts, contents);
    } else if (!parts.empty() && parts[0] == "D") {
      sound = readFolderLine(parts, contents);
    } else if (!parts.empty() && (parts[0] == "R" || parts[0] == "F")) {
      sound = readOutcomeLine(parts, contents);
    } else if (!parts.empty() && parts[0] == "T") {
      sound = readTakenLine(parts, contents);
    } else if (parts.size() == 1 && (parts[0] == endLineBody || parts[0] == undoLineBody)) {
      // The last mark decides `finished`, while `undoBegun` stays set once seen: "E" then "U"
      // gives false and true, and a further "E" gives true and true.
      contents.finished = parts[0] == endLineBody;
      contents.undoBegun = contents.undoBegun || parts[0] == undoLineBody;
      sound = true;
    }
    if (!sound) contents.damagedLines.push_back(lineNumber);
  }
  if (cut) contents.damagedLines.push_back(lineNumber + 1);
  return contents;
}

}  // namespace lumo
