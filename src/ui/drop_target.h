// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <string>
#include <vector>

class QWidget;

namespace lumo {

// The drop target "拖放对象": it takes the drops of files and folders on a window and on
// every control inside it (an edit box would otherwise take a dropped path as text) and
// hands on their full paths, in the order of the drop, and whether Ctrl was held: a drop
// with Ctrl adds the dropped folders themselves.
class DropTarget final : public QObject {
  Q_OBJECT

 public:
  explicit DropTarget(QObject* parent = nullptr);

  // Lets the window and all its present controls accept drops through this target.
  void registerWindow(QWidget* window);

 signals:
  void pathsDropped(const std::vector<std::string>& paths, bool foldersThemselves);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace lumo
