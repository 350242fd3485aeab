// SPDX-License-Identifier: GPL-3.0-or-later
// Which files the PATHs give and in what order: --recursive, --sort and --reverse, and the
// date fields of the general mode.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <ctime>
#include <filesystem>

#include "program_run.h"
#include "support/temp_dir.h"

namespace lumo::test {
namespace {

// Runs the program on small trees in a temporary folder and compares the order and the new names
// it gives. run starts it there with its state in .state below the same folder, so an --undo can
// follow a pass. folder and setModified prepare the tree, and entries turns the --json output into
// lines that show order and names together. The number in each new name follows the order of the
// list, so a wrong order shows twice.
class Listing : public testing::Test {
 protected:
  ProgramRun run(const std::vector<std::string>& arguments) {
    return runProgram(arguments, {dir.path(), dir.file(".state")});
  }
  // Makes one level only, so a parent has to be made before its children. A failed ASSERT leaves
  // this helper, not the test that called it.
  void folder(const char* path) { ASSERT_EQ(mkdir(dir.file(path).c_str(), 0755), 0) << path; }
  void setModified(const char* path, std::time_t seconds) {
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, dir.file(path).c_str(), times, 0), 0);
  }
  // "DIRECTORY-BELOW-THE-TEST'S NAME -> NEW" for each entry of a --json run.
  std::vector<std::string> entries(const ProgramRun& result) {
    // Canonical, so that the length cut off below also fits when the temporary folder is reached
    // through a symbolic link.
    const std::string base = std::filesystem::canonical(dir.path()).string() + "/";
    std::vector<std::string> found;
    // Output that is not JSON gives an empty array, and so an empty list that fails the
    // comparison.
    const QJsonArray array = QJsonDocument::fromJson(QByteArray::fromStdString(result.out))
                                 .object()
                                 .value(QStringLiteral("entries"))
                                 .toArray();
    for (const QJsonValue& value : array) {
      const QJsonObject entry = value.toObject();
      const std::string directory = entry.value(QStringLiteral("directory")).toString().toStdString();
      // The prefix is cut by length, not compared. min keeps substr from throwing when directory
      // is shorter than base.
      found.push_back(directory.substr(std::min(base.size(), directory.size())) +
                      entry.value(QStringLiteral("oldName")).toString().toStdString() + " -> " +
                      entry.value(QStringLiteral("newName")).toString().toStdString());
    }
    return found;
  }

  TempDir dir;
};

TEST_F(Listing, RecursiveTakesATreeDepthFirstAndSortOrdersTheWhole) {
  for (const char* path : {"tree", "tree/b", "tree/a", "tree/a/deep", "tree/a/deep/deeper"}) folder(path);
  const char* files[] = {"tree/z.txt", "tree/b/10.txt", "tree/b/9.txt", "tree/a/x.txt", "tree/a/deep/deeper/1.txt"};
  // The files get 1499999900 down to 1499999500 in the order of the list, so by time they come out
  // exactly reversed.
  std::time_t stamp = 1'500'000'000;
  for (const char* file : files) {
    writeFile(dir.file(file), "data");
    setModified(file, stamp -= 100);  // each older than the one before
  }

  EXPECT_EQ(entries(run({"--json", "--base", "f", "tree"})), (std::vector<std::string>{"tree/z.txt -> f0.txt"}))
      << "without --recursive a folder gives its own files";
  // A folder's own files come before its subfolders, so z.txt leads although "a" sorts before it.
  // Numbers in names compare by value: 9.txt comes before 10.txt.
  EXPECT_EQ(
      entries(run({"--json", "--base", "f", "--recursive", "tree"})),
      (std::vector<std::string>{"tree/z.txt -> f0.txt", "tree/a/x.txt -> f1.txt", "tree/a/deep/deeper/1.txt -> f2.txt",
                                "tree/b/9.txt -> f3.txt", "tree/b/10.txt -> f4.txt"}));
  // The oldest comes first, across all folders and not within each one.
  EXPECT_EQ(entries(run({"--json", "--base", "f", "--recursive", "--sort", "mtime", "tree"})),
            (std::vector<std::string>{"tree/a/deep/deeper/1.txt -> f0.txt", "tree/a/x.txt -> f1.txt",
                                      "tree/b/9.txt -> f2.txt", "tree/b/10.txt -> f3.txt", "tree/z.txt -> f4.txt"}));
  // By name the order is 9, 10, z, and reversed z, 10, 9. The folders and the order of the
  // arguments play no part.
  EXPECT_EQ(entries(run({"--json", "--base", "f", "--sort", "name", "--reverse", "tree/b/9.txt", "tree/z.txt",
                         "tree/b/10.txt"})),
            (std::vector<std::string>{"tree/z.txt -> f0.txt", "tree/b/10.txt -> f1.txt", "tree/b/9.txt -> f2.txt"}));
}

// Photos of tests/data/photos/ (made by exiftool), one of them without a date taken.
TEST_F(Listing, PhotosNamedByTheDateTaken) {
  const std::string photo = readFixture("photos/taken.jpg");
  std::string later = photo;
  // The new date has the same 19 characters, so nothing behind it in the file moves and the
  // offsets stored in the EXIF data still hold.
  later.replace(later.find("2023:05:14 15:30:07"), 19, "2024:01:02 03:04:05");
  writeFile(dir.file("b.jpg"), photo);
  writeFile(dir.file("a.jpg"), later);
  writeFile(dir.file("c.jpg"), readFixture("photos/exif-without-date.jpg"));
  setModified("c.jpg", 1'000'000'000);  // 2001, before both
  // The photo without a date is named by its modification time in local time, so the expected text
  // is worked out in the zone of the machine and not fixed here.
  std::tm local{};
  const std::time_t modified = 1'000'000'000;
  localtime_r(&modified, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);

  const ProgramRun named = run({"--prefix", "IMG_<taken>_", "--sort", "taken", "."});
  EXPECT_EQ(named.exitStatus, 0) << named.err;
  // The order by date is c (2001), b (2023), a (2024), which differs from the order by name. A
  // bare <taken> gives the date and the time joined by "_".
  EXPECT_EQ(named.out, "c.jpg\tIMG_" + std::string(stamp) +
                           "_0.jpg\nb.jpg\tIMG_20230514_153007_1.jpg\na.jpg\tIMG_20240102_030405_2.jpg\n");
  // "<<" stands for a plain "<", so "<x>" stays as text. With --digits 0 the number 0 is still
  // added.
  const ProgramRun renamed = run({"--base", "<taken:yyyy-MM-dd> <<x>", "--digits", "0", "--rename", "a.jpg"});
  EXPECT_EQ(renamed.exitStatus, 0) << renamed.err;
  EXPECT_TRUE(fileExists(dir.file("2024-01-02 <x>0.jpg")));
}

// As convmv converts a tree: every folder and file whose name is GBK gets its UTF-8 name in
// one pass, and --undo brings the GBK names back.
TEST_F(Listing, AGbkTreeConvertedWithItsFoldersAndUndone) {
  // Written as bytes, since these names are not valid UTF-8. Linux takes them as they are.
  const std::string data = "\xD7\xCA\xC1\xCF";      // 资料 in GBK
  const std::string child = "\xD7\xD3";             // 子
  const std::string file = "\xCE\xC4\xBC\xFE.txt";  // 文件.txt
  folder(data.c_str());
  folder((data + "/" + child).c_str());
  writeFile(dir.file(data + "/" + file), "one");
  writeFile(dir.file(data + "/" + child + "/" + file), "two");

  // The folder named on the command line is renamed along with what it holds, so the paths below
  // it change while the pass runs.
  const ProgramRun converted =
      run({"--mode", "encoding", "--from", "GBK", "--folders", "--recursive", "--rename", data});
  EXPECT_EQ(converted.exitStatus, 0) << converted.err;
  EXPECT_EQ(readFile(dir.file("资料/文件.txt")), "one");
  EXPECT_EQ(readFile(dir.file("资料/子/文件.txt")), "two");
  // Looks under the old folder name, which must be gone and not left beside the new one.
  EXPECT_FALSE(fileExists(dir.file(data + "/" + file)));

  const ProgramRun undone = run({"--undo"});
  EXPECT_EQ(undone.exitStatus, 0) << undone.out << undone.err;
  EXPECT_EQ(readFile(dir.file(data + "/" + file)), "one");
  EXPECT_EQ(readFile(dir.file(data + "/" + child + "/" + file)), "two");
  EXPECT_FALSE(fileExists(dir.file("资料/文件.txt")));
}

// An unknown sort key, --reverse without --sort, and listing options together with --undo each end
// with status 2 and the usage text. a.txt exists, so a missing file cannot be the cause. Each list
// needs at least two arguments, because the message prints the first two.
TEST_F(Listing, ErrorsOfUse) {
  writeFile(dir.file("a.txt"), "data");
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--sort", "colour", "a.txt"},
                                                    {"--reverse", "a.txt"},
                                                    {"--undo", "--sort", "name"},
                                                    {"--undo", "--recursive"}}) {
    const ProgramRun result = run(arguments);
    EXPECT_EQ(result.exitStatus, 2) << arguments[0] << " " << arguments[1];
    EXPECT_NE(result.err.find("Usage:"), std::string::npos);
  }
}

}  // namespace
}  // namespace lumo::test
