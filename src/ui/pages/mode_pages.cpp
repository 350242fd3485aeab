// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pages/mode_pages.h"

#include <tuple>
#include <type_traits>
#include <utility>

#include "ui/pages/case_page.h"
#include "ui/pages/encoding_page.h"
#include "ui/pages/general_page.h"
#include "ui/pages/insert_page.h"
#include "ui/pages/mp3_page.h"
#include "ui/pages/replace_page.h"

namespace lumo {

namespace {

// The pages in the order of their tabs. A new naming mode is one entry here, at the place
// of its options in ModeOptions.
using PageTypes = std::tuple<GeneralPage, ReplacePage, InsertPage, CasePage, Mp3Page, EncodingPage>;

template <std::size_t index>
using OptionsOfPage = decltype(std::declval<const std::tuple_element_t<index, PageTypes>&>().options());

template <std::size_t... index>
constexpr bool pagesFollowTheModes(std::index_sequence<index...>) {
  return (std::is_same_v<OptionsOfPage<index>, std::variant_alternative_t<index + 1, ModeOptions>> && ...);
}
static_assert(std::tuple_size_v<PageTypes> == modePageCount &&
                  pagesFollowTheModes(std::make_index_sequence<modePageCount>{}),
              "each naming mode has one page, at the place of its options in ModeOptions");

template <typename Page>
ModePage* makePage(AppSettings& settings, QWidget* parent) {
  if constexpr (std::is_constructible_v<Page, AppSettings&, QWidget*>)
    return new Page(settings, parent);
  else
    return new Page(parent);
}

template <std::size_t... index>
ModePages makePages(AppSettings& settings, QWidget* parent, std::index_sequence<index...>) {
  // In a braced list the pages are made in their order.
  return {makePage<std::tuple_element_t<index, PageTypes>>(settings, parent)...};
}

}  // namespace

ModePages makeModePages(AppSettings& settings, QWidget* parent) {
  return makePages(settings, parent, std::make_index_sequence<modePageCount>{});
}

}  // namespace lumo
