// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/legacy_in_place.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <map>

#include "support/temp_dir.h"
#include "system/fnv_hash.h"
#include "system/journal_repair.h"

namespace lumo {
namespace {

std::string hex(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  for (const char byte : bytes) {
    text += digits[static_cast<unsigned char>(byte) >> 4];
    text += digits[static_cast<unsigned char>(byte) & 15];
  }
  return text;
}

// The saved bytes of an edit of the first 100 bytes of `old` into `newStart` (the same
// length), as the version before the journals wrote them for the file at `path`.
std::string oldRecord(const std::string& path, const std::string& old, const std::string& newStart) {
  struct statx status {};
  EXPECT_EQ(::statx(AT_FDCWD, path.c_str(), 0, STATX_INO | STATX_BTIME, &status), 0);
  const std::uint64_t device = (std::uint64_t(status.stx_dev_major) << 32) | status.stx_dev_minor;
  const bool born = status.stx_mask & STATX_BTIME;
  const std::int64_t middle = std::int64_t(old.size()) - 100;
  std::string text = "lumo-renamer saved bytes 2\n";
  text += "file " + std::to_string(device) + " " + std::to_string(status.stx_ino) + " " +
          std::to_string(born ? status.stx_btime.tv_sec : -1) + " " +
          std::to_string(born ? std::int64_t(status.stx_btime.tv_nsec) : -1) + "\n";
  text += "path " + hex(path) + "\n";
  text += "length " + std::to_string(old.size()) + " " + std::to_string(old.size()) + "\n";
  text += "check " + std::to_string(fnvHashOf(newStart)) + "\n";
  text += "checked 1 0 100\nsaved 1 0 100\n";
  text += "kept " + std::to_string(fnvHashOf(std::string_view(old).substr(100))) + " 1 100 " + std::to_string(middle) +
          "\n\n";
  return text + old.substr(0, 100);
}

// An upgrade right after the older version was killed in an edit in place: the next start
// settles the file by that version's rules, once, and its record goes.
TEST(LegacyInPlaceEdits, AreSettledOnceByTheirOwnRules) {
  const std::string old = std::string(100, 'o') + std::string(5000, 'a');
  const std::string newStart(100, 'n');
  struct Case {
    const char* name;
    std::string file;  // what the file holds when the new version starts
    RepairOutcome outcome;
    std::string after;
  };
  const std::string half = std::string(50, 'n') + old.substr(50);
  const std::string edited = newStart + old.substr(100);
  const std::string changed = old.substr(0, 100) + std::string(5000, 'b');
  const Case cases[] = {
      {"cut-short", half, RepairOutcome::restored, old},
      {"complete", edited, RepairOutcome::foundComplete, edited},
      {"changed-since", changed, RepairOutcome::changedSince, changed},
  };
  for (const Case& test : cases) {
    test::TempDir dir;
    const std::string state = dir.file("state/");
    std::filesystem::create_directories(state);
    const std::string song = dir.file("song.mp3");
    test::writeFile(song, test.file);
    struct stat status {};
    ASSERT_EQ(::stat(song.c_str(), &status), 0);
    const std::string record = state + "in-place-" +
                               std::to_string((std::uint64_t(major(status.st_dev)) << 32) | minor(status.st_dev)) +
                               "-" + std::to_string(status.st_ino);
    test::writeFile(record, oldRecord(song, old, newStart));
    std::map<std::string, RepairOutcome> heard;
    repairCutShortBatches(state, [&](const SettledFile& file) { heard[file.path] = file.result.outcome; });
    EXPECT_EQ(heard, (std::map<std::string, RepairOutcome>{{song, test.outcome}})) << test.name;
    EXPECT_TRUE(test::readFile(song) == test.after) << test.name;
    EXPECT_FALSE(std::filesystem::exists(record)) << test.name << ": the record goes";
    heard.clear();
    repairCutShortBatches(state, [&](const SettledFile& file) { heard[file.path] = file.result.outcome; });
    EXPECT_TRUE(heard.empty()) << test.name << ": once";
  }
}

// A record that is no sound one is never applied: it is reported with its path and kept.
TEST(LegacyInPlaceEdits, ADamagedRecordIsReportedAndKept) {
  test::TempDir dir;
  const std::string state = dir.file("state/");
  std::filesystem::create_directories(state);
  const std::string song = dir.file("song.mp3");
  const std::string old = std::string(100, 'o') + std::string(5000, 'a');
  test::writeFile(song, old);
  std::string bytes = oldRecord(song, old, std::string(100, 'n'));
  bytes.pop_back();  // the saved bytes no longer fill the record
  const std::string record = state + "in-place-1-2";
  test::writeFile(record, bytes);
  std::vector<SettledFile> heard;
  repairCutShortBatches(state, [&](const SettledFile& file) { heard.push_back(file); });
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].path, record);
  EXPECT_EQ(heard[0].result.outcome, RepairOutcome::failed);
  EXPECT_EQ(heard[0].result.fault.action, FileAction::savedBytesDamaged);
  EXPECT_TRUE(std::filesystem::exists(record));
  EXPECT_TRUE(test::readFile(song) == old);
}

}  // namespace
}  // namespace lumo
