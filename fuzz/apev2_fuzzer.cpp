// SPDX-License-Identifier: GPL-3.0-or-later
// The APEv2 reader on the last bytes of any file: no crash, no read past the bytes, and each
// item it reads is where it says, its header, key and value as stored, the items in order.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tags/apev2/apev2_tag.h"
#include "tags/little_endian.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumo;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const std::string_view tail = file.substr(file.size() - std::min(file.size(), apeTailLength));
  const std::optional<std::size_t> place = apeFooterPlace(tail);
  if (!place) return 0;
  const std::size_t footerAt = file.size() - tail.size() + *place;
  const std::optional<ApeFooter> footer = parseApeFooter(file.substr(footerAt));
  if (!footer || footer->tagSize < apeFooterLength) std::abort();
  const std::size_t itemsLength = footer->tagSize - apeFooterLength;
  // A tag longer than the file: the items are what there is.
  const std::string_view items =
      file.substr(0, footerAt).substr(footerAt - std::min<std::size_t>(itemsLength, footerAt));
  std::size_t end = 0;
  for (const ApeItem& item : parseApeItems(items, footer->itemCount)) {
    if (item.offset < end || item.offset + 8 + item.key.size() + 1 + item.value.size() > items.size()) std::abort();
    if (littleEndian32(items.substr(item.offset)) != item.value.size() ||
        littleEndian32(items.substr(item.offset + 4)) != item.flags ||
        items.substr(item.offset + 8, item.key.size()) != item.key ||
        items[item.offset + 8 + item.key.size()] != '\0' ||
        items.substr(item.offset + 9 + item.key.size(), item.value.size()) != item.value)
      std::abort();
    if (!std::string_view(item.value).starts_with(item.firstValue())) std::abort();
    end = item.offset + 9 + item.key.size() + item.value.size();
  }
  return 0;
}
