// SPDX-License-Identifier: GPL-3.0-or-later
// Adding 100 000 entries to the list (with its model and view attached) and a forced
// preview pass over all of them.
#include <benchmark/benchmark.h>

#include "files/file_list.h"
#include "rules/preview.h"
#include "ui/file_list_model.h"
#include "ui/file_list_view.h"

namespace {

// Both benchmarks attach a model and a view to the list before it is filled. The first builds all
// three anew in each iteration and times the filling; the second fills them once, untimed, and
// then times only the repeated preview pass over the same rows.
constexpr std::size_t entryCount = 100'000;
const lumo::AdvancedSettings advanced;

std::vector<std::string> sampleNames() {
  std::vector<std::string> names;
  names.reserve(entryCount);
  // Counting from 100000 gives each number six digits, IMG_100000.jpg to IMG_199999.jpg, so all
  // names are equally long.
  for (std::size_t i = 0; i < entryCount; ++i) names.push_back("IMG_" + std::to_string(100000 + i) + ".jpg");
  return names;
}

void AppendWithModelAndView(benchmark::State& state) {
  const std::vector<std::string> names = sampleNames();
  for (auto _ : state) {
    // Built inside the timed loop, so construction and teardown count too. The view goes first,
    // then the model, then the list that the model was built on.
    lumo::FileList list;
    lumo::FileListModel model(list, advanced);
    lumo::FileListView view;
    view.setModel(&model);
    view.resize(590, 152);
    lumo::appendEntries(list, names, "/home/user/photos/");
    benchmark::DoNotOptimize(model.rowCount());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * entryCount));
}
BENCHMARK(AppendWithModelAndView)->Unit(benchmark::kMillisecond);

void ForcedPreviewPass(benchmark::State& state) {
  lumo::FileList list;
  lumo::FileListModel model(list, advanced);
  lumo::FileListView view;
  view.setModel(&model);
  view.resize(590, 152);
  lumo::appendEntries(list, sampleNames(), "/home/user/photos/");
  const lumo::PreviewOptions preview{.automatic = true, .count = 10};
  lumo::GeneralOptions options;
  options.nameBase = "photo";
  options.nameDigits = 6;
  for (auto _ : state) lumo::runPreview(list, preview, options, {}, true);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * entryCount));
}
BENCHMARK(ForcedPreviewPass)->Unit(benchmark::kMillisecond);

}  // namespace
