// SPDX-License-Identifier: GPL-3.0-or-later
// How well "自动（中文/西欧）" reads legacy texts, on what the system has of both kinds:
// accented words of the Western word lists (Debian's wfrench, wngerman, wspanish, witalian,
// wportuguese, wbrazilian, wcatalan, wdanish, wdutch) stored in Windows-1252, simplified-Chinese
// words (friso-dict's lexicon) and the zh_CN translations of the installed programs stored in
// GBK, and the zh_TW translations stored in GBK, the rule's known weakness. Each benchmark
// reads every text of one corpus through decodeLegacyText and reports the share read right,
// beside the share the plain rule reads right (GB2312 pairs or Windows-1252, UTF-8 detected
// as is): the least any such reader does. A corpus that is not installed is skipped.
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "text/code_page.h"
#include "text/utf8.h"

namespace {

using namespace lumo;

struct StoredText {
  std::string bytes;
  std::string text;
};

std::vector<std::string> linesOf(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The translated texts of a .mo file (its format: a magic number, the count, and the table
// of the translations' lengths and offsets).
std::vector<std::string> translationsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto word = [&](std::size_t at) -> std::uint32_t {
    if (at + 4 > data.size()) return 0;
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(data[at + std::size_t(i)]);
    return value;
  };
  std::vector<std::string> texts;
  if (word(0) != 0x950412DE) return texts;
  const std::uint32_t count = word(8);
  const std::uint32_t table = word(16);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t length = word(table + 8 * i);
    const std::uint32_t offset = word(table + 8 * i + 4);
    if (std::size_t(offset) + length > data.size()) break;
    // Plural forms are separated by NUL: the first is enough.
    std::string text = data.substr(offset, length);
    texts.push_back(text.substr(0, text.find('\0')));
  }
  return texts;
}

std::vector<std::string> translationsIn(const std::string& locale) {
  std::vector<std::string> texts;
  const std::string folder = "/usr/share/locale/" + locale + "/LC_MESSAGES/";
  DIR* dir = opendir(folder.c_str());
  if (!dir) return texts;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.ends_with(".mo"))
      for (std::string& text : translationsOf(folder + name))
        if (!text.empty() && text.size() <= 120 && text.find('\n') == std::string::npos) texts.push_back(text);
  }
  closedir(dir);
  return texts;
}

// The texts beyond ASCII that the code page holds, in its bytes.
std::vector<StoredText> stored(const std::vector<std::string>& texts, std::string_view codePage) {
  std::vector<StoredText> out;
  for (const std::string& text : texts) {
    if (isAscii(text) || !isValidUtf8(text)) continue;
    if (std::optional<std::string> bytes = encodeExactly(text, codePage)) out.push_back({std::move(*bytes), text});
  }
  return out;
}

std::vector<StoredText> westernWords() {
  std::vector<std::string> words;
  for (const char* list :
       {"french", "ngerman", "spanish", "italian", "portuguese", "brazilian", "catalan", "danish", "dutch"})
    for (std::string& word : linesOf(std::string("/usr/share/dict/") + list)) words.push_back(std::move(word));
  return stored(words, "WINDOWS-1252");
}

std::vector<StoredText> chineseWords() {
  std::vector<std::string> words;
  for (std::string& line : linesOf("/usr/share/friso/dict/UTF-8/lex-main.lex"))
    words.push_back(line.substr(0, line.find('/')));
  return stored(words, "GBK");
}

// GB2312 pairs or Windows-1252, and multi-byte UTF-8 taken as UTF-8.
std::string plainRule(std::string_view bytes) {
  if (isMultibyteUtf8(bytes)) return std::string(bytes);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x80) continue;
    const auto next = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
    if (byte < 0xA1 || byte > 0xF7 || next < 0xA1 || next > 0xFE) return decodeLeniently(bytes, "WINDOWS-1252");
    ++i;
  }
  return decodeLeniently(bytes, "GBK");
}

void measure(benchmark::State& state, const std::function<std::vector<StoredText>()>& corpus) {
  const std::vector<StoredText> texts = corpus();
  if (texts.empty()) {
    state.SkipWithError("corpus not installed");
    return;
  }
  const LegacyTextReading reading{std::string(autoCodePage), true};
  std::size_t right = 0;
  for (auto _ : state) {
    right = 0;
    for (const StoredText& text : texts) right += decodeLegacyText(text.bytes, reading) == text.text ? 1 : 0;
    benchmark::DoNotOptimize(right);
  }
  std::size_t plainRight = 0;
  for (const StoredText& text : texts) plainRight += plainRule(text.bytes) == text.text ? 1 : 0;
  state.counters["texts"] = double(texts.size());
  state.counters["right%"] = 100.0 * double(right) / double(texts.size());
  state.counters["plainRuleRight%"] = 100.0 * double(plainRight) / double(texts.size());
  state.SetItemsProcessed(std::int64_t(state.iterations() * texts.size()));
}

void WesternWordsInWindows1252(benchmark::State& state) { measure(state, westernWords); }
void SimplifiedChineseWordsInGbk(benchmark::State& state) { measure(state, chineseWords); }
void SimplifiedChineseTranslationsInGbk(benchmark::State& state) {
  measure(state, [] { return stored(translationsIn("zh_CN"), "GBK"); });
}
void TraditionalChineseTranslationsInGbk(benchmark::State& state) {
  measure(state, [] { return stored(translationsIn("zh_TW"), "GBK"); });
}

BENCHMARK(WesternWordsInWindows1252)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SimplifiedChineseWordsInGbk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SimplifiedChineseTranslationsInGbk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TraditionalChineseTranslationsInGbk)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
