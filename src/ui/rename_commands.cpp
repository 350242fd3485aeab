// The rename pass and its undo, with their progress and reports, through the record of
// the last pass that the command line shares; and the offer to undo a pass that a crash
// cut short.
#include <QCoreApplication>
#include <QScopedValueRollback>

#include "app/product.h"
#include "app/settings_options.h"
#include "files/rename_pass.h"
#include "files/rename_record.h"
#include "files/rename_undo.h"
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

const QString busyText = QStringLiteral("另一个更名或撤消操作正在进行（在别的窗口或终端中），请等它结束后再试。");

// Why the record of the last pass cannot be kept, in the user's words.
QString recordProblemText(const RecordPlace& place, std::string_view codePage) {
  if (place.problem == RecordPlace::Problem::NoHome)
    return QStringLiteral("没有可以保存撤消记录的文件夹（未设置 HOME）。");
  if (place.problem == RecordPlace::Problem::NotWritable)
    return QStringLiteral("无法写入保存撤消记录的文件夹 %1。").arg(displayFileName(place.folder, codePage));
  return QStringLiteral("无法写入撤消记录 %1。").arg(displayFileName(place.path, codePage));
}

}  // namespace

void MainWindow::renameAllAndReport() {
  if (tagRepair_) return;  // it is rewriting files by their names
  PassResult pass;
  {
    toolbarState_.renaming = true;
    updateToolbar();
    const WaitCursor busy;
    const QScopedValueRollback running(renaming_, true);
    // Every entry is named now, whatever the preview settings showed, and from tags as the
    // files hold them now.
    const ModeOptions options = currentModeOptions();
    const bool fromTags = std::holds_alternative<Mp3NamingOptions>(options);
    if (fromTags) refreshAllTags();
    computeNewNames(state_.files, options, state_.files.count(), namingOptionsOf(state_.settings.advanced),
                    fromTags ? &tagCache_ : nullptr);
    if (!recordPlace_.path.empty())
      pass = renameAll(state_.files, renameOrder(), recordPlace_.path, progressInStatusBar(*this));
    // The preview's marks are out of date now; each row's status tells what happened.
    for (FileEntry& entry : state_.files.entries) entry.conflict = {};
    if (state_.files.count() > 0) notifyChanged(state_.files, 0, state_.files.count() - 1);
  }
  toolbarState_.renaming = false;
  if (recordPlace_.path.empty() || pass.status != PassResult::Status::Done) {
    // Nothing was renamed: a pass that could not be undone after a crash is not begun.
    updateToolbar();
    const QString reason = pass.status == PassResult::Status::Busy
                               ? busyText
                               : recordProblemText(recordPlace_, nameCodePageOf(state_.settings.advanced));
    showReport(*this, reason + QStringLiteral("文件没有更名。"), MessageIcon::Warning);
    return;
  }
  toolbarState_.undoable = true;
  updateToolbar();
  // The progress stays in the status bar while the report is up.
  if (pass.counts.failed() == 0)
    showReport(*this, QStringLiteral("文件更名完毕！"), MessageIcon::Information);
  else
    showReport(*this, countsText(pass.counts, QStringLiteral("更名成功！"), QStringLiteral("更名失败！")),
               MessageIcon::Warning);
}

void MainWindow::undoAndReport() {
  if (tagRepair_) return;
  const MessageAnswer answer =
      dialogs_.showMessage(this, {QStringLiteral("是否真的撤消上一次操作？"), QStringLiteral("询问："),
                                  MessageIcon::Information, MessageButtons::YesNo});
  if (answer != MessageAnswer::Yes) return;
  undoLastPass();
}

void MainWindow::undoLastPass() {
  UndoResult undo;
  {
    const WaitCursor busy;
    const QScopedValueRollback running(renaming_, true);
    undo = undoLastRename(state_.files, recordPlace_.path, progressInStatusBar(*this));
    setProgressText({});
  }
  switch (undo.status) {
    case UndoResult::Status::Done:
    case UndoResult::Status::Missing: break;  // every row without a record fails
    case UndoResult::Status::Busy:
      return showReport(*this, busyText + QStringLiteral("没有撤消。"), MessageIcon::Warning);
    default:
      return showReport(*this,
                        QStringLiteral("撤消记录 %1 已损坏或无法读取，没有撤消。")
                            .arg(displayFileName(recordPlace_.path, nameCodePageOf(state_.settings.advanced))),
                        MessageIcon::Warning);
  }
  toolbarState_.undoable = false;
  updateToolbar();
  const PassCounts& counts = undo.counts;
  if (counts.failed() == 0)
    showReport(*this, QStringLiteral("上一次的操作已经成功撤消！"), MessageIcon::Information);
  else
    showReport(*this, countsText(counts, QStringLiteral("撤消成功！"), QStringLiteral("撤消失败！")),
               MessageIcon::Warning);
}

void MainWindow::offerUnfinishedPass() {
  if (recordPlace_.path.empty() || RenameRecordLock::isHeld(recordPlace_.path)) return;
  const RenameRecordContents record = readRenameRecord(recordPlace_.path);
  if (record.status != RenameRecordContents::Status::Read || record.finished) return;
  const MessageAnswer answer = dialogs_.showMessage(
      this, {QStringLiteral("上一次更名没有正常结束（程序可能被意外关闭），部分文件已经改名。\n\n是否撤消这次更名，"
                            "恢复原来的文件名？"),
             QStringLiteral("询问："), MessageIcon::Information, MessageButtons::YesNo});
  if (answer == MessageAnswer::Yes) {
    undoLastPass();
  } else {
    toolbarState_.undoable = true;  // the record stays for "撤消"
    updateToolbar();
  }
}

}  // namespace lumo
