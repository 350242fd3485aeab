// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <string>

#include "photo/date_taken.h"
#include "support/temp_dir.h"

namespace lumo {
namespace {

std::string shown(const std::optional<LocalDateTime>& date) {
  if (!date) return "none";
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date->year, date->month, date->day, date->hour,
                date->minute, date->second);
  return text;
}

TEST(ParseExifDateTime, Cases) {
  struct Case {
    const char* name;
    std::string_view text;
    const char* expected;
  };
  const Case cases[] = {
      {"plain", "2023:05:14 15:30:07", "2023-05-14 15:30:07"},
      {"nul-ended", std::string_view("2023:05:14 15:30:07\0", 20), "2023-05-14 15:30:07"},
      {"leap-day", "2024:02:29 00:00:00", "2024-02-29 00:00:00"},
      {"leap-second", "2016:12:31 23:59:60", "2016-12-31 23:59:60"},
      {"no-leap-day", "2023:02:29 00:00:00", "none"},
      {"unset-clock", "0000:00:00 00:00:00", "none"},
      {"blank", "                   ", "none"},
      {"dashes", "2023-05-14 15:30:07", "none"},
      {"short", "2023:05:14 15:30", "none"},
      {"month-13", "2023:13:01 00:00:00", "none"},
      {"hour-24", "2023:05:14 24:00:00", "none"},
      {"sign", "2023:-5:14 15:30:07", "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(shown(parseExifDateTime(c.text)), c.expected) << c.name;
}

// The fixtures of tests/data/photos/ (make_photos.sh: ffmpeg and exiftool).
TEST(ReadDateTaken, PhotosOfEachFormat) {
  struct Case {
    const char* fixture;
    const char* expected;
  };
  const Case cases[] = {
      {"taken.jpg", "2023-05-14 15:30:07"},  // DateTimeOriginal, not CreateDate
      {"taken-big-endian.jpg", "2022-08-09 10:11:12"},
      {"taken-in-ifd0.jpg", "2017-03-04 05:06:07"},  // not in the EXIF directory: through exiv2
      {"exif-without-date.jpg", "none"},             // ModifyDate is no date taken
      {"no-exif.jpg", "none"},
      {"taken.png", "2021-02-03 04:05:06"},
      {"taken.tif", "2019-12-31 23:59:59"},  // larger than the first read
      {"taken.webp", "2018-07-08 09:10:11"},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    const std::string bytes = test::readFixture(std::string("photos/") + c.fixture);
    const std::string path = dir.file(c.fixture);
    test::writeFile(path, bytes);
    EXPECT_EQ(shown(readDateTaken(path)), c.expected) << c.fixture;
    EXPECT_EQ(shown(dateTakenOf(bytes)), c.expected) << c.fixture << " in memory";
  }
}

// A JPEG put together from the segments of taken.jpg: `before` goes in front of its EXIF block.
std::string jpegWith(std::string_view before) {
  const std::string photo = test::readFixture("photos/taken.jpg");
  return "\xFF\xD8" + std::string(before) + photo.substr(2);
}

template <std::size_t size>
std::string bytes(const char (&text)[size]) {
  return std::string(text, size - 1);
}

std::string segment(unsigned char marker, std::string_view payload) {
  const std::size_t length = payload.size() + 2;
  return std::string{'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8), static_cast<char>(length)} +
         std::string(payload);
}

TEST(ReadDateTaken, JpegSegmentsBeforeTheExifBlock) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* expected;
  };
  const Case cases[] = {
      // An editor's XMP packet is an APP1 too; the EXIF block is the one that says so.
      {"xmp-first", jpegWith(segment(0xE1, std::string("http://ns.adobe.com/xap/1.0/\0<x/>", 33))),
       "2023-05-14 15:30:07"},
      // An ICC profile larger than the first read: its bytes are stepped over, not read.
      {"large-icc-first", jpegWith(segment(0xE2, "ICC_PROFILE" + std::string(60000, 'p'))), "2023-05-14 15:30:07"},
      // The EXIF block begins in the first read and its date lies past it.
      {"exif-across-the-first-read", jpegWith(segment(0xE2, "ICC_PROFILE" + std::string(3900, 'p'))),
       "2023-05-14 15:30:07"},
      {"fill-bytes", jpegWith("\xFF\xFF"), "2023-05-14 15:30:07"},
      {"length-past-end",
       bytes("\xFF\xD8\xFF\xE1\x40\x00"
             "Exif\0\0"
             "II*"),
       "none"},
      {"length-below-two", bytes("\xFF\xD8\xFF\xE1\x00\x01") + std::string(100, '\0'), "none"},
      {"no-marker", bytes("\xFF\xD8\xFF\x00"), "none"},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    const std::string path = dir.file(std::string(c.name) + ".jpg");
    test::writeFile(path, c.bytes);
    EXPECT_EQ(shown(readDateTaken(path)), c.expected) << c.name;
  }
}

// The EXIF block of a JPEG fixture, without its "Exif\0\0".
std::string exifBlockOf(const char* fixture) {
  const std::string photo = test::readFixture(std::string("photos/") + fixture);
  const std::size_t start = photo.find(std::string_view("Exif\0\0", 6)) + 6;
  const std::size_t length =
      (static_cast<unsigned char>(photo[start - 8]) << 8 | static_cast<unsigned char>(photo[start - 7])) - 8;
  return photo.substr(start, length);
}

// The direct look at an EXIF block: both byte orders; a date only in the first image
// directory is left to exiv2; blocks cut or pointing outside themselves have no date.
TEST(DateInExifDirectory, ReadsTheEntryOrLeavesTheBlockToExiv2) {
  EXPECT_EQ(shown(dateInExifDirectory(exifBlockOf("taken-big-endian.jpg"))), "2022-08-09 10:11:12");
  EXPECT_EQ(shown(dateInExifDirectory(exifBlockOf("taken-in-ifd0.jpg"))), "none");
  const std::string block = exifBlockOf("taken.jpg");
  ASSERT_EQ(shown(dateInExifDirectory(block)), "2023-05-14 15:30:07");
  const std::size_t date = block.find("2023:05:14 15:30:07");
  ASSERT_NE(date, std::string::npos);
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string noMagic = block;
  noMagic[0] = 'X';
  std::string blankDate = block;
  blankDate.replace(date, 19, "    :  :     :  :  ");
  const Case cases[] = {
      {"empty", ""},
      {"cut-in-the-header", block.substr(0, 6)},
      {"header-only", block.substr(0, 8)},
      {"cut-before-the-date", block.substr(0, date + 10)},
      {"no-byte-order", noMagic},
      {"blank-date", blankDate},
      {"first-directory-past-the-end", block.substr(0, 4) + std::string("\xF0\xFF\xFF\xFF", 4)},
  };
  for (const Case& c : cases) EXPECT_EQ(shown(dateInExifDirectory(c.bytes)), "none") << c.name;
}

TEST(ReadDateTaken, NoDateOfWhatIsNoPhotoFile) {
  test::TempDir dir;
  ASSERT_EQ(mkfifo(dir.file("fifo.jpg").c_str(), 0600), 0);  // must not block
  ASSERT_EQ(mkdir(dir.file("folder.jpg").c_str(), 0755), 0);
  test::writeFile(dir.file("song.mp3"), std::string(40000, '\x11'));
  test::writeFile(dir.file("empty.jpg"), "");
  for (const char* name : {"fifo.jpg", "folder.jpg", "song.mp3", "empty.jpg", "missing.jpg"})
    EXPECT_EQ(shown(readDateTaken(dir.file(name))), "none") << name;
}

}  // namespace
}  // namespace lumo
