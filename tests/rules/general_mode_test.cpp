// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "rules/general_mode.h"
#include "rules/mode_test_support.h"

namespace lumo {
namespace {

using test::newNamesOf;

// Equal old names leave the counter as the only thing that can make the results differ.
std::vector<std::string> repeated(const std::string& name, std::size_t count) {
  return std::vector<std::string>(count, name);
}

// Names go in as a list because the counter runs on from one entry to the next; expected holds one
// result for each old name, in the same order.
struct GeneralCase {
  const char* name;
  GeneralOptions options;
  std::vector<std::string> oldNames;
  std::vector<std::string> expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const GeneralCase& row, std::ostream* out) { *out << row.name; }

// Lets a row spell out only the fields that matter to it; the lambda sets them and the others keep
// their defaults.
GeneralOptions with(auto change) { return test::optionsWith<GeneralOptions>(change); }

class GeneralMode : public testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralMode, BuildsTheNames) {
  EXPECT_EQ(newNamesOf(GetParam().oldNames, GetParam().options), GetParam().expected);
}

// The first row fixes the defaults the others build on: the main name is replaced by a counter
// that starts at 0 and goes up by 1, and the extension stays. Row names become test names, so they
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralMode,
    testing::Values(
        GeneralCase{"initial_state", {}, {"a.mp3", "b.mp3", "c"}, {"0.mp3", "1.mp3", "2"}},
        GeneralCase{
            "increment_zero_gives_equal_names", with([](auto& o) { o.increment = 0; }), {"a.x", "b.x"}, {"0.x", "0.x"}},
        GeneralCase{"padded_base",
                    with([](auto& o) {
                      // The width covers the counter alone, not the base: 1 gives "001", and from
                      // 10 on one zero is dropped, so the twelfth name ends in "012".
                      o.nameBase = "pic";
                      o.nameDigits = 3;
                      o.start = 1;
                    }),
                    repeated("img.jpg", 12),
                    {"pic001.jpg", "pic002.jpg", "pic003.jpg", "pic004.jpg", "pic005.jpg", "pic006.jpg", "pic007.jpg",
                     "pic008.jpg", "pic009.jpg", "pic010.jpg", "pic011.jpg", "pic012.jpg"}},
        GeneralCase{"padding_recomputed_when_the_counter_grows",
                    with([](auto& o) {
                      // The width is a minimum: 98 and 99 fill it, and 100 takes a third digit
                      // instead of being cut.
                      o.nameDigits = 2;
                      o.start = 98;
                    }),
                    {"a", "b", "c"},
                    {"98", "99", "100"}},
        GeneralCase{"padding_kept_when_the_counter_shrinks",
                    with([](auto& o) {
                      // Going down from 100 to 99 brings no zero back. The padding found for 100
                      // was empty and stays so, hence "99" and not "099".
                      o.nameDigits = 3;
                      o.start = 100;
                      o.increment = -1;
                    }),
                    {"a", "b"},
                    {"100", "99"}},
        GeneralCase{"sign_counts_in_the_padding",
                    with([](auto& o) {
                      // "-5" is two characters long, so a width of 3 leaves room for one zero,
                      // which goes in front of the sign.
                      o.nameDigits = 3;
                      o.start = -5;
                    }),
                    {"a"},
                    {"0-5"}},
        GeneralCase{"no_padding_when_the_text_is_longer", with([](auto& o) { o.start = 123; }), {"a"}, {"123"}},
        GeneralCase{"digits_zero_still_writes_the_counter", with([](auto& o) { o.nameDigits = 0; }), {"a"}, {"0"}},
        GeneralCase{"prefix_and_suffix",
                    with([](auto& o) {
                      // Fixes the order of the parts: prefix, base, counter, suffix.
                      o.namePrefix = "[";
                      o.nameBase = "歌";
                      o.nameSuffix = "]";
                      o.start = 7;
                    }),
                    {"x.mp3"},
                    {"[歌7].mp3"}},
        GeneralCase{"extension_removed", with([](auto& o) { o.applyTo = ApplyTo::Extension; }), {"song.mp3"}, {"song"}},
        GeneralCase{"extension_replaced_without_counter",
                    with([](auto& o) {
                      // The extension digits are left unset, so no number is written, and a name
                      // that had no extension gets a dot as well.
                      o.applyTo = ApplyTo::Extension;
                      o.newExt = "txt";
                    }),
                    {"a.doc", "README"},
                    {"a.txt", "README.txt"}},
        GeneralCase{"extension_numbered_keeps_its_dot",
                    with([](auto& o) {
                      // Numbering the extension takes both the digits text and its number. Behind
                      // the old dot come prefix "x", new extension "t" and the counter 1 padded to
                      // "01".
                      o.applyTo = ApplyTo::Extension;
                      o.extPrefix = "x";
                      o.newExt = "t";
                      o.extDigitsText = "2";
                      o.extDigits = 2;
                      o.start = 1;
                    }),
                    {"a.mp3"},
                    {"a.xt01"}},
        GeneralCase{"numbered_extension_without_old_extension_has_no_dot",
                    with([](auto& o) {
                      // Unlike the plain replacement above, which gives "README.txt", a numbered
                      // extension is joined straight to a name that had none.
                      o.applyTo = ApplyTo::Extension;
                      o.newExt = "txt";
                      o.extDigitsText = "2";
                      o.extDigits = 2;
                      o.start = 1;
                    }),
                    {"README"},
                    {"READMEtxt01"}},
        GeneralCase{"both",
                    with([](auto& o) {
                      // One counter serves both parts and moves once per entry: 5 in both halves
                      // of the first name, then 5 + 2 = 7 in both halves of the second.
                      o.applyTo = ApplyTo::Both;
                      o.nameBase = "f";
                      o.newExt = "e";
                      o.extDigitsText = "1";
                      o.extDigits = 1;
                      o.start = 5;
                      o.increment = 2;
                    }),
                    {"x.a", "y.b"},
                    {"f5.e5", "f7.e7"}},
        GeneralCase{
            "dot_file_keeps_its_extension", with([](auto& o) { o.nameBase = "b"; }), {".htaccess"}, {"b0.htaccess"}},
        GeneralCase{
            "leading_dot_of_the_main_name_kept", with([](auto& o) { o.namePrefix = "p"; }), {"..x.txt"}, {".p0.txt"}},
        GeneralCase{"huge_numbers_saturate",
                    with([](auto& o) {
                      // The first step would pass the largest 64-bit value, and signed overflow is
                      // undefined in C++. The counter stops at that value and stays there, so the
                      // second and third names are equal.
                      o.start = INT64_MAX - 1;
                      o.increment = INT64_MAX;
                    }),
                    {"a", "b", "c"},
                    {"9223372036854775806", "9223372036854775807", "9223372036854775807"}}),
    [](const testing::TestParamInfo<GeneralCase>& info) { return info.param.name; });

TEST(ZeroPadding, CountsTheSign) {
  // The result is the zeros alone, without the number: width 3 less one digit gives "00", and the
  // sign of -7 uses up one more. A width that is too small or negative gives no zeros.
  EXPECT_EQ(zeroPadding(3, 7), "00");
  EXPECT_EQ(zeroPadding(3, -7), "0");
  EXPECT_EQ(zeroPadding(1, 123), "");
  EXPECT_EQ(zeroPadding(-4, 1), "");
}

TEST(GeneralModeFolders, AFolderHasNoExtension) {
  FileList list;
  // A folder and a file of the same name, in this order, so that only the kind of entry can
  // explain a different result; the checks below go by index.
  appendFolderEntry(list, "Photos.2023", "/d/");
  appendEntries(list, {"Photos.2023"}, "/d/");
  GeneralOptions options;
  options.nameBase = "x";
  options.applyTo = ApplyTo::Both;
  options.newExt = "e";
  computeNewNames(list, options, list.count(), {});
  EXPECT_EQ(list.entries[0].newName, "x0.e") << "the whole name is the main name";
  EXPECT_EQ(list.entries[1].newName, "x1.e");
  // Computing the same list again replaces the earlier names. The folder has no extension to
  // replace, so ".e" goes behind its whole name, while the file loses "2023"; the base "x" is
  // still set but plays no part.
  options.applyTo = ApplyTo::Extension;
  computeNewNames(list, options, list.count(), {});
  EXPECT_EQ(list.entries[0].newName, "Photos.2023.e");
  EXPECT_EQ(list.entries[1].newName, "Photos.e");
}

}  // namespace
}  // namespace lumo
