// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace lumo {

// One iconv descriptor, converting as much as it can and telling where it stopped. Only
// the code-page module uses it; everything else converts through text/code_page.h.
class Converter {
 public:
  Converter(const std::string& to, const std::string& from);
  ~Converter();
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much of `in` as it can, appending to `out`. Returns false when it stopped
  // at a sequence it cannot convert (or one cut off at the end); `in` then starts there.
  bool convert(std::string_view& in, std::string& out);

  // The last convert stopped at the start of a character that the input cut off.
  bool stoppedAtCutOffCharacter() const { return cutOff_; }

 private:
  iconv_t cd_;
  bool cutOff_ = false;
};

// The descriptor converting from one code page to another (names compared without regard to
// ASCII letter case), or nothing when iconv knows no such conversion. Opening a descriptor
// costs far more than converting a short text, so each thread keeps the few it used last.
Converter* converter(std::string_view to, std::string_view from);

// Code-page names compared without regard to ASCII letter case.
std::string upperAsciiName(std::string_view name);
bool sameCodePageName(std::string_view name, std::string_view upperName);

}  // namespace lumo
