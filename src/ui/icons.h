// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

#include "files/file_list.h"

namespace lumo {

// The images of the program, drawn in code at 16 x 15 pixels.

// The row images of column "命名状态": a green tick for success, a red cross for failure.
// A null pixmap for StatusIcon::None.
QPixmap statusImage(StatusIcon icon);
// The image beside the name of a row that is a folder itself: the folder of the toolbar.
QPixmap folderImage();

// The toolbar's images by image index: 0 folder, 1 files, 2 undo, 3 preview, 4 rename, 5 web.
QIcon toolbarIcon(int imageIndex);

// The image of the menu item "设置(&S)...": a gear.
QIcon settingsIcon();

}  // namespace lumo
