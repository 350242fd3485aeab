// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Builders for the byte fixtures of the tag tests: frames and tags put together from
// their parts, so that each test row shows only the bytes it is about.

#include <cstdint>
#include <string>
#include <string_view>

namespace lumo::test {

// A std::string from bytes that may hold zeros: bytes("\x00\x41").
template <std::size_t N>
std::string bytes(const char (&text)[N]) {
  return std::string(text, N - 1);
}

inline std::string bigEndian(std::uint32_t value, int width) {
  std::string out;
  for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
  return out;
}

inline std::string syncSafe(std::uint32_t value) {
  return {static_cast<char>((value >> 21) & 0x7F), static_cast<char>((value >> 14) & 0x7F),
          static_cast<char>((value >> 7) & 0x7F), static_cast<char>(value & 0x7F)};
}

inline std::string v22Frame(std::string_view id, std::string_view data) {
  return std::string(id) + bigEndian(std::uint32_t(data.size()), 3) + std::string(data);
}

inline std::string v23Frame(std::string_view id, std::string_view data,
                            std::string_view flags = std::string_view("\0\0", 2)) {
  return std::string(id) + bigEndian(std::uint32_t(data.size()), 4) + std::string(flags) + std::string(data);
}

inline std::string v24Frame(std::string_view id, std::string_view data,
                            std::string_view flags = std::string_view("\0\0", 2)) {
  return std::string(id) + syncSafe(std::uint32_t(data.size())) + std::string(flags) + std::string(data);
}

// A tag header for `body` (its size field counts the body) followed by the body.
inline std::string id3v2Tag(int version, std::string_view body, std::uint8_t flags = 0) {
  return std::string("ID3") + static_cast<char>(version) + '\0' + static_cast<char>(flags) +
         syncSafe(std::uint32_t(body.size())) + std::string(body);
}

// Three MPEG-1 Layer III frames of silence, the audio of the tests' MP3 files.
inline std::string silentAudio() {
  std::string frame = bytes("\xFF\xFB\x18\xC4") + std::string(140, '\0');
  return frame + frame + frame;
}

}  // namespace lumo::test
