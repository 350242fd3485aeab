// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <sys/stat.h>

#include <map>

#include "rules/tags_from_name.h"
#include "support/attributes.h"
#include "support/audio_fixtures.h"
#include "support/temp_dir.h"
#include "system/journal_folder.h"
#include "system/journal_repair.h"
#include "system/state_record.h"
#include "tags/mp3_tags.h"
#include "tags/tag_bytes.h"
#include "tags/tags_from_name_write.h"

namespace lumo {
namespace {

using test::TempDir;

// A folder of songs named "Artist - Title.mp3", the state folder the write keeps its
// journal in, and the write and undo over them.
struct Songs {
  TempDir dir;
  TempDir state;
  NameTagOptions options;
  TagWriteOptions writing;

  explicit Songs(NameTagTarget target = NameTagTarget::both, bool inPlace = false) {
    options.pattern = parseNamePattern("#1 - #2").pattern;
    options.target = target;
    writing = {inPlace, state.path()};
  }

  std::vector<TagUpdateOutcome> write(const std::vector<std::string>& names) {
    std::vector<NameTagFile> files;
    for (const std::string& name : names) files.push_back(nameTagFileOf(dir.file(name), planNameTags(name, options)));
    std::vector<TagUpdateOutcome> outcomes;
    const NameTagWriteStart start = writeTagsFromNames(
        files, options, writing, [&](std::size_t, const TagUpdateOutcome& outcome) { outcomes.push_back(outcome); });
    EXPECT_EQ(start.status, NameTagWriteStart::Status::started);
    return outcomes;
  }
  std::vector<UndoneFile> undo(BatchUndo* summary = nullptr) {
    std::vector<UndoneFile> files;
    const BatchUndo done =
        undoLastBatch(state.path(), {}, [&](std::size_t, const UndoneFile& file) { files.push_back(file); });
    if (summary) *summary = done;
    return files;
  }
};

TEST(NameTagUpdate, SetsTheNamedFieldsOverTheFilesOwn) {
  const std::vector<NamedFieldText> texts = {
      {&TagRecord::artist, "Artist"}, {&TagRecord::track, "03"}, {&TagRecord::genre, "rock"}};
  Mp3Tags old;
  old.opened = true;
  old.v2 = TagRecord{};
  old.v2->title = "Kept title";
  old.v2->artist = "Old artist";
  const TagUpdate update = nameTagUpdate(texts, old, {NameTagTarget::both, {}}, {});
  EXPECT_EQ(update.id3v2, TagChange::write);
  EXPECT_EQ(update.id3v2Record.title, "Kept title");
  EXPECT_EQ(update.id3v2Record.artist, "Artist");
  EXPECT_EQ(update.id3v2Record.track, "03");
  EXPECT_EQ(update.id3v2Record.genre, "rock");
  EXPECT_EQ(update.id3v1, TagChange::write) << "a new block where the file had none";
  EXPECT_EQ(update.id3v1Record.title, "");
  EXPECT_EQ(update.id3v1Genre, 17) << "the genre's number, letter case aside";
  EXPECT_EQ(id3v1GenreOf("12"), 12);
  EXPECT_EQ(id3v1GenreOf("流行"), id3v1NoGenre);
}

// Write, then undo: every file is byte for byte what it was, whether it had both tags and
// pictures, only an ID3v1 block, or nothing; written through a new file or in place.
TEST(TagsFromNameWrite, UndoGivesBackTheExactBytes) {
  for (const bool inPlace : {false, true}) {
    Songs songs(NameTagTarget::both, inPlace);
    const std::pair<std::string, std::string> files[] = {
        {"周杰伦 - 青花瓷.mp3", test::readFixture("apic-uslt.mp3")},
        {"A - B.mp3", test::readFixture("id3v1-gbk.mp3")},
        {"C - D.mp3", test::silentAudio()},
        {"E - F.mp3", test::readFixture("gbk-encoding0.mp3")},
    };
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) {
      test::writeFile(songs.dir.file(name), bytes);
      names.push_back(name);
    }
    for (const TagUpdateOutcome& outcome : songs.write(names)) EXPECT_TRUE(outcome.succeeded());
    const Mp3Tags written = readMp3Tags(songs.dir.file("周杰伦 - 青花瓷.mp3"), {}, {});
    ASSERT_TRUE(written.v1 && written.v2);
    EXPECT_EQ(written.v2->artist, "周杰伦");
    EXPECT_EQ(written.v2->title, "青花瓷");
    EXPECT_EQ(written.v1->title, "青花瓷");
    EXPECT_TRUE(hasBatchToUndo(songs.state.path()));

    BatchUndo summary;
    songs.undo(&summary);
    EXPECT_EQ(summary.restored, 4u) << "in place: " << inPlace;
    for (const auto& [name, bytes] : files) EXPECT_EQ(test::readFile(songs.dir.file(name)), bytes) << name;
    EXPECT_FALSE(hasBatchToUndo(songs.state.path())) << "an undo that put everything back forgets the write";
    songs.undo(&summary);
    EXPECT_EQ(summary.start, BatchUndo::Start::noRecord);
  }
}

// Files of every format TagLib writes, made by ffmpeg and tagged by mutagen, written from
// their names in one batch: mutagen reads the new fields and every old one, the cover
// included; the audio is as it was; the undo gives back every byte. Once through whatever
// route each edit takes, once with a second name to every file, which keeps each in place;
// each way the file keeps its mode, extended attributes and ACL.
TEST(TagsFromNameWrite, EveryFormatReadsBackWithItsAudioAndIsUndoneExactly) {
  TempDir made;
  const std::string cover = test::writeCoverPicture(made.path());
  std::map<std::string, std::string> original;  // by the name it is written under
  std::map<std::string, std::string> md5;
  std::map<std::string, bool> pictured;
  for (const test::AudioFixtureFormat& format : test::audioFixtureFormats()) {
    std::vector<std::string> arguments{"artist=周杰伦", "title=旧歌名", "album=叶惠美", "track=1",
                                       "year=2004",     "genre=Pop",    "comment=好听"};
    if (format.hasPicture) arguments.insert(arguments.end(), {"--cover", cover});
    const std::string path = test::makeAudioFixture(made.path(), format, format.name, arguments);
    ASSERT_FALSE(path.empty()) << format.name;
    const std::string name = std::string("3 - 新歌名 ") + format.name + "." + format.extension;
    original[name] = test::readFile(path);
    md5[name] = test::audioStreamMd5(path);
    pictured[name] = format.hasPicture;
  }
  const std::string acl = test::aclGivingUser(4242);
  bool attributes = false;  // the file system keeps user attributes and ACLs
  for (const bool twoNames : {false, true}) {
    Songs songs;
    songs.options.pattern = parseNamePattern("#4 - #2").pattern;
    std::vector<std::string> names;
    for (const auto& [name, bytes] : original) {
      test::writeFile(songs.dir.file(name), bytes);
      ASSERT_EQ(::chmod(songs.dir.file(name).c_str(), 0640), 0);
      attributes = test::setAttribute(songs.dir.file(name), "user.rating", "5") &&
                   test::setAttribute(songs.dir.file(name), "system.posix_acl_access", acl);
      if (twoNames) {
        ASSERT_EQ(::link(songs.dir.file(name).c_str(), songs.dir.file(name + ".link").c_str()), 0);
      }
      names.push_back(name);
    }
    const std::vector<TagUpdateOutcome> outcomes = songs.write(names);
    ASSERT_EQ(outcomes.size(), names.size());
    std::size_t written = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string& name = names[i];
      const std::string what = name + (twoNames ? " (two names)" : "");
      const std::string path = songs.dir.file(name);
      if (name.find("ogg-flac") != std::string::npos) {
        // TagLib's Ogg FLAC writer leaves files its reader refuses (audio_tags_test.cpp).
        EXPECT_EQ(outcomes[i].id3v2Fault.kind, TagFault::Kind::tagNotReadBack) << what;
        EXPECT_EQ(test::readFile(path), original[name]) << what;
        continue;
      }
      ++written;
      EXPECT_TRUE(outcomes[i].succeeded()) << what;
      EXPECT_EQ(outcomes[i].id3v1, StepOutcome::notAsked) << what << ": no ID3v1 block for a file of this format";
      EXPECT_EQ(test::readWithMutagen(path),
                std::string("album=叶惠美\nartist=周杰伦\ncomment=好听\ngenre=Pop\ntitle=新歌名 ") +
                    name.substr(name.rfind(' ') + 1, name.rfind('.') - name.rfind(' ') - 1) +
                    "\ntrack=3\nyear=2004\npictures=" + (pictured[name] ? "1" : "0") + "\n")
          << what;
      EXPECT_EQ(test::audioStreamMd5(path), md5[name]) << what;
      struct stat status {};
      ASSERT_EQ(::stat(path.c_str(), &status), 0);
      EXPECT_EQ(status.st_mode & 0777, 0640u) << what;
      if (attributes) {
        EXPECT_EQ(test::attribute(path, "user.rating"), "5") << what;
        EXPECT_EQ(test::attribute(path, "system.posix_acl_access"), acl) << what;
      }
      if (twoNames) {
        struct stat one {
        }, other{};
        ASSERT_EQ(::stat(path.c_str(), &one), 0);
        ASSERT_EQ(::stat((path + ".link").c_str(), &other), 0);
        EXPECT_EQ(one.st_ino, other.st_ino) << what << ": written in place";
      }
    }
    BatchUndo summary;
    songs.undo(&summary);
    EXPECT_EQ(summary.restored, written);
    for (const auto& [name, bytes] : original) EXPECT_EQ(test::readFile(songs.dir.file(name)), bytes) << name;
  }
}

TEST(TagsFromNameWrite, FieldsNotInThePatternKeepTheFilesValues) {
  Songs songs(NameTagTarget::id3v2);
  test::writeFile(songs.dir.file("X - Y.mp3"), test::readFixture("v23-utf16-chinese.mp3"));
  songs.write({"X - Y.mp3"});
  const Mp3Tags tags = readMp3Tags(songs.dir.file("X - Y.mp3"), {}, {});
  ASSERT_TRUE(tags.v2);
  EXPECT_EQ(tags.v2->artist, "X");
  EXPECT_EQ(tags.v2->title, "Y");
  EXPECT_EQ(tags.v2->album, "七里香");
  EXPECT_EQ(tags.v2->comment, "好听的歌");
  EXPECT_FALSE(tags.v1) << "only the tag asked for is written";
}

// A file changed since the write (tagged again by another program, or its audio edited) is
// left alone; the others go back.
TEST(TagsFromNameWrite, UndoLeavesFilesChangedSince) {
  Songs songs;
  const std::string audio = test::silentAudio();
  for (const char* name : {"A - 1.mp3", "B - 2.mp3", "C - 3.mp3"}) test::writeFile(songs.dir.file(name), audio);
  songs.write({"A - 1.mp3", "B - 2.mp3", "C - 3.mp3"});
  // B's title is retagged in place, to the same length; C's audio grows by a byte.
  std::string retagged = test::readFile(songs.dir.file("B - 2.mp3"));
  const std::size_t title = retagged.find('2');
  ASSERT_NE(title, std::string::npos);
  retagged[title] = '9';
  {
    const int descriptor = ::open(songs.dir.file("B - 2.mp3").c_str(), O_WRONLY);
    ASSERT_EQ(::pwrite(descriptor, "9", 1, off_t(title)), 1);
    ::close(descriptor);
  }
  {
    const int descriptor = ::open(songs.dir.file("C - 3.mp3").c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(::write(descriptor, "x", 1), 1);
    ::close(descriptor);
  }
  const std::string grown = test::readFile(songs.dir.file("C - 3.mp3"));
  BatchUndo summary;
  const std::vector<UndoneFile> files = songs.undo(&summary);
  EXPECT_EQ(summary.restored, 1u);
  EXPECT_EQ(summary.changed, 2u);
  EXPECT_EQ(test::readFile(songs.dir.file("A - 1.mp3")), audio);
  EXPECT_EQ(test::readFile(songs.dir.file("B - 2.mp3")), retagged);
  EXPECT_EQ(test::readFile(songs.dir.file("C - 3.mp3")), grown);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].path, songs.dir.file("C - 3.mp3")) << "the last written goes back first";
}

// A file another writer holds is reported and left as it is; the record stays for what
// could not be undone, and only until the next write.
TEST(TagsFromNameWrite, FilesThatCannotBeWrittenAreReportedAndUntouched) {
  Songs songs;
  const std::string audio = test::silentAudio();
  test::writeFile(songs.dir.file("A - 1.mp3"), audio);
  test::writeFile(songs.dir.file("B - 2.mp3"), audio);
  const int held = ::open(songs.dir.file("B - 2.mp3").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const std::vector<TagUpdateOutcome> outcomes = songs.write({"A - 1.mp3", "B - 2.mp3", "nomatch.mp3"});
  ASSERT_EQ(outcomes.size(), 3u);
  EXPECT_TRUE(outcomes[0].succeeded());
  EXPECT_EQ(outcomes[1].id3v2, StepOutcome::failed);
  EXPECT_EQ(outcomes[1].id3v2Fault.file.action, FileAction::open);
  EXPECT_EQ(outcomes[2].id3v2, StepOutcome::failed) << "a name that does not match is not written";
  EXPECT_EQ(test::readFile(songs.dir.file("B - 2.mp3")), audio);

  // The undo cannot have the file either: it stays in the journal, which is no write cut
  // short.
  const int heldA = ::open(songs.dir.file("A - 1.mp3").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(heldA, LOCK_EX), 0);
  BatchUndo summary;
  songs.undo(&summary);
  EXPECT_EQ(summary.failed, 1u);
  EXPECT_TRUE(hasBatchToUndo(songs.state.path()));
  EXPECT_FALSE(lastBatchWasCutShort(songs.state.path()));
  ::close(heldA);
  songs.undo(&summary);
  EXPECT_EQ(summary.restored, 1u);
  EXPECT_EQ(test::readFile(songs.dir.file("A - 1.mp3")), audio);
  ::close(held);

  // A new write has a journal of its own: the undo puts back that write alone.
  songs.write({"A - 1.mp3"});
  const std::string once = test::readFile(songs.dir.file("A - 1.mp3"));
  songs.write({"B - 2.mp3"});
  songs.undo(&summary);
  EXPECT_EQ(summary.restored, 1u);
  EXPECT_EQ(test::readFile(songs.dir.file("A - 1.mp3")), once);
  EXPECT_EQ(test::readFile(songs.dir.file("B - 2.mp3")), audio);
}

// A write ends its journal; one that a kill stopped before the end (after its last file here)
// leaves it without, known as cut short while no write or undo holds it.
TEST(TagsFromNameWrite, AWriteCutShortIsKnownByItsJournal) {
  Songs songs;
  test::writeFile(songs.dir.file("A - 1.mp3"), test::silentAudio());
  EXPECT_FALSE(lastBatchWasCutShort(songs.state.path())) << "no journal";
  songs.write({"A - 1.mp3"});
  EXPECT_FALSE(lastBatchWasCutShort(songs.state.path()));
  const auto cutTheEnd = [&] {
    const std::string journal = listJournals(songs.state.path()).back();
    const std::string bytes = test::readFile(journal);
    test::writeFile(journal, bytes.substr(0, bytes.size() - stateEntryOverhead));
    return journal;
  };
  const std::string journal = cutTheEnd();
  EXPECT_TRUE(lastBatchWasCutShort(songs.state.path()));
  {
    const std::optional<StateRecordWriter> held = StateRecordWriter::resume(journal);
    ASSERT_TRUE(held);
    EXPECT_FALSE(lastBatchWasCutShort(songs.state.path())) << "a write that runs now";
  }
  BatchUndo summary;
  songs.undo(&summary);
  EXPECT_EQ(summary.restored, 1u);
  EXPECT_EQ(test::readFile(songs.dir.file("A - 1.mp3")), test::silentAudio());
  EXPECT_FALSE(lastBatchWasCutShort(songs.state.path()));

  // A kill after the journal held the second file, before its write reached it: the undo
  // finds its old tags there, and counts it as put back.
  test::writeFile(songs.dir.file("B - 2.mp3"), test::silentAudio());
  songs.write({"A - 1.mp3", "B - 2.mp3"});
  cutTheEnd();
  test::writeFile(songs.dir.file("B - 2.mp3"), test::silentAudio());  // as it was
  songs.undo(&summary);
  EXPECT_EQ(summary.restored, 2u);
  EXPECT_EQ(summary.changed, 0u);
  EXPECT_EQ(test::readFile(songs.dir.file("A - 1.mp3")), test::silentAudio());

  // A write of no file at all leaves nothing to undo.
  songs.write({"nomatch.mp3"});
  EXPECT_FALSE(hasBatchToUndo(songs.state.path()));
}

// While a write or an undo holds the journal of the last write, no undo begins.
TEST(TagsFromNameWrite, NoUndoWhileTheLastWriteIsAtWork) {
  Songs songs;
  test::writeFile(songs.dir.file("A - 1.mp3"), test::silentAudio());
  songs.write({"A - 1.mp3"});
  const std::vector<std::string> journals = listJournals(songs.state.path());
  ASSERT_EQ(journals.size(), 1u);
  std::optional<StateRecordWriter> held = StateRecordWriter::resume(journals.front());
  ASSERT_TRUE(held);
  const std::string written = test::readFile(songs.dir.file("A - 1.mp3"));
  EXPECT_EQ(undoLastBatch(songs.state.path(), {}, {}).start, BatchUndo::Start::busy);
  EXPECT_EQ(test::readFile(songs.dir.file("A - 1.mp3")), written);
  held.reset();
  EXPECT_EQ(undoLastBatch(songs.state.path(), {}, {}).restored, 1u);
  EXPECT_EQ(test::readFile(songs.dir.file("A - 1.mp3")), test::silentAudio());
}

}  // namespace
}  // namespace lumo
