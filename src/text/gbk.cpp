#include "text/gbk.h"

#include <cerrno>
#include <iconv.h>

#include "text/utf8.h"

namespace lumo {

namespace {

// One iconv descriptor per direction and thread; opening one costs far more than a
// conversion of a short tag text.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (valid()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much of `in` as it can, appending to `out`. Returns false when it stopped
  // at a sequence it cannot convert; `in` then starts at that sequence.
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

Converter& fromGbk() {
  thread_local Converter converter("UTF-8", "GBK");
  return converter;
}

Converter& toGbk() {
  thread_local Converter converter("GBK", "UTF-8");
  return converter;
}

void appendLatin1(unsigned char byte, std::string& out) {
  if (byte < 0x80) {
    out.push_back(static_cast<char>(byte));
  } else {
    out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
    out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
  }
}

bool isAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Encodes the text, calling `unencodable` for every character that has no GBK form
// (and every byte that is not well-formed UTF-8); it decides what goes in its place.
template <typename OnUnencodable>
bool encode(std::string_view utf8, std::string& out, OnUnencodable unencodable) {
  if (isAscii(utf8)) {
    out.assign(utf8);
    return true;
  }
  Converter& converter = toGbk();
  while (!converter.convert(utf8, out)) {
    if (!unencodable()) return false;
    out.push_back('?');
    utf8.remove_prefix(characterLength(utf8, 0));
  }
  return true;
}

}  // namespace

std::string gbkToUtf8(std::string_view gbk) {
  if (isAscii(gbk)) return std::string(gbk);
  std::string out;
  out.reserve(gbk.size() * 3 / 2);
  Converter& converter = fromGbk();
  while (!converter.convert(gbk, out)) {
    appendLatin1(static_cast<unsigned char>(gbk.front()), out);
    gbk.remove_prefix(1);
  }
  return out;
}

std::optional<std::string> utf8ToGbk(std::string_view utf8) {
  std::string out;
  if (!encode(utf8, out, [] { return false; })) return std::nullopt;
  return out;
}

std::string utf8ToGbkLossy(std::string_view utf8) {
  std::string out;
  encode(utf8, out, [] { return true; });
  return out;
}

bool fitsGbk(std::string_view utf8) { return utf8ToGbk(utf8).has_value(); }

std::size_t gbkByteLength(std::string_view utf8) { return utf8ToGbkLossy(utf8).size(); }

std::string cutToGbkBytes(std::string_view utf8, std::size_t limit) {
  std::size_t used = 0;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::size_t length = characterLength(utf8, at);
    const std::size_t bytes = gbkByteLength(utf8.substr(at, length));
    if (used + bytes > limit) break;
    used += bytes;
    at += length;
  }
  return std::string(utf8.substr(0, at));
}

std::string fileNameText(std::string_view name) {
  return isValidUtf8(name) ? std::string(name) : gbkToUtf8(name);
}

}  // namespace lumo
