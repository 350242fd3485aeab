// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/audio_format.h"

#include <algorithm>
#include <cstddef>

namespace lumo {

namespace {

constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// An extension is short: a longer tail is no format, whatever it holds.
constexpr std::size_t longestExtension = 4;
static_assert(std::all_of(audioExtensions.begin(), audioExtensions.end(),
                          [](const AudioExtension& row) { return row.extension.size() <= longestExtension; }));

}  // namespace

AudioFormat audioFormatOf(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return AudioFormat::none;
  const std::string_view tail = name.substr(dot + 1);
  if (tail.size() > longestExtension) return AudioFormat::none;
  // Bytes of a code page's characters beyond ASCII are 0x80 or more, so only ASCII letters
  // compare equal here.
  char lower[longestExtension];
  for (std::size_t i = 0; i < tail.size(); ++i) lower[i] = asciiLower(tail[i]);
  const std::string_view extension(lower, tail.size());
  for (const AudioExtension& row : audioExtensions)
    if (row.extension == extension) return row.format;
  return AudioFormat::none;
}

}  // namespace lumo
