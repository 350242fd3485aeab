// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/audio_format.h"

#include <gtest/gtest.h>

#include <string>

namespace lumo {
namespace {

// Checks that a file's format is told from its name alone, by the text after the last dot and
// whatever its letter case. Each row pairs a name with the format expected, and a single loop runs
// them all. No file is opened, so the names need not exist.
struct FormatCase {
  const char* name;  // of the row
  std::string fileName;
  AudioFormat format;
};

TEST(AudioFormatTest, TellsTheFormatFromTheExtension) {
  // The extension has to match whole: "a.flacx" and "a.mp" give none, though one begins with a
  // known extension and the other is the start of one. A dot is needed too, so "mp3" gives none
  // while ".mp3" counts as an MP3.
  const FormatCase cases[] = {
      {"mp3/lower", "a.mp3", AudioFormat::mp3},
      {"mp3/mixed-case", "Song.Mp3", AudioFormat::mp3},
      {"mp3/last-dot-counts", "a.flac.mp3", AudioFormat::mp3},
      {"mp3/dot-file", ".mp3", AudioFormat::mp3},
      {"flac/upper", "B.FLAC", AudioFormat::flac},
      {"ogg/vorbis-name", "c.ogg", AudioFormat::ogg},
      {"ogg/opus-name", "c.opus", AudioFormat::ogg},
      {"ogg/speex-name", "c.spx", AudioFormat::ogg},
      {"ogg/flac-name", "c.oga", AudioFormat::ogg},
      {"mp4/m4a", "d.m4a", AudioFormat::mp4},
      {"mp4/m4b", "d.M4B", AudioFormat::mp4},
      {"mp4/mp4", "d.mp4", AudioFormat::mp4},
      {"asf/wma", "e.wma", AudioFormat::asf},
      {"ape", "f.ape", AudioFormat::ape},
      {"wavpack", "g.wv", AudioFormat::wavPack},
      {"musepack", "h.mpc", AudioFormat::musepack},
      {"trueaudio", "i.tta", AudioFormat::trueAudio},
      {"aiff/aif", "j.aif", AudioFormat::aiff},
      {"aiff/aiff", "j.aiff", AudioFormat::aiff},
      {"wav", "k.WAV", AudioFormat::wav},
      {"none/no-extension", "mp3", AudioFormat::none},
      {"none/other-type", "notes.txt", AudioFormat::none},
      {"none/extension-elsewhere", "a.mp3.txt", AudioFormat::none},
      {"none/longer-extension", "a.flacx", AudioFormat::none},
      {"none/prefix-of-one", "a.mp", AudioFormat::none},
      {"none/empty-extension", "a.", AudioFormat::none},
      // A GBK character's bytes are never taken for ASCII letters.
      {"none/gbk-bytes", "a.\xC3\xD7", AudioFormat::none},
  };
  // EXPECT lets the loop go on after a mismatch, so one run names every failing row.
  for (const FormatCase& c : cases) EXPECT_EQ(audioFormatOf(c.fileName), c.format) << c.name;
}

}  // namespace
}  // namespace lumo
