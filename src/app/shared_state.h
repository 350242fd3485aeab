// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "app/app_settings.h"
#include "files/file_list.h"

namespace lumo {

// What the tag window keeps between its openings.
struct TagWindowState {
  std::string tagFilePath;        // full path of the file the window shows
  std::int32_t id3v1Changed = 0;  // flags; 0 when a file is loaded, 1 after a change
  std::int32_t id3v2Changed = 0;
  std::int32_t id3v1GenreSelection = 0;  // selection index of each genre list when last seen
  std::int32_t id3v2GenreSelection = 0;
};

// The program-wide state: owned by main, passed by reference to the windows, and
// released when main returns. The genre table is constant data and needs no place here.
struct SharedState {
  AppSettings settings;
  FileList files;
  TagWindowState tagWindow;
};

}  // namespace lumo
