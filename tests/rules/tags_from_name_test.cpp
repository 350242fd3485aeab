// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "rules/mp3_mode.h"
#include "rules/tags_from_name.h"
#include "support/temp_dir.h"
#include "tags/tag_bytes.h"
#include "tags/tag_update.h"

namespace lumo {
namespace {

TEST(NamePattern, RefusesWhatCannotBeMatched) {
  // Fields run from #1 to #6, so #7 and #0 count as plain text and leave the pattern without a
  // field. Two fields need text between them, or nothing would tell where the first one ends, and
  // one such pair spoils a pattern that is otherwise fine, as in "#4 #1#2".
  const std::pair<const char*, NamePatternFault> rows[] = {
      {"", NamePatternFault::empty},
      {"abc", NamePatternFault::noField},
      {"#7 - #0", NamePatternFault::noField},
      {"#1#2", NamePatternFault::adjacentFields},
      {"#12", NamePatternFault::adjacentFields},
      {"#4 #1#2", NamePatternFault::adjacentFields},
      {"#1 - #2", NamePatternFault::none},
      {"[#5] #2", NamePatternFault::none},
  };
  for (const auto& [text, fault] : rows) EXPECT_EQ(parseNamePattern(text).fault, fault) << text;
}

struct MatchCase {
  const char* name;
  const char* pattern;
  const char* mainName;
  // The six fields "#1".."#6" would give; "-" for a field the pattern does not name. No
  // row at all for a name that does not match.
  std::optional<std::array<const char*, 6>> fields;
};
void PrintTo(const MatchCase& row, std::ostream* out) { *out << row.name; }

class NameMatching : public testing::TestWithParam<MatchCase> {};

TEST_P(NameMatching, TakesTheNameApart) {
  const MatchCase& row = GetParam();
  const NamePattern pattern = parseNamePattern(row.pattern);
  ASSERT_TRUE(pattern.valid());
  const std::optional<NameFields> fields = matchNamePattern(pattern.pattern, row.mainName);
  // Has to hold before the values are read: past this line and the return below, both sides are
  // known to have fields.
  ASSERT_EQ(fields.has_value(), row.fields.has_value());
  if (!fields) return;
  for (std::size_t i = 0; i < 6; ++i) {
    const std::string_view expected = (*row.fields)[i];
    // An absent field reads as "-", so a field that is wrongly present fails the row even when its
    // text is empty.
    EXPECT_EQ((*fields)[i].value_or("-"), expected) << "#" << i + 1;
  }
}

// Fields are trimmed after the split and must then hold some text, so "  - B" fails under #1-#2. A
// separator counts with its spaces: the "- " that opens "- A - B" is not " - " and stays in the
// artist.
INSTANTIATE_TEST_SUITE_P(
    Table, NameMatching,
    testing::Values(
        MatchCase{"dash", "#1 - #2", "周杰伦 - 青花瓷", {{"周杰伦", "青花瓷", "-", "-", "-", "-"}}},
        MatchCase{"underscore", "#1_#3_#2", "A_Album_B", {{"A", "B", "Album", "-", "-", "-"}}},
        MatchCase{"dot", "#4.#2", "01.Title", {{"-", "Title", "-", "01", "-", "-"}}},
        MatchCase{"track-prefix", "#4 #1", "07 Some Artist", {{"Some Artist", "-", "-", "07", "-", "-"}}},
        // The last field takes the rest: the title keeps the separators after the first.
        MatchCase{"extra-separators", "#1 - #2", "A - B - C", {{"A", "B - C", "-", "-", "-", "-"}}},
        MatchCase{"literals-around", "[#5] #2 (live)", "[1999] Song (live)", {{"-", "Song", "-", "-", "1999", "-"}}},
        MatchCase{"spaces-trimmed", "#1-#2", "A - B", {{"A", "B", "-", "-", "-", "-"}}},
        MatchCase{"ideographic-spaces-trimmed", "#1-#2", "张三\u3000-\u3000歌", {{"张三", "歌", "-", "-", "-", "-"}}},
        MatchCase{"spaces-alone", "#1-#2", "  - B", std::nullopt},
        MatchCase{"chinese-separator", "#1－#2－#6", "张三－歌－流行", {{"张三", "歌", "-", "-", "-", "流行"}}},
        MatchCase{"field-starts-with-separator", "#1 - #2", "- A - B", {{"- A", "B", "-", "-", "-", "-"}}},
        MatchCase{"no-separator", "#1 - #2", "AB", std::nullopt},
        MatchCase{"empty-first-field", "#1 - #2", " - B", std::nullopt},
        MatchCase{"empty-last-field", "#1 - #2", "A - ", std::nullopt},
        MatchCase{"missing-prefix", "[#5] #2", "1999 Song", std::nullopt},
        MatchCase{"missing-suffix", "#2 (live)", "Song", std::nullopt},
        // The suffix cannot also be the separator: "A - " holds no title.
        MatchCase{"suffix-overlaps", "#1 - #2 - ", "A - ", std::nullopt}),
    [](const testing::TestParamInfo<MatchCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so the dashes have
      // to go.
      std::string name = info.param.name;
      for (char& c : name)
        if (c == '-') c = '_';
      return name;
    });

// Takes the parsed pattern without looking at its fault, so it should be given valid patterns
// only.
NameTagOptions optionsOf(const char* pattern, NameTagTarget target = NameTagTarget::id3v2) {
  NameTagOptions options;
  options.pattern = parseNamePattern(pattern).pattern;
  options.target = target;
  return options;
}

TEST(PlanNameTags, ReadsNamesAsTheListShowsThem) {
  const NameTagOptions options = optionsOf("#1 - #2");
  // GBK bytes of "周杰伦 - 青花瓷", as an old archive leaves them.
  const NameTagPlan gbk = planNameTags("\xD6\xDC\xBD\xDC\xC2\xD7 - \xC7\xE0\xBB\xA8\xB4\xC9.MP3", options);
  ASSERT_EQ(gbk.status, NameTagStatus::matched);
  EXPECT_EQ(gbk.fields[0], "周杰伦");
  EXPECT_EQ(gbk.fields[1], "青花瓷");
  EXPECT_EQ(planNameTags("A - B.txt", options).status, NameTagStatus::notMp3);
  EXPECT_EQ(planNameTags("A - B.wav", options).fields[1], "B");
  EXPECT_EQ(planNameTags("AB.mp3", options).status, NameTagStatus::noMatch);
  // 0x81 is a character neither of GBK nor of Windows-1252.
  EXPECT_EQ(planNameTags("\x81 - B.mp3", options).status, NameTagStatus::undecodable);
  // Only the main name is matched: the dots before the extension belong to it.
  EXPECT_EQ(planNameTags("A - B.remix.mp3", options).fields[1], "B.remix");
}

TEST(PlanNameTags, NamesWhatId3v1CutsAndCannotHold) {
  const std::string longTitle(31, 'x');
  const NameTagPlan v2 = planNameTags("A - " + longTitle + ".mp3", optionsOf("#1 - #2"));
  EXPECT_TRUE(v2.v1Cut.empty()) << "ID3v2 is not written to ID3v1's slots";
  const NameTagPlan both = planNameTags("A - " + longTitle + ".mp3", optionsOf("#1 - #2", NameTagTarget::both));
  EXPECT_EQ(both.v1Cut, (std::vector<std::string TagRecord::*>{&TagRecord::title}));
  // A file of another format gets its own tag, which has no slots and holds every character.
  const NameTagPlan flac = planNameTags("한 - " + longTitle + ".flac", optionsOf("#1 - #2", NameTagTarget::both));
  EXPECT_TRUE(flac.v1Cut.empty() && flac.losses.empty());
  // "한" has no GBK form: lost in ID3v1, kept in ID3v2's UTF-16.
  const NameTagPlan korean = planNameTags("한 - B.mp3", optionsOf("#1 - #2", NameTagTarget::both));
  ASSERT_EQ(korean.losses.id3v1.size(), 1u);
  EXPECT_EQ(korean.losses.id3v1[0].field, &TagRecord::artist);
  EXPECT_TRUE(korean.losses.id3v2.empty());
}

TEST(NameTagPlan, TheWriteGetsTheNamedFieldsInTokenOrder) {
  const NameTagOptions options = optionsOf("#4 #1 - #6", NameTagTarget::both);
  const NameTagPlan plan = planNameTags("03 Artist - rock.mp3", options);
  const NameTagFile file = nameTagFileOf("/d/03 Artist - rock.mp3", plan);
  EXPECT_EQ(file.path, "/d/03 Artist - rock.mp3");
  EXPECT_EQ(file.texts, (std::vector<NamedFieldText>{
                            {&TagRecord::artist, "Artist"}, {&TagRecord::track, "03"}, {&TagRecord::genre, "rock"}}));
  EXPECT_FALSE(nameTagFileOf("/d/x.mp3", planNameTags("x.mp3", options)).texts) << "a name that does not match";
}

// Name, tags, name: the naming mode with the same pattern gives back the name the tags
// came from. Its brackets are optional parts, so a bracket of the name is "\[" there.
TEST(TagsFromName, RoundTripThroughTheNamingMode) {
  struct Row {
    const char* pattern;
    const char* namingPattern;
    const char* name;
  };
  const Row rows[] = {
      {"#1 - #2", "#1 - #2", "周杰伦 - 青花瓷.mp3"},
      {"#4. #2", "#4. #2", "01. A - B.mp3"},
      {"#1_#3_#2", "#1_#3_#2", "A_Album_B C.mp3"},
      {"[#5] #1 - #2", "\\[#5\\] #1 - #2", "[1999] X - Y.mp3"},
  };
  for (const auto& [pattern, namingPattern, name] : rows) {
    test::TempDir dir;
    test::writeFile(dir.file(name), test::silentAudio());
    const NameTagOptions options = optionsOf(pattern);
    const NameTagPlan plan = planNameTags(name, options);
    ASSERT_EQ(plan.status, NameTagStatus::matched) << name;
    Mp3Tags none;
    none.opened = true;
    ASSERT_TRUE(
        updateTags(dir.file(name), nameTagUpdate(namedFieldTextsOf(plan.fields), none, options, {})).succeeded());
    FileList list;
    appendEntries(list, {name}, dir.path());
    applyMp3Mode(list, {namingPattern, false}, 1, NamingOptions{});
    EXPECT_EQ(list.entries[0].newName, name) << pattern;
  }
}

}  // namespace
}  // namespace lumo
