// SPDX-License-Identifier: GPL-3.0-or-later
#include "photo/date_taken.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>

#include "system/file_io.h"
#include "system/unique_fd.h"

// exiv2 0.27 hands out its images as std::auto_ptr, which C++17 deprecates; the warning is
// the library's, not ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

namespace lumo {

namespace {

// exiv2 keeps its settings process-wide. Its log would print a warning on standard error
// for every odd file of a library; a missing date is an answer here, not a fault. The XMP
// toolkit must be set up once before two threads read images.
void prepareExiv2() {
  static std::once_flag prepared;
  std::call_once(prepared, [] {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    Exiv2::XmpParser::initialize();
    Exiv2::enableBMFF(true);  // HEIF, AVIF and CR3, as phones and cameras of today write them
  });
}

bool isDigits(std::string_view text) {
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return !text.empty();
}

int numberOf(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// The date a decoded block holds: DateTimeOriginal of the EXIF directory, or of the first
// image directory, where TIFF/EP cameras put it.
std::optional<LocalDateTime> dateIn(const Exiv2::ExifData& exif) {
  static const Exiv2::ExifKey photoKey("Exif.Photo.DateTimeOriginal");
  static const Exiv2::ExifKey imageKey("Exif.Image.DateTimeOriginal");
  for (const Exiv2::ExifKey* key : {&photoKey, &imageKey}) {
    const auto found = exif.findKey(*key);
    if (found == exif.end()) continue;
    if (std::optional<LocalDateTime> date = parseExifDateTime(found->toString())) return date;
  }
  return std::nullopt;
}

std::optional<LocalDateTime> dateOfImage(Exiv2::Image& image) {
  image.readMetadata();
  return dateIn(image.exifData());
}

// A JPEG's EXIF block is its first APP1 segment that begins "Exif\0\0", and cameras put it
// first or right behind a JFIF segment. The segments before it are stepped over by their
// lengths, reading only their headers, so a photo costs a read or two of its first bytes
// whatever its size; exiv2's own JPEG reader would read every segment up to the image data.
class JpegSegments {
 public:
  static constexpr int maxSegments = 256;

  JpegSegments(int fd, std::string_view head) : fd_(fd), head_(head) {}

  // The TIFF data of the EXIF block, in the head or in a buffer of this reader's; nothing
  // when the file has none before its image data. With `headAlone`, a block that goes on
  // past the head is cut where the head ends: its directories and the date mostly stand
  // at its start, before the thumbnail.
  std::optional<std::string_view> exifBlock(bool headAlone) {
    std::int64_t at = 2;  // behind the start-of-image marker
    // A damaged file of many tiny segments must not cost a read each; cameras write a
    // handful before the image data.
    for (int segments = 0; segments < maxSegments; ++segments) {
      const std::optional<std::string_view> header = read(at, 4);
      if (!header || static_cast<unsigned char>((*header)[0]) != 0xFF) return std::nullopt;
      const auto marker = static_cast<unsigned char>((*header)[1]);
      if (marker == 0xFF) {  // a fill byte before a marker
        ++at;
        continue;
      }
      if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length of their own
        at += 2;
        continue;
      }
      if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // the image data, or the end
      const std::int64_t length =
          static_cast<unsigned char>((*header)[2]) << 8 | static_cast<unsigned char>((*header)[3]);
      if (length < 2) return std::nullopt;
      if (marker == 0xE1 && length >= 8) {
        auto size = static_cast<std::size_t>(length - 2);
        if (headAlone && at + 4 + 6 <= static_cast<std::int64_t>(head_.size()))
          size = std::min(size, head_.size() - static_cast<std::size_t>(at + 4));
        const std::optional<std::string_view> segment = read(at + 4, size);
        if (!segment) return std::nullopt;
        if (segment->starts_with(std::string_view("Exif\0\0", 6))) return segment->substr(6);
      }
      at += 2 + length;
    }
    return std::nullopt;
  }

 private:
  // Bytes [at, at + count) of the file, from the head when it holds them.
  std::optional<std::string_view> read(std::int64_t at, std::size_t count) {
    if (at >= 0 && static_cast<std::size_t>(at) + count <= head_.size())
      return head_.substr(static_cast<std::size_t>(at), count);
    if (!readAt(fd_, at, count, read_) || read_.size() != count) return std::nullopt;
    return read_;
  }

  int fd_;
  std::string_view head_;
  std::string read_;  // what lay beyond the head
};

std::optional<LocalDateTime> dateOfExifBlock(std::string_view block) {
  if (std::optional<LocalDateTime> date = dateInExifDirectory(block)) return date;
  Exiv2::ExifData exif;
  Exiv2::ExifParser::decode(exif, reinterpret_cast<const Exiv2::byte*>(block.data()),
                            static_cast<std::uint32_t>(block.size()));
  return dateIn(exif);
}

bool isJpeg(std::string_view head) { return head.size() >= 3 && head.compare(0, 3, "\xFF\xD8\xFF") == 0; }

// The first bytes read of every file: enough for the start of a JPEG's EXIF block, where
// the date is, and for the whole of a small image.
constexpr std::size_t headSize = 4 * 1024;

}  // namespace

std::optional<LocalDateTime> parseExifDateTime(std::string_view text) {
  // Some writers end the text with a NUL or pad it; the date is its first 19 characters.
  if (text.size() < 19 || text[4] != ':' || text[7] != ':' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  for (const std::size_t at : {0, 5, 8, 11, 14, 17})
    if (!isDigits(text.substr(at, at == 0 ? 4 : 2))) return std::nullopt;
  LocalDateTime date{numberOf(text.substr(0, 4)),  numberOf(text.substr(5, 2)),  numberOf(text.substr(8, 2)),
                     numberOf(text.substr(11, 2)), numberOf(text.substr(14, 2)), numberOf(text.substr(17, 2))};
  if (date.year == 0 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > daysInMonth(date.year, date.month) || date.hour > 23 || date.minute > 59 || date.second > 60)
    return std::nullopt;
  return date;
}

std::optional<LocalDateTime> dateInExifDirectory(std::string_view tiff) {
  if (tiff.size() < 8) return std::nullopt;  // the byte order and the first directory's offset
  bool little = false;
  if (tiff.starts_with(std::string_view("II*\0", 4)))
    little = true;
  else if (!tiff.starts_with(std::string_view("MM\0*", 4)))
    return std::nullopt;
  const auto byte = [&](std::uint64_t at) { return std::uint32_t(static_cast<unsigned char>(tiff[at])); };
  const auto u16 = [&](std::uint64_t at) {
    return little ? byte(at) | byte(at + 1) << 8 : byte(at) << 8 | byte(at + 1);
  };
  const auto u32 = [&](std::uint64_t at) { return little ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2); };
  // Where the directory at `offset` holds the entry of `tag`, the entry whole in the block.
  const auto entryOf = [&](std::uint64_t offset, std::uint32_t tag) -> std::optional<std::uint64_t> {
    if (offset + 2 > tiff.size()) return std::nullopt;
    const std::uint64_t count = u16(offset);
    if (offset + 2 + 12 * count > tiff.size()) return std::nullopt;
    for (std::uint64_t at = offset + 2; at < offset + 2 + 12 * count; at += 12)
      if (u16(at) == tag) return at;
    return std::nullopt;
  };
  constexpr std::uint32_t exifPointerTag = 0x8769;
  constexpr std::uint32_t dateTimeOriginalTag = 0x9003;
  constexpr std::uint32_t longType = 4;
  constexpr std::uint32_t directoryType = 13;
  constexpr std::uint32_t asciiType = 2;
  const std::optional<std::uint64_t> pointer = entryOf(u32(4), exifPointerTag);
  if (!pointer || (u16(*pointer + 2) != longType && u16(*pointer + 2) != directoryType) || u32(*pointer + 4) != 1)
    return std::nullopt;
  const std::optional<std::uint64_t> date = entryOf(u32(*pointer + 8), dateTimeOriginalTag);
  if (!date || u16(*date + 2) != asciiType) return std::nullopt;
  const std::uint64_t length = u32(*date + 4);
  const std::uint64_t value = u32(*date + 8);  // 19 characters and more lie outside the entry
  if (length < 19 || value + length > tiff.size()) return std::nullopt;
  return parseExifDateTime(tiff.substr(value, length));
}

std::optional<LocalDateTime> dateTakenOf(std::string_view bytes) {
  prepareExiv2();
  try {
    auto image =
        Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.data()), static_cast<long>(bytes.size()));
    if (!image.get()) return std::nullopt;
    return dateOfImage(*image);
  } catch (const std::exception&) {
    // exiv2 reports every file it cannot read by an exception: no image, or a damaged one.
    return std::nullopt;
  }
}

std::optional<LocalDateTime> readDateTaken(const std::string& path) {
  prepareExiv2();
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat status {};
  if (!fd.isOpen() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  // One buffer a thread, as a pass reads many photos one after another.
  thread_local std::string head;
  if (!readAt(fd.get(), 0, headSize, head)) return std::nullopt;
  try {
    if (isJpeg(head)) {
      // Mostly the first read holds the date; else the whole block is read, and what the
      // direct look cannot answer is exiv2's.
      JpegSegments segments(fd.get(), head);
      if (const std::optional<std::string_view> start = segments.exifBlock(true))
        if (std::optional<LocalDateTime> date = dateInExifDirectory(*start)) return date;
      const std::optional<std::string_view> block = segments.exifBlock(false);
      return block ? dateOfExifBlock(*block) : std::nullopt;
    }
    if (head.size() < headSize) return dateTakenOf(head);  // the whole file
    if (Exiv2::ImageFactory::getType(reinterpret_cast<const Exiv2::byte*>(head.data()),
                                     static_cast<long>(head.size())) == Exiv2::ImageType::none)
      return std::nullopt;
    // The other formats place their metadata where they like (a TIFF's directories may
    // stand at its end); exiv2 reads the file itself, seeking to what it needs.
    auto image = Exiv2::ImageFactory::open(Exiv2::BasicIo::AutoPtr(new Exiv2::FileIo(path)));
    if (!image.get()) return std::nullopt;
    return dateOfImage(*image);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace lumo

#pragma GCC diagnostic pop
