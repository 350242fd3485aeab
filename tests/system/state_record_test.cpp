// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/state_record.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace lumo {
namespace {

using test::TempDir;

// Checks the files that keep state across runs, from opening them up to decoding their entries. A
// record is opened privately, guarded by a lock, and written whole or by appending; its bytes are
// then read back as entries, each with a head and a payload, and the payload field by field. The
// tests for entries cut or spoil the bytes on purpose, to show that sound entries survive and that
// a cut end is told apart from damage.
TEST(StateFile, OnlyARegularFileOfTheUserAloneIsOpened) {
  TempDir dir;
  const std::string made = dir.file("made");
  // The returned file is a temporary and closes at the end of this statement; the checks below go
  // by the path.
  ASSERT_TRUE(openStateFile(made, O_WRONLY | O_CREAT).isOpen());
  struct stat status {};
  ASSERT_EQ(::stat(made.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  // A link is not followed, and a FIFO neither blocks nor is taken.
  ASSERT_EQ(::symlink(made.c_str(), dir.file("link").c_str()), 0);
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  for (const char* name : {"link", "fifo"}) {
    int error = 0;
    // A plain read-only open of a FIFO without a writer would wait for one, so a regression here
    // may show as a hanging test.
    EXPECT_FALSE(openStateFile(dir.file(name), O_RDONLY, &error).isOpen()) << name;
    EXPECT_NE(error, 0) << name;
  }
  EXPECT_EQ(readStateRecord(dir.file("fifo"), 100).outcome, ReadOutcome::notRegular);
  EXPECT_EQ(readStateRecord(dir.file("link"), 100).outcome, ReadOutcome::notRegular);
  EXPECT_EQ(readStateRecord(dir.file("none"), 100).outcome, ReadOutcome::missing);
}

TEST(StateLock, OneHolderAtATime) {
  TempDir dir;
  const std::string record = dir.file("record");
  EXPECT_FALSE(StateLock::isHeld(record));
  {
    StateLock::Attempt first = StateLock::take(record);
    ASSERT_TRUE(first.lock);
    EXPECT_TRUE(StateLock::isHeld(record));
    // `busy` tells a lock held by someone else from a take that failed for another reason. It is
    // refused even within one process.
    const StateLock::Attempt second = StateLock::take(record);
    EXPECT_FALSE(second.lock);
    EXPECT_TRUE(second.busy);
  }
  EXPECT_FALSE(StateLock::isHeld(record));
  // The lock file's earlier use does not stand in the way: once the first holder is gone, the
  // record can be taken again.
  EXPECT_TRUE(StateLock::take(record).lock);
}

TEST(StateRecordWriter, ReplacesWholeAndAppends) {
  TempDir dir;
  const std::string path = dir.file("record");
  test::writeFile(path, "old record");
  std::optional<StateRecordWriter> writer = StateRecordWriter::replace(path, "start\n");
  ASSERT_TRUE(writer);
  EXPECT_EQ(test::readFile(path), "start\n");
  EXPECT_FALSE(test::fileExists(path + ".new"));
  ASSERT_TRUE(writer->append("more\n"));
  ASSERT_TRUE(writer->sync());
  // 6 bytes of "start\n" and 5 of "more\n": the length counts the first text too, not just what
  // was appended.
  EXPECT_EQ(writer->length(), 11);
  EXPECT_TRUE(writer->close());
  EXPECT_EQ(test::readFile(path), "start\nmore\n");
}

TEST(StateRecordWriter, ACreatedRecordIsItsWritersAlone) {
  TempDir dir;
  const std::string path = dir.file("journal");
  std::optional<StateRecordWriter> writer = StateRecordWriter::create(path, "head\n");
  ASSERT_TRUE(writer);
  EXPECT_FALSE(StateRecordWriter::create(path, "again\n"));  // it exists
  bool busy = false;
  EXPECT_FALSE(StateRecordWriter::resume(path, &busy));
  EXPECT_TRUE(busy);
  writer.reset();  // its writer is gone: another may go on with it
  // `busy` is still true from the refused attempt, so success is judged by the returned writer.
  std::optional<StateRecordWriter> resumed = StateRecordWriter::resume(path, &busy);
  ASSERT_TRUE(resumed);
  // Resuming picks up the 5 bytes already there, so the append goes behind them.
  EXPECT_EQ(resumed->length(), 5);
  ASSERT_TRUE(resumed->append("tail\n"));
  EXPECT_TRUE(resumed->close());
  EXPECT_EQ(test::readFile(path), "head\ntail\n");
}

std::string entries(const std::vector<std::pair<char, std::string>>& list) {
  std::string out;
  for (const auto& [kind, payload] : list) appendStateEntry(out, kind, payload);
  return out;
}

// Joins kind and payload into one string, so that {'A', "one"} compares as "Aone" and a wrong kind
// fails the test as well.
std::vector<std::string> payloads(const StateEntries& read) {
  std::vector<std::string> out;
  for (const StateEntry& entry : read.entries) out.push_back(std::string(1, entry.kind) + entry.payload);
  return out;
}

TEST(StateEntries, ACutAtAnyByteKeepsTheWholeEntriesBeforeIt) {
  const std::string first = entries({{'A', "one"}});
  // The explicit length of 4 keeps the zero byte and what follows it; without it the string would
  // end after "t".
  const std::string bytes = first + entries({{'B', std::string("t\0wo", 4)}});
  EXPECT_EQ(payloads(readStateEntries(bytes)), (std::vector<std::string>{"Aone", std::string("Bt\0wo", 5)}));
  for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
    const StateEntries read = readStateEntries(std::string_view(bytes).substr(0, cut));
    const std::vector<std::string> expected =
        cut < first.size() ? std::vector<std::string>{} : std::vector<std::string>{"Aone"};
    EXPECT_EQ(payloads(read), expected) << cut;
    // A cut exactly between the two entries leaves a record that is whole in itself, so it alone
    // does not count as cut short.
    EXPECT_EQ(read.cutShort, cut != first.size()) << cut;
    EXPECT_TRUE(read.damaged.empty()) << cut;
  }
}

TEST(StateEntries, DamageCostsOnlyTheEntriesItTouches) {
  const std::string a = entries({{'A', "first"}});
  const std::string b = entries({{'B', "second"}});
  const std::string c = entries({{'C', "third"}});
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> sound;
  };
  std::string flipped = a + b + c;
  // Turns the "c" of "second" into "b". The head stays sound, so its length still leads to the
  // third entry.
  flipped[a.size() + stateEntryHeadBytes + 2] ^= 1;  // in the second entry's payload
  std::string longer = a + b + c;
  longer[a.size() + 5] ^= 0x40;  // a length that runs past the record, its head check spoiled
  // A head whose check holds and that claims more bytes than the record has left: with a
  // sound entry after it, that is damage, not a record cut short.
  const std::string claims = entries({{'B', std::string(4096, 'x')}}).substr(0, stateEntryHeadBytes);
  const Case cases[] = {
      {"flipped-payload", flipped, {"Afirst", "Cthird"}},
      {"sound-head-claiming-past-the-record", a + claims + "second" + c, {"Afirst", "Cthird"}},
      {"damaged-length", longer, {"Afirst", "Cthird"}},
      {"garbage-between", a + "\x01\x02garbage" + b, {"Afirst", "Bsecond"}},
      {"garbage-at-the-end", a + std::string(40, 'x'), {"Afirst"}},
      {"zeros-between", a + std::string(200000, '\0') + c, {"Afirst", "Cthird"}},
  };
  for (const Case& test : cases) {
    const StateEntries read = readStateEntries(test.bytes);
    EXPECT_EQ(payloads(read), test.sound) << test.name;
    // Adjoining bad bytes count as one damaged stretch, be it a head with the text behind it or
    // 200000 zeros.
    EXPECT_EQ(read.damaged.size(), 1u) << test.name;
  }
}

TEST(PayloadReader, AReadPastTheEndFailsTheWholeReader) {
  std::string payload;
  putNumber(payload, 7);
  putBytes(payload, "abc");
  PayloadReader reader(payload);
  // Fields carry no names, so they must be read in the order they were put.
  EXPECT_EQ(reader.number(), 7u);
  EXPECT_EQ(reader.bytes(), "abc");
  EXPECT_TRUE(reader.finished());

  std::string huge;
  // The largest 64-bit value: adding it to a position would wrap around, so this also covers a
  // bounds check done by such a sum.
  putNumber(huge, ~std::uint64_t(0));  // a length no payload holds
  huge += "abc";
  PayloadReader claims(huge);
  EXPECT_EQ(claims.bytes(), "");
  EXPECT_FALSE(claims.ok());
  // Because a failure sticks and later reads give zero or empty values, a caller can read several
  // fields and check once at the end.
  EXPECT_EQ(claims.number(), 0u);  // and stays failed
}

}  // namespace
}  // namespace lumo
