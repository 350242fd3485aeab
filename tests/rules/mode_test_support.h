// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings_options.h"
#include "rules/preview.h"

namespace lumo::test {

// The new names a mode gives a list of old names, run through the same dispatch as the
// preview and the rename pass.
inline std::vector<std::string> newNamesOf(const std::vector<std::string>& oldNames, const ModeOptions& options,
                                           const AdvancedSettings& settings = {}) {
  FileList list;
  appendEntries(list, oldNames, "/d/");
  computeNewNames(list, options, list.count(), namingOptionsOf(settings));
  std::vector<std::string> names;
  for (const FileEntry& entry : list.entries) names.push_back(entry.newName);
  return names;
}

// Options of a mode changed from their initial state by `change`.
template <typename Options>
Options optionsWith(auto change) {
  Options options;
  change(options);
  return options;
}

// One row of a mode's table: the options, one old name and the new name they give it.
template <typename Options>
struct SingleNameCase {
  const char* name;
  Options options;
  std::string oldName;
  std::string expected;
};
template <typename Options>
void PrintTo(const SingleNameCase<Options>& row, std::ostream* out) {
  *out << row.name;
}

// Names a parameterised test after its table row.
template <typename Case>
std::string rowName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

}  // namespace lumo::test
