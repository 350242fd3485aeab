// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/iconv_converter.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

namespace lumo {

namespace {

// Converts text through iconv and keeps opened descriptors in a small cache for each thread. A
// lookup compares names with the upper-case ones stored in the cache and opens a descriptor only
// on a miss. The Converter it returns stays owned by the cache.
char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

Converter::Converter(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {}

Converter::~Converter() {
  if (valid()) iconv_close(cd_);
}

bool Converter::convert(std::string_view& in, std::string& out) {
  // Returns the descriptor to its initial state, since it is reused and an earlier conversion may
  // have stopped midway.
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);
  cutOff_ = false;
  char buffer[1024];
  while (!in.empty()) {
    char* source = const_cast<char*>(in.data());
    std::size_t sourceLeft = in.size();
    char* target = buffer;
    std::size_t targetLeft = sizeof buffer;
    const std::size_t result = iconv(cd_, &source, &sourceLeft, &target, &targetLeft);
    // Saved at once, because the append below may allocate and change errno.
    const int error = errno;
    out.append(buffer, static_cast<std::size_t>(target - buffer));
    in.remove_prefix(in.size() - sourceLeft);
    // E2BIG only means that the buffer is full: its contents are already appended, so the loop
    // goes on with the rest of the input.
    if (result == static_cast<std::size_t>(-1) && error != E2BIG) {
      cutOff_ = error == EINVAL;
      return false;
    }
  }
  return true;
}

std::string upperAsciiName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = upperAscii(c);
  return upper;
}

// Only `name` is folded, so `upperName` must already be in upper case.
bool sameCodePageName(std::string_view name, std::string_view upperName) {
  return name.size() == upperName.size() &&
         std::equal(name.begin(), name.end(), upperName.begin(), [](char a, char b) { return upperAscii(a) == b; });
}

// A name is looked up as often as a text is converted, so the lookup copies nothing.
Converter* converter(std::string_view to, std::string_view from) {
  struct Cached {
    std::string to, from;
    std::unique_ptr<Converter> converter;
  };
  constexpr std::size_t kept = 8;
  thread_local std::vector<Cached> cache;
  for (std::size_t index = 0; index < cache.size(); ++index) {
    if (sameCodePageName(to, cache[index].to) && sameCodePageName(from, cache[index].from)) {
      // Moves the hit to the front. The pointer handed out survives the swap, because the
      // Converter itself lives on the heap.
      if (index != 0) std::swap(cache[index], cache[0]);
      return cache[0].converter->valid() ? cache[0].converter.get() : nullptr;
    }
  }
  // Evicting an entry destroys its Converter, so a pointer from an earlier call must not be kept
  // across later lookups.
  if (cache.size() == kept) cache.pop_back();
  const std::string toName = upperAsciiName(to);
  const std::string fromName = upperAsciiName(from);
  // A failed opening is cached too, so asking again for an unknown conversion does not retry
  // iconv_open.
  cache.insert(cache.begin(), Cached{toName, fromName, std::make_unique<Converter>(toName, fromName)});
  return cache[0].converter->valid() ? cache[0].converter.get() : nullptr;
}

}  // namespace lumo
