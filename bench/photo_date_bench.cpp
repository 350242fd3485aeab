// SPDX-License-Identifier: GPL-3.0-or-later
// The date-taken field of page 常规 over 10 000 camera JPEGs, against the tag read of the MP3
// naming mode over 10 000 MP3 files, which it is to stay within 1.5 times of. Each file has
// the size of the real thing (a photo of 3 MiB, a song of 4 MiB): the first 128 KiB are
// written, the rest is a hole, so that the two folders fit on any disk while a read that
// strayed into the image data or the audio would still cost what it costs.
//
// Every benchmark runs twice: "cold", with the files' pages dropped from the page cache
// before each pass (posix_fadvise), as on the first look at a folder, and "warm", as on the
// passes after it. The floor is an open, a read of the first 16 KiB and a close of each file.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "files/file_list.h"
#include "photo/date_taken.h"
#include "rules/preview.h"
#include "tags/id3/id3v1.h"
#include "tags/id3/id3v2_writer.h"
#include "tags/mp3_tags.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"  // exiv2 0.27's std::auto_ptr
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

namespace {

constexpr std::size_t fileCount = 10'000;
constexpr std::size_t writtenBytes = 128 * 1024;

std::string randomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

std::string bigEndian16(std::size_t value) {
  return {static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
}

// The EXIF block of a camera: the usual tags of one shot, GPS, and a 160x120 thumbnail of
// about 8 KiB (as cameras write them), encoded by exiv2.
std::string cameraExif() {
  Exiv2::ExifData exif;
  exif["Exif.Image.Make"] = "Canon";
  exif["Exif.Image.Model"] = "Canon EOS 5D Mark IV";
  exif["Exif.Image.Orientation"] = uint16_t(1);
  exif["Exif.Image.DateTime"] = "2023:05:14 18:00:00";
  exif["Exif.Image.Artist"] = "Photographer";
  exif["Exif.Photo.DateTimeOriginal"] = "2023:05:14 15:30:07";
  exif["Exif.Photo.DateTimeDigitized"] = "2023:05:14 15:30:07";
  exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 125);
  exif["Exif.Photo.FNumber"] = Exiv2::URational(56, 10);
  exif["Exif.Photo.ISOSpeedRatings"] = uint16_t(200);
  exif["Exif.Photo.FocalLength"] = Exiv2::URational(50, 1);
  exif["Exif.Photo.LensModel"] = "EF50mm f/1.8 STM";
  exif["Exif.Photo.PixelXDimension"] = uint32_t(6720);
  exif["Exif.Photo.PixelYDimension"] = uint32_t(4480);
  exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
  exif["Exif.GPSInfo.GPSLatitude"] = "31/1 14/1 0/1";
  exif["Exif.GPSInfo.GPSLongitudeRef"] = "E";
  exif["Exif.GPSInfo.GPSLongitude"] = "121/1 28/1 0/1";
  std::string thumbnail = "\xFF\xD8" + randomBytes(8 * 1024, 7) + "\xFF\xD9";
  Exiv2::ExifThumb(exif).setJpegThumbnail(reinterpret_cast<const Exiv2::byte*>(thumbnail.data()),
                                          static_cast<long>(thumbnail.size()));
  Exiv2::Blob blob;
  Exiv2::ExifParser::encode(blob, nullptr, 0, Exiv2::littleEndian, exif);
  return std::string(blob.begin(), blob.end());
}

// A camera's JPEG up to its first bytes of image data: JFIF, EXIF, an ICC profile, the
// tables, the start of the scan.
std::string cameraJpegHead() {
  const auto segment = [](char marker, const std::string& payload) {
    return std::string{'\xFF', marker} + bigEndian16(payload.size() + 2) + payload;
  };
  std::string head = "\xFF\xD8";
  head += segment('\xE0', std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
  head += segment('\xE1', std::string("Exif\0\0", 6) + cameraExif());
  head += segment('\xE2', "ICC_PROFILE" + randomBytes(3000, 3));
  head += segment('\xDB', randomBytes(130, 4));
  head += segment('\xC0', randomBytes(15, 5));
  head += segment('\xC4', randomBytes(400, 6));
  head += segment('\xDA', randomBytes(10, 8));
  return head;
}

// A folder of `count` files of `size` bytes, each `head` + random bytes up to writtenBytes
// (+ `tail` at the end), the rest a hole. Synced, so that their pages can be dropped.
struct SampleFolder {
  std::string directory;
  std::vector<std::string> names;

  SampleFolder(const char* kind, const char* extension, std::size_t size,
               const std::function<std::string(std::size_t)>& head,
               const std::function<std::string(std::size_t)>& tail) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("lumo-" + std::string(kind) + "-XXXXXX")).string();
    directory = std::string(mkdtemp(pattern.data())) + "/";
    const std::string filler = randomBytes(writtenBytes, 1);
    for (std::size_t i = 0; i < fileCount; ++i) {
      names.push_back(std::string(kind) + std::to_string(10000 + i) + extension);
      const std::string start = head(i);
      const std::string end = tail(i);
      const int fd = ::open((directory + names.back()).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      std::string written = start + filler.substr(0, writtenBytes - std::min(writtenBytes, start.size()));
      bool ok = ::pwrite(fd, written.data(), written.size(), 0) == static_cast<ssize_t>(written.size());
      ok = ok && ::pwrite(fd, end.data(), end.size(), static_cast<off_t>(size - end.size())) ==
                     static_cast<ssize_t>(end.size());
      ok = ok && ::ftruncate(fd, static_cast<off_t>(size)) == 0;
      ::close(fd);
      if (!ok) std::abort();
    }
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::syncfs(fd);
    ::close(fd);
  }
  ~SampleFolder() { std::filesystem::remove_all(directory); }

  void dropFromCache() const {
    for (const std::string& name : names) {
      const int fd = ::open((directory + name).c_str(), O_RDONLY | O_CLOEXEC);
      ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
      ::close(fd);
    }
  }
  lumo::FileList list() const {
    lumo::FileList files;
    lumo::appendEntries(files, names, directory);
    return files;
  }
};

const SampleFolder& photos() {
  static const std::string head = cameraJpegHead();
  static const SampleFolder folder(
      "photo", ".jpg", 3 * 1024 * 1024, [](std::size_t) { return head; },
      [](std::size_t) { return std::string("\xFF\xD9"); });
  return folder;
}

// Songs with an ID3v2.3 tag of Chinese texts in GBK (the texts that cost the most to read)
// and an ID3v1 block, as tags_bench makes them.
const SampleFolder& songs() {
  static const lumo::TagCoding legacyForm{{}, lumo::V2TextEncoding::Legacy};
  const auto recordOf = [](std::size_t i) {
    lumo::TagRecord record;
    record.title = "七里香 " + std::to_string(i);
    record.artist = "周杰伦";
    record.album = "七里香";
    record.track = std::to_string(i % 20 + 1);
    record.year = "2004";
    record.genre = "(13)Pop";
    record.comment = "好听的歌";
    return record;
  };
  static const SampleFolder folder(
      "song", ".mp3", 4 * 1024 * 1024,
      [&](std::size_t i) {
        return lumo::buildId3v2Tag(recordOf(i), legacyForm)->bytes + std::string("\xFF\xFB\x90\x64", 4);
      },
      [&](std::size_t i) { return lumo::buildId3v1Block(recordOf(i), 13).bytes; });
  return folder;
}

// Runs `pass` over the folder, cold (`state.range(0)` 1) or warm.
template <typename Pass>
void measure(benchmark::State& state, const SampleFolder& folder, Pass pass) {
  const bool cold = state.range(0) == 1;
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      folder.dropFromCache();
      state.ResumeTiming();
    }
    pass();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * fileCount));
  state.SetLabel(cold ? "cold" : "warm");
}

// The field itself: page 常规 with the prefix "IMG_<taken>_", every photo's name computed.
void DateTakenField(benchmark::State& state) {
  lumo::FileList list = photos().list();
  lumo::GeneralOptions options;
  options.namePrefix = "IMG_<taken>_";
  measure(state, photos(), [&] {
    lumo::computeNewNames(list, options, list.count(), {});
    benchmark::DoNotOptimize(list.entries.back().newName);
  });
}
BENCHMARK(DateTakenField)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// What it is measured against: page MP3标签 reading every song's tags (no kept tags).
void Mp3TagField(benchmark::State& state) {
  lumo::FileList list = songs().list();
  lumo::Mp3NamingOptions options;
  options.pattern = "#1 - #2";
  measure(state, songs(), [&] {
    lumo::computeNewNames(list, options, list.count(), {});
    benchmark::DoNotOptimize(list.entries.back().newName);
  });
}
BENCHMARK(Mp3TagField)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The readers alone.
void ReadDateTaken(benchmark::State& state) {
  const SampleFolder& folder = photos();
  measure(state, folder, [&] {
    for (const std::string& name : folder.names) benchmark::DoNotOptimize(lumo::readDateTaken(folder.directory + name));
  });
}
BENCHMARK(ReadDateTaken)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void ReadBothTags(benchmark::State& state) {
  const SampleFolder& folder = songs();
  measure(state, folder, [&] {
    for (const std::string& name : folder.names)
      benchmark::DoNotOptimize(lumo::readMp3Tags(folder.directory + name, {}, {}));
  });
}
BENCHMARK(ReadBothTags)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The floor, over the photos.
void OpenPreadClose(benchmark::State& state) {
  const SampleFolder& folder = photos();
  std::string buffer(16 * 1024, '\0');
  measure(state, folder, [&] {
    for (const std::string& name : folder.names) {
      const int fd = ::open((folder.directory + name).c_str(), O_RDONLY | O_CLOEXEC);
      benchmark::DoNotOptimize(::pread(fd, buffer.data(), buffer.size(), 0));
      ::close(fd);
    }
  });
}
BENCHMARK(OpenPreadClose)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
