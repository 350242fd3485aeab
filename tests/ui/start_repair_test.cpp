// SPDX-License-Identifier: GPL-3.0-or-later
// A tag write cut short, found when the window starts: settled before anything reads the
// file, and the user told which files got their old bytes back.
#include <gtest/gtest.h>

#include <QUrl>

#include "scripted_dialogs.h"
#include "support/temp_dir.h"
#include "system/edit_journal.h"
#include "system/journal_folder.h"
#include "tags/tag_bytes.h"
#include "tags/tag_update.h"
#include "ui/start_repair.h"

namespace lumo::test {
namespace {

TEST(StartRepair, AWriteCutShortIsSettledAndTold) {
  TempDir music;
  TempDir state;
  ScriptedDialogs dialogs;
  settleCutShortTagWrites(nullptr, dialogs, state.path(), "GBK");
  EXPECT_TRUE(dialogs.messages.empty()) << "nothing to tell";

  const std::string path = music.file("七里香.mp3");
  const std::string old = id3v2Tag(3, v23Frame("TIT2", bytes("\0OLD")) + std::string(900, '\0')) + silentAudio() +
                          "TAGOLD" + std::string(122, '\0');
  writeFile(path, old);
  TagUpdate update;
  update.id3v1 = update.id3v2 = TagChange::write;
  update.id3v1Record.title = update.id3v2Record.title = "NEW";
  update.writing.savedDirectory = state.path();
  ASSERT_TRUE(updateTags(path, update).succeeded());
  // As a kill after the ID3v2 tag was written left it.
  const std::string journal = listJournals(state.path()).front();
  std::string end;
  appendJournalEnd(end);
  const std::string bytes = readFile(journal);
  writeFile(journal, bytes.substr(0, bytes.size() - end.size()));
  const std::string written = readFile(path);
  writeFile(path, written.substr(0, written.size() - 128) + old.substr(old.size() - 128));

  settleCutShortTagWrites(nullptr, dialogs, state.path(), "GBK");
  EXPECT_TRUE(readFile(path) == old);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].request.text.contains(QStringLiteral("以下文件已恢复原来的内容")));
  EXPECT_TRUE(dialogs.messages[0].request.text.contains(QStringLiteral("七里香.mp3")));
  settleCutShortTagWrites(nullptr, dialogs, state.path(), "GBK");
  EXPECT_EQ(dialogs.messages.size(), 1u) << "settled once, for good";
}

}  // namespace
}  // namespace lumo::test
