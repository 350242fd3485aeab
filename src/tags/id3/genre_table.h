// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumo {

// The program's genre vocabulary: the 126 names by ID3 genre number (0..79 the ID3v1
// list, 80..125 its common extension), and the fixed order in which the tag window's
// two genre lists show them. The data are constant; nothing fills them at run time.

inline constexpr int genreCount = 126;

// clang-format off: eight names a row, so that row r starts at genre 8r.
inline constexpr std::array<std::string_view, genreCount> genreNames{
    "Blues",
    "Classic Rock",
    "Country",
    "Dance",
    "Disco",
    "Funk",
    "Grunge",
    "Hip-Hop",
    "Jazz",
    "Metal",
    "New Age",
    "Oldies",
    "Other",
    "Pop",
    "R&B",
    "Rap",
    "Reggae",
    "Rock",
    "Techno",
    "Industrial",
    "Alternative",
    "Ska",
    "Death Metal",
    "Pranks",
    "Soundtrack",
    "Euro-Techno",
    "Ambient",
    "Trip-Hop",
    "Vocal",
    "Jazz+Funk",
    "Fusion",
    "Trance",
    "Classical",
    "Instrumental",
    "Acid",
    "House",
    "Game",
    "Sound Clip",
    "Gospel",
    "Noise",
    "AlternRock",
    "Bass",
    "Soul",
    "Punk",
    "Space",
    "Meditative",
    "Instrumental Pop",
    "Instrumental Rock",
    "Ethnic",
    "Gothic",
    "Darkwave",
    "Techno-Industrial",
    "Electronic",
    "Pop-Folk",
    "Eurodance",
    "Dream",
    "Southern Rock",
    "Comedy",
    "Cult",
    "Gangsta",
    "Top 40",
    "Christian Rap",
    "Pop/Funk",
    "Jungle",
    "Native American",
    "Cabaret",
    "New Wave",
    "Psychadelic",
    "Rave",
    "Showtunes",
    "Trailer",
    "Lo-Fi",
    "Tribal",
    "Acid Punk",
    "Acid Jazz",
    "Polka",
    "Retro",
    "Musical",
    "Rock & Roll",
    "Hard Rock",
    "Folk",
    "Folk-Rock",
    "National Folk",
    "Swing",
    "Fast Fusion",
    "Bebob",
    "Latin",
    "Revival",
    "Celtic",
    "Bluegrass",
    "Avantgarde",
    "Gothic Rock",
    "Progressive Rock",
    "Psychedelic Rock",
    "Symphonic Rock",
    "Slow Rock",
    "Big Band",
    "Chorus",
    "Easy Listening",
    "Acoustic",
    "Humour",
    "Speech",
    "Chanson",
    "Opera",
    "Chamber Music",
    "Sonata",
    "Symphony",
    "Booty Bass",
    "Primus",
    "Porn Groove",
    "Satire",
    "Slow Jam",
    "Club",
    "Tango",
    "Samba",
    "Folklore",
    "Ballad",
    "Power Ballad",
    "Rhythmic Soul",
    "Freestyle",
    "Duet",
    "Punk Rock",
    "Drum Solo",
    "A capella",
    "Euro-House",
    "Dance Hall",
};
// clang-format on

// The genre lists' order: the genre number of the item at each position, top to bottom.
// It follows no collation ("Acid Jazz" stands before "Acid"), so it is data, not a sort.
inline constexpr std::array<std::uint8_t, genreCount> genreListOrder{
    123, 74, 73,  34,  99,  20, 40,  26,  90,  116, 41, 85,  96,  89,  0,   107, 65,  88,  104, 102, 97,
    61,  1,  32,  112, 57,  2,  58,  125, 3,   50,  22, 4,   55,  122, 120, 98,  52,  48,  54,  124, 25,
    84,  80, 115, 81,  119, 5,  30,  36,  59,  38,  91, 49,  6,   79,  7,   35,  100, 19,  46,  47,  33,
    8,   29, 63,  86,  71,  45, 9,   77,  82,  64,  10, 66,  39,  11,  103, 12,  75,  13,  62,  53,  109,
    117, 23, 108, 92,  67,  93, 121, 43,  14,  15,  68, 16,  76,  87,  118, 78,  17,  114, 110, 69,  21,
    111, 95, 105, 42,  37,  24, 56,  44,  101, 83,  94, 106, 113, 18,  51,  60,  70,  31,  72,  27,  28,
};

namespace detail {

constexpr std::array<std::int16_t, genreCount> invertGenreListOrder() {
  std::array<std::int16_t, genreCount> positions{};
  for (auto& position : positions) position = -1;
  for (int position = 0; position < genreCount; ++position)
    positions[genreListOrder[position]] = std::int16_t(position);
  return positions;
}

constexpr bool genreListOrderIsPermutation() {
  std::array<bool, genreCount> seen{};
  for (const std::uint8_t number : genreListOrder) {
    if (number >= genreCount || seen[number]) return false;
    seen[number] = true;
  }
  return true;
}

constexpr bool genreNamesAreDistinct() {
  for (int a = 0; a < genreCount; ++a)
    for (int b = a + 1; b < genreCount; ++b)
      if (genreNames[a] == genreNames[b]) return false;
  return true;
}

}  // namespace detail

// Position of each genre in the lists, by genre number: the inverse of genreListOrder.
inline constexpr std::array<std::int16_t, genreCount> genreListPositions = detail::invertGenreListOrder();

static_assert(detail::genreListOrderIsPermutation(), "the list order must hold every genre exactly once");
static_assert(detail::genreNamesAreDistinct(), "genre names must differ");
static_assert(genreNames[0] == "Blues" && genreNames[125] == "Dance Hall");
static_assert(genreListPositions[0] == 14 && genreListPositions[17] == 100 && genreListPositions[123] == 0 &&
              genreListPositions[28] == 125);

// The name of genre n; nothing outside 0..125 (an ID3v1 genre byte can hold 0..255).
constexpr std::optional<std::string_view> genreName(std::int32_t n) {
  if (n < 0 || n >= genreCount) return std::nullopt;
  return genreNames[static_cast<std::size_t>(n)];
}

// The ID3v2 genre text that names genre n by number and name, "(13)Pop", which players
// that know only numbers and those that know only names both read; empty outside 0..125.
std::string genreReferenceText(std::int32_t n);

// The 0-based position of genre n in the genre lists; -1 (no item) outside 0..125.
constexpr std::int32_t genreListPosition(std::int32_t n) {
  if (n < 0 || n >= genreCount) return -1;
  return genreListPositions[static_cast<std::size_t>(n)];
}

}  // namespace lumo
