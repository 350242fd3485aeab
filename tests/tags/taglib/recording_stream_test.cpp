// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/taglib/recording_stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <taglib/tfilestream.h>
#include <unistd.h>

#include <random>
#include <string>

#include "support/audio_fixtures.h"
#include "support/temp_dir.h"
#include "system/unique_fd.h"
#include "tags/audio_tags.h"
#include "tags/mp3_file.h"
#include "tags/taglib/taglib_format.h"

namespace lumo {
namespace {

using test::TempDir;

using test::appliedEdit;

// Cuts out of the old file the bytes each region replaces, one string per region in the edit's
// order, because undoing an edit needs the bytes it overwrote. A pure insertion gives an empty
// string. An offset past the end would make substr throw, so the edit has to be well formed first.
std::vector<std::string> oldBytesOf(const std::string& old, const RegionEdit& edit) {
  std::vector<std::string> bytes;
  for (const ByteRegion& region : edit)
    bytes.push_back(old.substr(std::size_t(region.offset), std::size_t(region.oldLength)));
  return bytes;
}

// The edit says exactly what the new file is, and its inverse gives the old one back.
void expectExactEdit(const std::string& old, const std::string& expected, const RegionEdit& edit,
                     const std::string& what) {
  // Has to come first: the substr calls below rely on offsets within the old file. ASSERT leaves
  // only this helper, so the calling test goes on.
  ASSERT_TRUE(isWellFormed(edit, std::int64_t(old.size()))) << what;
  const std::string made = appliedEdit(old, edit);
  // Compared inside EXPECT_TRUE so that a failure prints the two sizes and not the whole contents.
  EXPECT_TRUE(made == expected) << what << ": the edit makes " << made.size() << " bytes, TagLib wrote "
                                << expected.size();
  EXPECT_TRUE(appliedEdit(made, inverseOf(edit, oldBytesOf(old, edit))) == old) << what << ": the inverse";
  EXPECT_EQ(editedLength(edit, std::int64_t(old.size())), std::int64_t(expected.size())) << what;
  for (const ByteRegion& region : edit) {
    // Each region is cut to bytes that differ at both of its ends.
    const std::string was = old.substr(std::size_t(region.offset), std::size_t(region.oldLength));
    // An insertion or a deletion has one empty side, where front() and back() would be undefined
    // and there is nothing to compare.
    if (!was.empty() && !region.bytes.empty()) {
      EXPECT_NE(was.front(), region.bytes.front()) << what << ": region at " << region.offset;
      EXPECT_NE(was.back(), region.bytes.back()) << what << ": region at " << region.offset;
    }
  }
}

// A file as TagLib's own stream changes it, on a string: the model of every call.
struct ModelFile {
  std::string bytes;
  // May stand beyond the end, after a seek or a truncate; read and write each allow for that.
  std::size_t position = 0;

  void seek(std::size_t at) { position = at; }
  // Reads stop at the end: with 10 bytes and position 8, read(5) gives 2 bytes and leaves position
  // at 10. Past the end it gives nothing and position stays, the check also keeping substr from
  // throwing.
  std::string read(std::size_t count) {
    const std::string out = position < bytes.size() ? bytes.substr(position, count) : std::string();
    position += out.size();
    return out;
  }
  void write(const std::string& data) {
    // A write beyond the end fills the gap with zeros: 10 bytes, position 12 and "ab" make 14
    // bytes, two of them zeros. It also keeps the subtraction below from wrapping.
    if (position > bytes.size()) bytes.resize(position, '\0');
    // Overwrites what lies within the file and appends the rest: 5 bytes at position 8 of 10
    // replace 2 and bring the size to 13.
    bytes.replace(position, std::min(data.size(), bytes.size() - position), data);
    position += data.size();
  }
  void insert(const std::string& data, std::size_t at, std::size_t replaced) {
    bytes.replace(at, replaced, data);
    // Where the position ends depends on the lengths. Three bytes over three at 4 leave it at 7;
    // three over one at 4 in a 10-byte file leave it at the new end, 12.
    position = data.size() == replaced ? at + data.size() : bytes.size();
  }
  void remove(std::size_t at, std::size_t count) {
    bytes.erase(at, count);
    // Moves to the end even when count is 0.
    position = bytes.size();
  }
  // Leaves position alone, and lengthens with zeros when length is beyond the end.
  void truncate(std::size_t length) { bytes.resize(length, '\0'); }
};

// Passes the size because the data may hold zero bytes, at which a C string would stop.
std::string text(const TagLib::ByteVector& data) { return std::string(data.data(), data.size()); }

// Every call TagLib makes, in random sequences: the same reads, positions and lengths as
// the model, and an edit that makes the model's bytes.
TEST(RecordingStreamTest, BehavesAsAFileAndRecordsTheChange) {
  TempDir dir;
  // The fixed seed repeats the same sequences, so a failure's run number and steps can be
  // reproduced.
  std::mt19937 random(20250125);
  std::string old(3000, '\0');
  for (char& c : old) c = char('a' + random() % 26);
  const std::string path = dir.file("old");
  test::writeFile(path, old);
  const UniqueFd descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  for (int run = 0; run < 300; ++run) {
    ModelFile model{old};
    RecordingStream recording(descriptor.get(), std::int64_t(old.size()), path, true);
    std::string steps;
    for (int step = 0; step < 12; ++step) {
      const std::size_t length = model.bytes.size();
      // Reaches up to 39 bytes past the end, so seeks and truncates go beyond it too.
      const std::size_t at = random() % (length + 40);
      const std::size_t count = random() % 1500;
      // Steps 0 to 11 write 'A' to 'L', while the old file is all lower case, so written bytes
      // never equal old ones by chance.
      const std::string data(random() % 1500, char('A' + step));
      const TagLib::ByteVector vector(data.data(), static_cast<unsigned int>(data.size()));
      switch (random() % 6) {
        case 0:
          model.seek(at);
          recording.seek(long(at));
          steps += " seek";
          break;
        case 1:
          // Added before the call, unlike the other steps, because the assertion in this case
          // already prints the list.
          steps += " read";
          ASSERT_EQ(model.read(count), text(recording.readBlock(count))) << "run " << run << steps;
          break;
        case 2:
          model.write(data);
          recording.writeBlock(vector);
          steps += " write";
          break;
        case 3:
          if (at > length) break;  // TagLib inserts only within the file
          // The count is clipped to what follows at; the check above keeps length - at from
          // wrapping.
          model.insert(data, at, std::min(count, length - at));
          recording.insert(vector, at, std::min(count, length - at));
          steps += " insert";
          break;
        case 4:
          if (at > length) break;
          model.remove(at, std::min(count, length - at));
          recording.removeBlock(at, std::min(count, length - at));
          steps += " remove";
          break;
        case 5:
          model.truncate(at);
          recording.truncate(long(at));
          steps += " truncate";
          break;
      }
      ASSERT_EQ(long(model.position), recording.tell()) << "run " << run << steps;
      ASSERT_EQ(long(model.bytes.size()), recording.length()) << "run " << run << steps;
    }
    recording.seek(0);
    // More than a run can build: 3,000 bytes and 12 steps of under 1,500 each stay below 21,000.
    ASSERT_EQ(model.bytes, text(recording.readBlock(1 << 20))) << "run " << run << steps;
    expectExactEdit(old, model.bytes, recording.edit(), "run " + std::to_string(run) + steps);
  }
  // All the runs share one descriptor and start from the same bytes, which holds only if none of
  // them changed the file.
  EXPECT_EQ(test::readFile(path), old);
}

TEST(RecordingStreamTest, LeavesTheFileAloneAndRefusesWritesWhenReadOnly) {
  TempDir dir;
  const std::string path = dir.file("a");
  test::writeFile(path, "0123456789");
  const UniqueFd descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  RecordingStream writable(descriptor.get(), 10, path, true);
  writable.seek(4);
  writable.writeBlock(TagLib::ByteVector("xy", 2));
  writable.insert(TagLib::ByteVector("NEW", 3), 0, 0);
  EXPECT_EQ(test::readFile(path), "0123456789");
  // Regions are in offset order, not call order, and offsets count in the old file: "xy" stays at
  // 4 though the insertion moves it to 7 in the new one.
  EXPECT_EQ(writable.edit(), (RegionEdit{{0, 0, "NEW"}, {4, 2, "xy"}}));
  // A write of the bytes already there is no change.
  RecordingStream same(descriptor.get(), 10, path, true);
  same.seek(2);
  same.writeBlock(TagLib::ByteVector("23", 2));
  EXPECT_FALSE(same.changed());
  RecordingStream reading(descriptor.get(), 10, path, false);
  EXPECT_TRUE(reading.readOnly());
  // A read-only stream drops the write: no edit is recorded and the length stays 10.
  reading.writeBlock(TagLib::ByteVector("xy", 2));
  EXPECT_TRUE(reading.edit().empty());
  EXPECT_EQ(reading.length(), 10);
}

TEST(RecordingStreamTest, TellsAFileThatIsShorterThanMeasured) {
  TempDir dir;
  const std::string path = dir.file("a");
  test::writeFile(path, "0123456789");
  const UniqueFd descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  RecordingStream stream(descriptor.get(), 20, path, true);  // another program cut it since
  stream.seek(5);
  // The read lies within the stated 20 bytes, but the disk holds only 5 from here. The result is
  // empty, not those 5, and the fault tells why.
  EXPECT_EQ(stream.readBlock(10).size(), 0u);
  EXPECT_EQ(stream.readFault().action, FileAction::readShort);
  EXPECT_TRUE(stream.edit().empty());
}

// What TagLib's save writes through its own stream into a copy of the file is exactly what
// the recorded edit makes of the old bytes, for every format, for a change that keeps the
// tag's length and one that grows it.
TEST(RecordingStreamTest, RecordsWhatTagLibWritesInEveryFormat) {
  TempDir dir;
  const std::string cover = test::writeCoverPicture(dir.path());
  const std::string longComment(3000, 'c');
  struct Change {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture. Both routes call the same one
    // and so make the same change.
    void (*apply)(TagRecord&);
  };
  // The fixture's title is "Abc", so "Xyz" keeps the length; an emptied artist and a one-letter
  // title make the tag's text shorter.
  const Change changes[] = {
      {"same-length", [](TagRecord& r) { r.title = "Xyz"; }},
      {"grows",
       [](TagRecord& r) {
         r.comment = std::string(3000, 'c') + "评论";
         r.album = "新专辑";
       }},
      {"shrinks",
       [](TagRecord& r) {
         r.artist.clear();
         r.title = "T";
       }},
  };
  for (const test::AudioFixtureFormat& format : test::audioFixtureFormats()) {
    if (std::string_view(format.name) == "ogg-flac") continue;  // not written (audio_tags_test.cpp)
    std::vector<std::string> arguments{"artist=Artist A", "title=Abc", "track=3", "year=2004"};
    if (format.hasPicture) arguments.insert(arguments.end(), {"--cover", cover});
    const std::string original = test::makeAudioFixture(dir.path(), format, format.name, arguments);
    ASSERT_FALSE(original.empty()) << format.name;
    const std::string old = test::readFile(original);
    for (const Change& change : changes) {
      const std::string what = std::string(format.name) + "/" + change.name;
      const std::string copy = dir.file(what.substr(0, what.find('/')) + "-" + change.name + "." + format.extension);
      test::writeFile(copy, old);
      const AudioFormat audio = audioFormatOf(original);
      OwnTagEdit plan;
      {
        const Mp3File file = openMp3File(original, Mp3Access::readWrite);
        plan = planOwnTagEdit(file, std::int64_t(old.size()), audio, change.apply, {});
      }
      // Without a recognised and saved plan there would be no meaningful edit to compare.
      ASSERT_TRUE(plan.recognised && plan.saved) << what;
      EXPECT_EQ(test::readFile(original), old) << what << ": the plan wrote the file";
      // The same through TagLib's own stream, on the copy.
      {
        const TagLibFormat& taglib = *tagLibFormatOf(audio);
        // Declared before the file that uses it, so it is destroyed after it. The block ends
        // before the copy is read back.
        TagLib::FileStream stream(copy.c_str());
        std::unique_ptr<TagLib::File> file = taglib.open(stream);
        ASSERT_TRUE(file && file->isValid()) << what;
        const OwnTag own = taglib.readOwn(*file, {});
        // A file with no tag of its own starts from an empty record.
        TagRecord record = own.record.value_or(TagRecord{});
        change.apply(record);
        taglib.writeOwn(*file, record, own.record.value_or(TagRecord{}));
        ASSERT_TRUE(file->save()) << what;
      }
      expectExactEdit(old, test::readFile(copy), plan.edit, what);
    }
  }
}

}  // namespace
}  // namespace lumo
