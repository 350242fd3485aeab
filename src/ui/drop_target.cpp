// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/drop_target.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "ui/qt_text.h"

namespace lumo {

namespace {

// Turns drops of local files on a window into one signal with their paths. registerWindow makes
// the target an event filter of the window and its controls, so eventFilter sees a drag before the
// control does. With at least one local file the event is accepted and ends here; otherwise it
// goes on to the control.
bool carriesLocalFiles(const QMimeData* data) {
  if (!data || !data->hasUrls()) return false;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return true;
  return false;
}

}  // namespace

DropTarget::DropTarget(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("拖放对象")); }

void DropTarget::registerWindow(QWidget* window) {
  window->setAcceptDrops(true);
  window->installEventFilter(this);
  for (QWidget* child : window->findChildren<QWidget*>()) {
    child->setAcceptDrops(true);
    child->installEventFilter(this);
  }
}

bool DropTarget::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (!carriesLocalFiles(drag->mimeData())) return false;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (!carriesLocalFiles(drop->mimeData())) return false;
      std::vector<std::string> paths;
      // In a mixed drop the addresses that are not local are left out.
      for (const QUrl& url : drop->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(encodeFileName(url.toLocalFile()));
      drop->acceptProposedAction();
      emit pathsDropped(paths, drop->modifiers().testFlag(Qt::ControlModifier));
      return true;
    }
    default: return QObject::eventFilter(watched, event);
  }
}

}  // namespace lumo
