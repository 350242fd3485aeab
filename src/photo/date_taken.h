// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace lumo {

// The moment a photo was taken, on the clock of the camera: EXIF keeps no time zone, so
// the date is taken as it stands and never converted.
struct LocalDateTime {
  int year = 0;
  int month = 0;   // 1..12
  int day = 0;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..60 (a leap second)

  auto operator<=>(const LocalDateTime&) const = default;
};

// An EXIF date, "YYYY:MM:DD HH:MM:SS". Nothing for a date the camera left blank (spaces, or
// "0000:00:00 00:00:00", as cameras without a set clock write it) or one that is no date.
std::optional<LocalDateTime> parseExifDateTime(std::string_view text);

// The DateTimeOriginal of the EXIF directory of a TIFF block (an EXIF block without its
// "Exif\0\0"), found by the directory's pointer in the first image directory; nothing when
// the block has none there that reads as a date. exiv2 decodes every tag of a block (a
// camera's maker note holds hundreds), while the date is one entry: the readers below go
// straight to it, and leave to exiv2 what this look cannot answer.
std::optional<LocalDateTime> dateInExifDirectory(std::string_view tiff);

// The EXIF DateTimeOriginal of an image held in memory: any format exiv2 reads (JPEG,
// TIFF, PNG, WebP, HEIF, the raw formats). Nothing when the bytes are no image or carry no
// such date.
std::optional<LocalDateTime> dateTakenOf(std::string_view bytes);

// The same for the file at `path`, read through its metadata only, never its image data:
// of a JPEG the segments before its EXIF block and that block, of the other formats what
// exiv2 asks for. A file that is not a regular file, or no image, has no date; nothing
// blocks on a FIFO.
std::optional<LocalDateTime> readDateTaken(const std::string& path);

}  // namespace lumo
