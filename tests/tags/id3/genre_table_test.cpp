// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>

#include "tags/id3/genre_table.h"

namespace lumo {
namespace {

// Checks the genre table from three sides: number to name, number to reference text, and number to
// row in the sorted list. Numbers 0 to 125 are in the table; outside it the lookups answer with no
// name, an empty text or -1. The list order and the positions are two tables that must change
// together, so one test walks all numbers through both.
TEST(GenreTable, NamesByNumber) {
  EXPECT_EQ(genreName(0), "Blues");
  EXPECT_EQ(genreName(17), "Rock");
  EXPECT_EQ(genreName(79), "Hard Rock");
  EXPECT_EQ(genreName(80), "Folk");
  EXPECT_EQ(genreName(125), "Dance Hall");
  for (const int outside : {126, 127, 255, -1, -2147483647 - 1, 2147483647})
    EXPECT_FALSE(genreName(outside)) << outside;
}

TEST(GenreTable, ReferenceTextNamesTheGenreByNumberAndName) {
  EXPECT_EQ(genreReferenceText(0), "(0)Blues");
  EXPECT_EQ(genreReferenceText(13), "(13)Pop");
  EXPECT_EQ(genreReferenceText(125), "(125)Dance Hall");
  for (const int outside : {126, 255, -1}) EXPECT_EQ(genreReferenceText(outside), "") << outside;
}

TEST(GenreTable, ListPositions) {
  EXPECT_EQ(genreListPosition(0), 14);
  EXPECT_EQ(genreListPosition(17), 100);
  EXPECT_EQ(genreListPosition(123), 0);
  EXPECT_EQ(genreListPosition(28), 125);
  EXPECT_EQ(genreListPosition(125), 28);
  for (const int outside : {126, 127, 255, -1}) EXPECT_EQ(genreListPosition(outside), -1) << outside;
}

TEST(GenreTable, ListOrderAndPositionsAreInverse) {
  std::set<std::string_view> names;
  for (int n = 0; n < genreCount; ++n) {
    // Genre 0 sits in row 14, so row 14 must lead back to 0.
    EXPECT_EQ(genreListOrder[static_cast<std::size_t>(genreListPosition(n))], n);
    names.insert(*genreName(n));
  }
  // A set drops duplicates, so two genres sharing a name would make it smaller than 126.
  EXPECT_EQ(names.size(), 126u);
}

TEST(GenreTable, ListBeginsAndEndsAsShown) {
  const std::vector<std::string_view> top = {"A capella",  "Acid Jazz",   "Acid Punk",  "Acid",
                                             "Acoustic",   "Alternative", "AlternRock", "Ambient",
                                             "Avantgarde", "Ballad",      "Bass",       "Bebob"};
  for (std::size_t p = 0; p < top.size(); ++p) EXPECT_EQ(genreNames[genreListOrder[p]], top[p]) << p;
  const std::vector<std::string_view> bottom = {"Trailer", "Trance", "Tribal", "Trip-Hop", "Vocal"};
  // Rows 121 to 125 are the last five of 126.
  for (std::size_t i = 0; i < bottom.size(); ++i) EXPECT_EQ(genreNames[genreListOrder[121 + i]], bottom[i]) << i;
}

}  // namespace
}  // namespace lumo
