// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace lumo {

// The flag bits of ID3v2 tag headers and frame headers, by version. ID3v2.2 frames have
// no flags; ID3v2.4 moved every frame flag of ID3v2.3 and added its own.

// The tag header's flags byte.
inline constexpr std::uint8_t tagUnsynchronised = 0x80;
inline constexpr std::uint8_t tagExtendedHeader = 0x40;  // ID3v2.3 and 2.4
inline constexpr std::uint8_t v22TagCompressed = 0x40;   // the same bit in ID3v2.2; never defined further
inline constexpr std::uint8_t v24TagFooter = 0x10;

// Frame status flags: what a program that changes the tag or the file does with the frame.
inline constexpr std::uint8_t v23TagAlterDiscard = 0x80;
inline constexpr std::uint8_t v23FileAlterDiscard = 0x40;
inline constexpr std::uint8_t v23ReadOnly = 0x20;
inline constexpr std::uint8_t v23StatusFlags = v23TagAlterDiscard | v23FileAlterDiscard | v23ReadOnly;
inline constexpr std::uint8_t v24TagAlterDiscard = 0x40;
inline constexpr std::uint8_t v24FileAlterDiscard = 0x20;
inline constexpr std::uint8_t v24ReadOnly = 0x10;

// ID3v2.4 keeps the three status flags of ID3v2.3 one bit lower.
constexpr std::uint8_t v23StatusFromV24(std::uint8_t v24Status) {
  return std::uint8_t((v24Status << 1) & v23StatusFlags);
}
static_assert(v23StatusFromV24(v24TagAlterDiscard) == v23TagAlterDiscard &&
              v23StatusFromV24(v24FileAlterDiscard) == v23FileAlterDiscard &&
              v23StatusFromV24(v24ReadOnly) == v23ReadOnly && v23StatusFromV24(0x0F) == 0);

// Frame format flags: what stands in front of the frame's content, and how it is stored.
inline constexpr std::uint8_t v23Compressed = 0x80;  // a 4-byte decompressed size in front
inline constexpr std::uint8_t v23Encrypted = 0x40;   // a method byte in front
inline constexpr std::uint8_t v23Grouped = 0x20;     // a group byte in front
inline constexpr std::uint8_t v24Grouped = 0x40;     // a group byte in front
inline constexpr std::uint8_t v24Compressed = 0x08;
inline constexpr std::uint8_t v24Encrypted = 0x04;
inline constexpr std::uint8_t v24Unsynchronised = 0x02;
inline constexpr std::uint8_t v24DataLength = 0x01;  // a 4-byte sync-safe length in front

}  // namespace lumo
