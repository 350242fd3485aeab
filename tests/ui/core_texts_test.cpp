// SPDX-License-Identifier: GPL-3.0-or-later
// The core's texts in the windows: each one the core can hand up has its English words, and
// in Chinese the windows make the core's own words of its records.
#include "ui/core_texts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "app/product.h"
#include "files/conflict_check.h"
#include "files/rename_pass.h"
#include "rules/encoding_mode.h"
#include "rules/mp3_mode.h"
#include "shown_texts_check.h"
#include "tags/tag_kind.h"
#include "text/code_page.h"
#include "ui/interface_language.h"
#include "ui/qt_text.h"
#include "ui/tag_repair_run.h"

namespace lumo {
namespace {

// Every fixed text of the core's tables that a window shows.
std::vector<std::string> coreTexts() {
  // These are copied into strings so that fixed texts and texts built further down can stand in
  // one list. A text that appears twice is only checked twice.
  std::vector<std::string> texts{
      std::string(renamedStatus),       std::string(renameFailedStatus), std::string(restoredStatus),
      std::string(restoreFailedStatus), std::string(notMp3Status),       std::string(untaggedStatus),
      std::string(productName()),       std::string(softwareName()),     std::string(alreadyUtf8Note)};
  // The tables are walked whole, so a row added to one of them is checked without a change here.
  for (const ConflictTexts& conflict : conflictTexts) texts.emplace_back(conflict.chinese);
  for (const TagKindName& kind : tagKindNames) texts.emplace_back(kind.status);
  for (const OfferedCodePage& page : offeredCodePages) texts.emplace_back(page.description);
  for (const PresetScheme& scheme : presetSchemes) texts.emplace_back(scheme.item);
  for (const std::string_view name : patternFieldNames) texts.emplace_back(name);
  // Walks the error numbers 1 to 199 by value instead of naming them, so a number with words in
  // that range cannot be forgotten. Zero is no error and is left out.
  for (int error = 1; error < 200; ++error) texts.emplace_back(systemErrorWords(error));
  // A system error and the same file are told with a number (renameFailureText).
  for (int cause = 0; cause <= int(FailureCause::SameFile); ++cause)
    if (FailureCause(cause) != FailureCause::System && FailureCause(cause) != FailureCause::SameFile)
      texts.push_back(failureText({FailureCause(cause), false, 0}));
  // This wording is asked for through markText, which needs an entry with both the conflict kind
  // and the reason set.
  FileEntry gaveUp;
  gaveUp.conflict.kind = ConflictKind::NoName;
  gaveUp.noNameReason = NoNameReason::ExpressionGaveUp;
  texts.push_back(markText(gaveUp));
  // The outcomes are listed by hand, so a new one has to be added here to be checked.
  for (const StepOutcome outcome : {StepOutcome::done, StepOutcome::unchanged, StepOutcome::failed})
    texts.emplace_back(repairStatusText(outcome));
  return texts;
}

// Switches the windows to English for one scope. The destructor puts Chinese back however the test
// ends, because the next test in this file compares Chinese texts without choosing a language
// itself.
struct English {
  // A failed switch marks the test as failed but lets it run on.
  English() { EXPECT_TRUE(useShownLanguage(ShownLanguage::English)); }
  ~English() { useShownLanguage(ShownLanguage::Chinese); }
};

TEST(CoreTexts, EveryTextOfTheCoreHasItsEnglishWords) {
  // It needs a name: an unnamed temporary would be destroyed at the end of this line, and the
  // checks below would run in Chinese.
  const English english;
  for (const std::string& text : coreTexts())
    EXPECT_FALSE(test::holdsChinese(coreText(text))) << text << " shows as " << coreText(text).toStdString();
  // Rows count from 0 in the record and from 1 on the screen, so 2 is shown as row 3.
  FileEntry duplicate;
  duplicate.conflict = {ConflictKind::Duplicate, 2};
  EXPECT_EQ(entryMarkText(duplicate), QStringLiteral("Same new name as row 3"));
  EXPECT_EQ(renameFailureText(RenameFailure::system(EACCES)), QStringLiteral("Permission denied"));
  // For a number without words of its own, the text carries the number itself.
  EXPECT_EQ(renameFailureText(RenameFailure::system(12345)), QStringLiteral("System error 12345"));
  // Only the tokens are replaced, #4 by Track, #1 by Artist and #2 by Title; the dot, spaces and
  // dash stay where they are.
  EXPECT_EQ(patternTokensText("#4. #1 - #2"), QStringLiteral("Track. Artist - Title"));
  EXPECT_EQ(productTitleText(), QStringLiteral("Lumo renamer V1.0  ") + toQString(productWebAddress()));
  // A text of a run, stored in the list as it was shown, stays as it is.
  EXPECT_EQ(coreText("Tags written"), QStringLiteral("Tags written"));
}

// The windows format the core's records themselves, in the core's own words.
TEST(CoreTexts, InChineseTheWindowsSayWhatTheCoreSays) {
  // The index in the table is used as the kind, so the table must keep the order of the enum.
  for (int kind = 0; kind < int(conflictTexts.size()); ++kind) {
    FileEntry entry;
    entry.conflict = {ConflictKind(kind), 6};
    EXPECT_EQ(entryMarkText(entry), toQString(markText(entry))) << kind;
  }
  // With this reason the mark is the tag status of the entry itself, so it is compared with the
  // literal word.
  FileEntry fromTag;
  fromTag.conflict.kind = ConflictKind::NoName;
  fromTag.noNameReason = NoNameReason::TagStatus;
  fromTag.tagStatus = untaggedStatus;
  EXPECT_EQ(entryMarkText(fromTag), QStringLiteral("无标签"));
  // Two system errors, one ordinary and one far outside the usual range, then a cause told with a
  // number and one told without.
  for (const RenameFailure failure :
       {RenameFailure::system(ENOSPC), RenameFailure::system(9999), RenameFailure{FailureCause::SameFile, false, 4},
        RenameFailure{FailureCause::PartnerFailed, false, 0}})
    EXPECT_EQ(renameFailureText(failure), toQString(failureText(failure)));
  // The two kinds fill different fields. The 4 and the 2 differ, so that swapping them in one of
  // the wordings would show.
  for (const RegexProblem& problem : {RegexProblem{RegexProblem::Kind::InvalidExpression, "missing )", 3, 0, 0},
                                      RegexProblem{RegexProblem::Kind::MissingGroup, "", 0, 4, 2}})
    EXPECT_EQ(regexProblemMessage(problem), toQString(regexProblemText(problem)));
  for (const PatternProblem::Kind kind : {PatternProblem::Kind::UnclosedBracket, PatternProblem::Kind::UnopenedBracket,
                                          PatternProblem::Kind::NestedBracket})
    EXPECT_EQ(patternProblemMessage({kind, 12}), toQString(patternProblemText({kind, 12})));
  // "#12" could be read as one token or as #1 followed by a 2; what is asked here is that both
  // sides read it alike.
  EXPECT_EQ(patternTokensText("#1-#12"), toQString(describePatternTokens("#1-#12")));
  EXPECT_EQ(productTitleText(), toQString(productTitle()));
  EXPECT_EQ(softwareNameText(), toQString(softwareName()));
}

}  // namespace
}  // namespace lumo
