// The rename pass and its undo, with their progress and reports.
#include <QCoreApplication>
#include <QScopedValueRollback>

#include "app/product.h"
#include "files/rename_pass.h"
#include "rules/preview.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/wait_cursor.h"

namespace lumo {

namespace {

// Shows the squares in status-bar part 1 and lets the window repaint them, so that a
// long pass shows its progress; keys and clicks wait until the pass has ended.
PassProgress progressInStatusBar(MainWindow& window) {
  PassProgress progress;
  progress.squaresChanged = [&window](std::size_t squares) {
    window.setProgressText(QString(static_cast<qsizetype>(squares), QChar(u'■')));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  return progress;
}

// "文件总数：5 个文件", an empty line, "3 个文件更名成功！" and "2 个文件更名失败！".
QString countsText(const PassCounts& counts, const QString& succeeded, const QString& failed) {
  return QStringLiteral("文件总数：%1 个文件\n\n%2 个文件%3\n%4 个文件%5")
      .arg(counts.total)
      .arg(counts.succeeded)
      .arg(succeeded)
      .arg(counts.failed())
      .arg(failed);
}

void showReport(MainWindow& window, const QString& text, MessageIcon icon) {
  window.dialogs().showMessage(&window, {text, toQString(productTitle()), icon, MessageButtons::Ok});
}

}  // namespace

void MainWindow::renameAllAndReport() {
  PassCounts counts;
  {
    toolbarState_.renaming = true;
    updateToolbar();
    const WaitCursor busy;
    const QScopedValueRollback running(renaming_, true);
    // Every entry is named now, whatever the preview settings showed.
    computeNewNames(state_.files, currentModeOptions(), state_.files.count(), state_.settings.advanced);
    counts = renameAll(state_.files, progressInStatusBar(*this));
  }
  toolbarState_.renaming = false;
  toolbarState_.undoable = true;
  updateToolbar();
  // The progress stays in the status bar while the report is up.
  if (counts.failed() == 0)
    showReport(*this, QStringLiteral("文件更名完毕！"), MessageIcon::Information);
  else
    showReport(*this, countsText(counts, QStringLiteral("更名成功！"), QStringLiteral("更名失败！")),
               MessageIcon::Warning);
}

void MainWindow::undoAndReport() {
  const MessageAnswer answer =
      dialogs_.showMessage(this, {QStringLiteral("是否真的撤消上一次操作？"), QStringLiteral("询问："),
                                  MessageIcon::Information, MessageButtons::YesNo});
  if (answer != MessageAnswer::Yes) return;
  PassCounts counts;
  {
    const WaitCursor busy;
    const QScopedValueRollback running(renaming_, true);
    counts = undoLastRename(state_.files, progressInStatusBar(*this));
    setProgressText({});
  }
  toolbarState_.undoable = false;
  updateToolbar();
  if (counts.failed() == 0)
    showReport(*this, QStringLiteral("上一次的操作已经成功撤消！"), MessageIcon::Information);
  else
    showReport(*this, countsText(counts, QStringLiteral("撤消成功！"), QStringLiteral("撤消失败！")),
               MessageIcon::Warning);
}

}  // namespace lumo
