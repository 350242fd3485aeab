// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace lumo {

// The audio formats whose tags the program reads and writes. MP3 files go through the
// program's own ID3 code; every other format through TagLib, one folder each beside id3/.
// An Ogg file is one format here: which codec it carries (Vorbis, Opus, Speex or FLAC) is
// told from its first page when it is read, not from its name.
enum class AudioFormat { none, mp3, flac, ogg, mp4, asf, ape, wavPack, musepack, trueAudio, aiff, wav };

// The one answer to "which format is this file?", from its name (the file system's bytes):
// the text after its last "." compared with the table below, letter case aside, as file
// types are named: "Song.Mp3" is an MP3 file, "mp3" (no extension) is of no format.
AudioFormat audioFormatOf(std::string_view name);

// The files of the tag window and of the repair to Unicode, which are ID3 alone.
inline bool isMp3File(std::string_view name) { return audioFormatOf(name) == AudioFormat::mp3; }
// The files that have tags to name them by and to write from their names.
inline bool isAudioFile(std::string_view name) { return audioFormatOf(name) != AudioFormat::none; }

struct AudioExtension {
  std::string_view extension;  // lower case
  AudioFormat format;
};

inline constexpr std::array<AudioExtension, 18> audioExtensions{{
    {"mp3", AudioFormat::mp3},
    {"flac", AudioFormat::flac},
    {"ogg", AudioFormat::ogg},
    {"oga", AudioFormat::ogg},
    {"opus", AudioFormat::ogg},
    {"spx", AudioFormat::ogg},
    {"m4a", AudioFormat::mp4},
    {"m4b", AudioFormat::mp4},
    {"mp4", AudioFormat::mp4},
    {"wma", AudioFormat::asf},
    {"ape", AudioFormat::ape},
    {"wv", AudioFormat::wavPack},
    {"mpc", AudioFormat::musepack},
    {"tta", AudioFormat::trueAudio},
    {"aif", AudioFormat::aiff},
    {"aiff", AudioFormat::aiff},
    {"aifc", AudioFormat::aiff},
    {"wav", AudioFormat::wav},
}};

}  // namespace lumo
