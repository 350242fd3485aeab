// SPDX-License-Identifier: GPL-3.0-or-later
// WAV: an ID3v2 tag in an "id3 " chunk (what taggers write), and a LIST INFO chunk (what
// ffmpeg and Windows write). The ID3v2 tag is the file's own tag when it has one; a file
// with only the INFO chunk is named from that. A write goes to the ID3v2 tag, and each field
// it changes to the INFO chunk as well when the file has one, so that the two tell the same
// names.
//
// TagLib finds the chunks; the INFO texts are read and written by riff_info.h from their
// bytes, since they are legacy texts: TagLib reads one that is not UTF-8 as an empty text,
// and would drop it when it renders the chunk anew.
#include <taglib/wavfile.h>

#include <algorithm>
#include <array>
#include <optional>

#include "tags/taglib/taglib_format.h"
#include "tags/wav/riff_info.h"

namespace lumo {

namespace {

// TagLib's WAV file with its chunks in reach: the INFO list is handed to TagLib as bytes.
class WavFile : public TagLib::RIFF::WAV::File {
 public:
  explicit WavFile(TagLib::IOStream* stream) : TagLib::RIFF::WAV::File(stream, false) {}

  // The data of the first LIST chunk of type INFO, as TagLib reads the INFO tag from it.
  std::optional<std::string> infoList() {
    const std::optional<unsigned> chunk = infoChunk();
    if (!chunk) return std::nullopt;
    const TagLib::ByteVector data = chunkData(*chunk);
    return std::string(data.data(), data.size());
  }

  // Writes the chunk's new data at once, sizes and the file's RIFF size mended by TagLib.
  void setInfoList(std::string_view list) {
    if (const std::optional<unsigned> chunk = infoChunk())
      setChunkData(*chunk, TagLib::ByteVector(list.data(), unsigned(list.size())));
  }

 private:
  std::optional<unsigned> infoChunk() {
    for (unsigned i = 0; i < chunkCount(); ++i)
      if (chunkName(i) == "LIST" && chunkData(i).startsWith("INFO")) return i;
    return std::nullopt;
  }
};

WavFile& wavOf(TagLib::File& file) { return static_cast<WavFile&>(file); }

// The INFO fields of the record's fields, as TagLib and ffmpeg name them. The track has two
// IDs in use; a number field holds the number its text begins with, as TagLib reads it.
struct InfoSlot {
  std::string TagRecord::*text;
  std::array<std::string_view, 2> ids;  // an empty second: one ID
  bool number;
};

constexpr std::array<InfoSlot, 7> infoSlots{{
    {&TagRecord::title, {"INAM", ""}, false},
    {&TagRecord::artist, {"IART", ""}, false},
    {&TagRecord::album, {"IPRD", ""}, false},
    {&TagRecord::track, {"IPRT", "ITRK"}, true},
    {&TagRecord::year, {"ICRD", ""}, true},
    {&TagRecord::genre, {"IGNR", ""}, false},
    {&TagRecord::comment, {"ICMT", ""}, false},
}};

std::string leadingNumber(std::string_view text) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  const std::size_t first = std::min(text.find_first_not_of('0'), digits);
  return std::string(text.substr(first, digits - first));
}

// A field's text is that of the last field of its first ID the list has, as TagLib keeps
// the last field of an ID.
TagRecord recordOfInfo(const std::vector<InfoField>& fields, const LegacyTextReading& legacy) {
  TagRecord record;
  for (const InfoSlot& slot : infoSlots) {
    for (const std::string_view id : slot.ids) {
      const InfoField* last = nullptr;
      for (const InfoField& field : fields)
        if (!id.empty() && field.id == id) last = &field;
      if (!last) continue;
      const std::string text = decodeLegacyText(last->text(), legacy);
      record.*slot.text = slot.number ? leadingNumber(text) : text;
      break;
    }
  }
  return record;
}

// The INFO texts of the fields `record` changes: each of its slot's IDs the list has, or its
// first ID where it has none, gets the new text; an emptied field is taken away.
std::vector<InfoText> changedInfoTexts(const std::vector<InfoField>& fields, const TagRecord& record,
                                       const TagRecord& old) {
  std::vector<InfoText> texts;
  for (const InfoSlot& slot : infoSlots) {
    const std::string& text = record.*slot.text;
    if (text == old.*slot.text) continue;
    const std::optional<std::string> stored = text.empty() ? std::nullopt : std::optional(text);
    const std::size_t before = texts.size();
    for (const std::string_view id : slot.ids)
      if (!id.empty() && std::any_of(fields.begin(), fields.end(), [&](const InfoField& f) { return f.id == id; }))
        texts.push_back({id, stored});
    if (texts.size() == before) texts.push_back({slot.ids[0], stored});
  }
  return texts;
}

}  // namespace

const TagLibFormat wavFormat{
    .format = AudioFormat::wav,
    .open = [](TagLib::IOStream& stream) -> std::unique_ptr<TagLib::File> {
      if (!TagLib::RIFF::WAV::File::isSupported(&stream)) return nullptr;
      return std::make_unique<WavFile>(&stream);
    },
    .name = [](TagLib::File&) -> std::string_view { return "WAV"; },
    .readOwn = [](TagLib::File& file, const LegacyTextReading& legacy) -> OwnTag {
      WavFile& wav = wavOf(file);
      if (wav.hasID3v2Tag()) return {TagKind::id3v2, id3v2RecordOf(wav.ID3v2Tag(), legacy)};
      if (const std::optional<std::string> list = wav.infoList())
        return {TagKind::riffInfo, recordOfInfo(parseInfoList(*list).value_or(std::vector<InfoField>{}), legacy)};
      return {TagKind::id3v2, std::nullopt};
    },
    .writeOwn =
        [](TagLib::File& file, const TagRecord& record, const TagRecord& old) {
          WavFile& wav = wavOf(file);
          // `old` is what readOwn read: of the ID3v2 tag when there is one, otherwise of the
          // INFO chunk, whose fields a new ID3v2 tag then gets too.
          writeChangedId3v2Fields(wav.ID3v2Tag(), record, wav.hasID3v2Tag() ? old : TagRecord{});
          if (const std::optional<std::string> list = wav.infoList()) {
            const std::vector<InfoText> texts =
                changedInfoTexts(parseInfoList(*list).value_or(std::vector<InfoField>{}), record, old);
            if (!texts.empty()) wav.setInfoList(editedInfoList(*list, texts));
          }
        },
    // The ID3v2 chunk alone: the INFO chunk is written by writeOwn.
    .save =
        [](TagLib::File& file) { return wavOf(file).save(TagLib::RIFF::WAV::File::ID3v2, TagLib::File::StripNone); },
};

}  // namespace lumo
