// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace lumo {

// What the toolbar buttons "撤消", "预览" and "开始命名" follow. The commands record these
// facts as they happen; toolbarButtons turns them into the buttons' enabled states.
struct ToolbarState {
  // Files were added since the list was last emptied; a folder without files counts.
  bool filesAdded = false;
  // The last rename pass can be undone.
  bool undoable = false;
  // A rename pass is running; the preview waits for its end.
  bool renaming = false;
  // A repair of tags is rewriting files by their names; renaming and undoing wait for its end.
  bool repairingTags = false;
};

struct ToolbarButtons {
  bool undo = false;
  bool preview = false;
  bool rename = false;
};

constexpr ToolbarButtons toolbarButtons(const ToolbarState& state) {
  return {.undo = state.undoable && !state.repairingTags,
          .preview = state.filesAdded && !state.renaming,
          .rename = state.filesAdded && !state.repairingTags};
}

}  // namespace lumo
