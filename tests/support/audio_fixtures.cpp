// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/audio_fixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "support/temp_dir.h"

namespace lumo::test {

namespace {

// Arguments are given to the shell in single quotes, each quote of them closed and escaped.
std::string shellWord(std::string_view argument) {
  std::string out = "'";
  // A single quote cannot be escaped inside single quotes, so the quoting is closed, an escaped
  // quote added, and the quoting opened again: it's becomes 'it'\''s'. All other characters, "$"
  // and blanks among them, reach the command as they are.
  for (const char c : argument) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string outputOf(const std::string& command) {
  std::string out;
  // The pipe carries only standard output. Callers that want error messages in the failure text
  // add 2>&1 to the command themselves.
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  std::size_t count = 0;
  while ((count = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), count);
  // pclose waits for the command and gives its exit status. A failure is recorded in the running
  // test but does not stop it, and the output read so far is still returned.
  if (pclose(pipe) != 0) ADD_FAILURE() << "failed: " << command << "\n" << out;
  return out;
}

// The file name is added directly, so the directory macro has to end with a slash.
const std::string tagger = std::string(LUMO_TEST_SUPPORT_DIR) + "tag_with_mutagen.py";

}  // namespace

const std::vector<AudioFixtureFormat>& audioFixtureFormats() {
  // The third value is either a piece of an ffmpeg command line or one of two marks, "tone.ape"
  // and "mpcenc", which makeAudioFixture handles on its own. Both MP4 formats share the extension
  // m4a, so with the same directory and stem the second would overwrite the first.
  static const std::vector<AudioFixtureFormat> formats{
      {"flac", "flac", "-c:a flac", true},
      {"ogg-vorbis", "ogg", "-c:a libvorbis", false},
      {"ogg-opus", "opus", "-c:a libopus", false},
      {"ogg-speex", "spx", "-c:a libspeex -ar 16000", false},
      {"ogg-flac", "oga", "-c:a flac -f ogg", false},
      {"mp4-aac", "m4a", "-c:a aac", true},
      {"mp4-alac", "m4a", "-c:a alac", true},
      {"asf", "wma", "-c:a wmav2", false},
      {"ape", "ape", "tone.ape", true},
      {"wavpack", "wv", "-c:a wavpack", true},
      {"musepack", "mpc", "mpcenc", true},
      {"trueaudio", "tta", "-c:a tta", true},
      {"aiff", "aiff", "-c:a pcm_s16be", true},
      {"wav", "wav", "-c:a pcm_s16le", true},
  };
  return formats;
}

std::string makeAudioFixture(const std::string& directory, const AudioFixtureFormat& format, std::string_view stem,
                             const std::vector<std::string>& arguments) {
  // The directory must end with a slash, as nothing is put between it and the stem.
  const std::string path = directory + std::string(stem) + "." + format.extension;
  // Half a second of a 440 Hz tone. Source metadata is dropped and the bitexact flag keeps version
  // strings out, so the tags in a fixture are those the test asks for. The encoder options and the
  // output path are added behind this.
  const std::string tone =
      "ffmpeg -nostdin -v error -y -f lavfi -i sine=f=440:d=0.5:r=44100 -map_metadata -1 -fflags +bitexact ";
  const std::string encoder = format.encoder;
  if (encoder == "tone.ape") {
    writeFile(path, readFixture("tone.ape"));
  } else if (encoder == "mpcenc") {
    // mpcenc gets its tone through a WAV file made by ffmpeg. The commands are joined with &&, so
    // the first failure ends the chain and is what outputOf reports.
    const std::string wav = directory + std::string(stem) + ".source.wav";
    outputOf(tone + shellWord(wav) + " 2>&1 && mpcenc --silent --overwrite " + shellWord(wav) + " " + shellWord(path) +
             " 2>&1 && rm " + shellWord(wav));
  } else {
    // The encoder text goes in without quotes because it holds several arguments, such as "-c:a
    // flac -f ogg", which the shell has to split.
    outputOf(tone + encoder + " " + shellWord(path) + " 2>&1");
  }
  // Without arguments the file stays untagged. Otherwise each one is quoted by itself, so a tag
  // value with blanks or quotes arrives as one argument.
  if (!arguments.empty()) {
    std::string command = "/usr/bin/python3 " + shellWord(tagger) + " " + shellWord(path);
    for (const std::string& argument : arguments) command += " " + shellWord(argument);
    outputOf(command + " 2>&1");
  }
  // An empty result tells the caller that no file was made.
  return fileExists(path) ? path : std::string();
}

std::string readWithMutagen(const std::string& path) {
  // Error output is not merged in here, because the caller gets this text as the tags that were
  // read.
  return outputOf("/usr/bin/python3 " + shellWord(tagger) + " --read " + shellWord(path));
}

std::string audioStreamMd5(const std::string& path) {
  // The hash is taken over the decoded audio, and -map 0:a leaves out an embedded cover, which
  // ffmpeg treats as a video stream. Two files that differ only in their tags therefore give the
  // same text.
  return outputOf("ffmpeg -nostdin -v error -i " + shellWord(path) + " -map 0:a -f md5 -");
}

std::string appliedEdit(const std::string& old, const RegionEdit& edit) {
  std::string out;
  std::size_t at = 0;
  // The regions must be in ascending order and must not overlap, as "at" only moves forward and
  // the length to copy is the offset minus "at". For "abcdef" with one region at offset 2, old
  // length 1 and bytes "XY": "ab" is copied, "XY" added, "at" becomes 3, and the rest gives
  // "abXYdef". An old length of 0 inserts, and an empty edit returns the old bytes.
  for (const ByteRegion& region : edit) {
    out.append(old, at, std::size_t(region.offset) - at);
    out += region.bytes;
    at = std::size_t(region.offset + region.oldLength);
  }
  return out.append(old, at);
}

std::string writeCoverPicture(const std::string& directory) {
  // A 1×1 PNG, as a cover of a real album would be, only smaller.
  static constexpr unsigned char png[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00,
      0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF,
      0x89, 0x99, 0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  const std::string path = directory + "cover.png";
  // The length is given explicitly because the picture contains zero bytes; taken as a C string it
  // would end at the first of them.
  writeFile(path, std::string_view(reinterpret_cast<const char*>(png), sizeof png));
  return path;
}

}  // namespace lumo::test
