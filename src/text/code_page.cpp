#include "text/code_page.h"

#include <cerrno>
#include <iconv.h>
#include <memory>

#include "text/utf8.h"

namespace lumo {

namespace {

// One iconv descriptor, converting as much as it can and telling where it stopped.
class Converter {
 public:
  Converter(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (valid()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much of `in` as it can, appending to `out`. Returns false when it stopped
  // at a sequence it cannot convert (or one cut off at the end); `in` then starts there.
  bool convert(std::string_view& in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buffer[1024];
    while (!in.empty()) {
      char* source = const_cast<char*>(in.data());
      std::size_t sourceLeft = in.size();
      char* target = buffer;
      std::size_t targetLeft = sizeof buffer;
      const std::size_t result = iconv(cd_, &source, &sourceLeft, &target, &targetLeft);
      const int error = errno;
      out.append(buffer, static_cast<std::size_t>(target - buffer));
      in.remove_prefix(in.size() - sourceLeft);
      if (result == static_cast<std::size_t>(-1) && error != E2BIG) return false;
    }
    return true;
  }

 private:
  iconv_t cd_;
};

std::string upperAscii(std::string_view name) {
  std::string upper(name);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

// Opening a descriptor costs far more than converting a short text, and a run meets one or
// two code pages, so each thread keeps the descriptors of the few it used last.
Converter* converter(std::string_view to, std::string_view from) {
  struct Cached {
    std::string to, from;
    std::unique_ptr<Converter> converter;
  };
  constexpr std::size_t kept = 8;
  thread_local std::vector<Cached> cache;
  const std::string toName = upperAscii(to);
  const std::string fromName = upperAscii(from);
  for (std::size_t index = 0; index < cache.size(); ++index) {
    if (cache[index].to == toName && cache[index].from == fromName) {
      if (index != 0) std::swap(cache[index], cache[0]);
      return cache[0].converter->valid() ? cache[0].converter.get() : nullptr;
    }
  }
  if (cache.size() == kept) cache.pop_back();
  cache.insert(cache.begin(), Cached{toName, fromName, std::make_unique<Converter>(toName, fromName)});
  return cache[0].converter->valid() ? cache[0].converter.get() : nullptr;
}

bool isAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

void appendLatin1(unsigned char byte, std::string& out) {
  if (byte < 0x80) {
    out.push_back(static_cast<char>(byte));
  } else {
    out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
    out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
  }
}

}  // namespace

bool isKnownCodePage(std::string_view codePage) {
  return !codePage.empty() && converter("UTF-8", codePage) && converter(codePage, "UTF-8");
}

std::string canonicalCodePageName(std::string_view codePage) {
  const std::string upper = upperAscii(codePage);
  for (const OfferedCodePage& offered : offeredCodePages)
    if (offered.name == upper) return upper;
  return std::string(codePage);
}

// Plain ASCII is itself in every code page we offer, and most names and tag texts are plain
// ASCII: they skip iconv altogether.

std::optional<std::string> decodeExactly(std::string_view bytes, std::string_view codePage) {
  if (isAscii(bytes)) return std::string(bytes);
  Converter* decoder = converter("UTF-8", codePage);
  if (!decoder) return std::nullopt;
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  if (!decoder->convert(bytes, out)) return std::nullopt;
  return out;
}

std::string decodeLeniently(std::string_view bytes, std::string_view codePage) {
  if (isAscii(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  Converter* decoder = converter("UTF-8", codePage);
  while (!bytes.empty()) {
    if (decoder && decoder->convert(bytes, out)) break;
    appendLatin1(static_cast<unsigned char>(bytes.front()), out);
    bytes.remove_prefix(1);
  }
  return out;
}

std::optional<std::string> encodeExactly(std::string_view utf8, std::string_view codePage) {
  if (isAscii(utf8)) return std::string(utf8);
  Converter* encoder = converter(codePage, "UTF-8");
  if (!encoder) return std::nullopt;
  std::string out;
  if (!encoder->convert(utf8, out)) return std::nullopt;
  return out;
}

LossyEncoding encodeLossily(std::string_view utf8, std::string_view codePage) {
  LossyEncoding result;
  if (isAscii(utf8)) {
    result.bytes.assign(utf8);
    return result;
  }
  Converter* encoder = converter(codePage, "UTF-8");
  while (!utf8.empty()) {
    if (encoder && encoder->convert(utf8, result.bytes)) break;
    const std::string character(utf8.substr(0, characterLength(utf8, 0)));
    if (isAscii(character)) {  // only without a converter: an unknown code page
      result.bytes += character;
      utf8.remove_prefix(1);
      continue;
    }
    bool named = false;
    for (const std::string& lost : result.lost) named = named || lost == character;
    if (!named) result.lost.push_back(character);
    result.bytes.push_back('?');
    utf8.remove_prefix(character.size());
  }
  return result;
}

bool isMultibyteUtf8(std::string_view bytes) { return !isAscii(bytes) && isValidUtf8(bytes); }

std::string decodeLegacyText(std::string_view bytes, const LegacyTextReading& reading) {
  if (reading.detectUtf8 && isMultibyteUtf8(bytes)) return std::string(bytes);
  return decodeLeniently(bytes, reading.codePage);
}

}  // namespace lumo
