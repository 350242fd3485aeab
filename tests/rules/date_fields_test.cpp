// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include "rules/date_fields.h"
#include "rules/mode_test_support.h"
#include "support/temp_dir.h"

namespace lumo {
namespace {

TEST(DateFields, TextsFilledIn) {
  struct Case {
    const char* name;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"taken-default-form", "IMG_<taken>_", "IMG_20230514_153007_"},
      {"mtime-default-form", "<mtime>", "20200102_030405"},
      {"own-forms", "<taken:yyyyMMdd>-<mtime:HHmmss>", "20230514-030405"},
      {"unpadded-letters", "<taken:yy-M-d H.m.s>", "23-5-14 15.30.7"},
      {"other-characters-stand", "<taken:yyyy年MM月dd日>", "2023年05月14日"},
      {"runs-of-no-meaning-stand", "<taken:yyyMMMd>", "yyyMMM14"},
      {"empty-form-is-the-default", "<taken:>", "20230514_153007"},
      {"escaped-field", "<<taken>", "<taken>"},
      {"escape-then-field", "<<<taken:yyyy>", "<2023"},
      {"no-field-stands", "a<b>c<", "a<b>c<"},
      {"unclosed-stands", "<taken:yyyy", "<taken:yyyy"},
      {"names-are-lower-case", "<TAKEN>", "<TAKEN>"},
      {"no-fields", "plain", "plain"},
  };
  const FileDates dates{{2020, 1, 2, 3, 4, 5}, {2023, 5, 14, 15, 30, 7}};
  for (const Case& c : cases) EXPECT_EQ(expandDatedText(parseDatedText(c.text), dates), c.expected) << c.name;
}

// The file's modification time in the form yyyyMMdd_HHmmss, as the C library writes local time.
std::string localStamp(std::time_t seconds) {
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d_%H%M%S", &local);
  return text;
}

void setModified(const std::string& path, std::time_t seconds) {
  const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Photos of tests/data/photos/ (made by exiftool): copies of taken.jpg with other dates put
// in place of its own, and one without a date taken, named by the date taken and a counter.
TEST(DateFields, PhotosNamedByTheDateTakenAndACounter) {
  test::TempDir dir;
  const std::string photo = test::readFixture("photos/taken.jpg");
  const std::string date = "2023:05:14 15:30:07";
  const auto takenOn = [&](const std::string& other) {
    std::string bytes = photo;
    bytes.replace(bytes.find(date), date.size(), other);
    return bytes;
  };
  test::writeFile(dir.file("DSC_0002.JPG"), takenOn("2024:12:31 23:59:58"));
  test::writeFile(dir.file("DSC_0001.JPG"), photo);
  test::writeFile(dir.file("scan.jpg"), test::readFixture("photos/exif-without-date.jpg"));
  test::writeFile(dir.file("same.jpg"), photo);
  const std::time_t scanned = 1'600'000'000;
  setModified(dir.file("scan.jpg"), scanned);

  FileList list;
  appendEntries(list, {"DSC_0002.JPG", "DSC_0001.JPG", "scan.jpg", "same.jpg", "gone.jpg"}, dir.path());
  GeneralOptions options;
  options.namePrefix = "IMG_<taken>_";
  computeNewNames(list, options, list.count(), {});
  std::vector<std::string> names;
  for (const FileEntry& entry : list.entries) names.push_back(entry.newName);
  // Equal dates are told apart by the counter; a file that is gone gets no name.
  EXPECT_EQ(names,
            (std::vector<std::string>{"IMG_20241231_235958_0.JPG", "IMG_20230514_153007_1.JPG",
                                      "IMG_" + localStamp(scanned) + "_2.jpg", "IMG_20230514_153007_3.jpg", ""}));

  // The modification time is the file's own, whatever the photo says.
  setModified(dir.file("DSC_0001.JPG"), scanned);
  options.namePrefix = "";
  options.nameBase = "<mtime>-<taken:yyyy>";
  options.nameDigits = 0;
  computeNewNames(list, options, 2, {});
  EXPECT_EQ(list.entries[1].newName, localStamp(scanned) + "-20231.JPG");
}

// Enough files for the reading to be shared out among threads: each date lands with its file.
TEST(DateFields, ManyFilesReadTogetherKeepTheirOrder) {
  test::TempDir dir;
  std::vector<std::string> paths;
  for (int i = 0; i < 1500; ++i) {
    paths.push_back(dir.file(std::to_string(i)));
    test::writeFile(paths.back(), "x");
    setModified(paths.back(), 1'600'000'000 + 60 * i);
  }
  paths.push_back(dir.file("gone"));
  const std::vector<std::optional<FileDates>> dates = readFileDates(paths, {.taken = true, .modified = true});
  ASSERT_EQ(dates.size(), paths.size());
  for (int i = 0; i < 1500; ++i) {
    ASSERT_TRUE(dates[i]) << i;
    EXPECT_EQ(formatDate(dates[i]->taken, "yyyyMMdd_HHmmss"), localStamp(1'600'000'000 + 60 * i)) << i;
  }
  EXPECT_FALSE(dates.back());
}

}  // namespace
}  // namespace lumo
