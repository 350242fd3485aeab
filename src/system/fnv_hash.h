// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace lumo {

// FNV-1a, 64 bits, fed in pieces. The program's records use it to tell bytes it wrote from
// bytes cut short or changed since, by accident or by hand; it is no guard against someone
// who recomputes it, and each record checks the files' identities besides.
struct FnvHash {
  std::uint64_t value = 0xcbf29ce484222325u;

  void add(std::string_view bytes) {
    for (const char byte : bytes) value = (value ^ static_cast<unsigned char>(byte)) * 0x100000001b3u;
  }
};

inline std::uint64_t fnvHashOf(std::string_view bytes) {
  FnvHash hash;
  hash.add(bytes);
  return hash.value;
}

}  // namespace lumo
