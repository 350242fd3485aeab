// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/rename_run.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QWidget>

#include "app/settings_options.h"
#include "rules/name_split.h"
#include "ui/core_texts.h"
#include "ui/dialogs.h"
#include "ui/qt_text.h"
#include "ui/wait_cursor.h"

namespace lumo {

namespace {

// "文件总数：5 个文件", an empty line, "3 个文件更名成功！" and "2 个文件更名失败！": the
// counts as the two texts, each with %n, give them.
QString countsText(const PassCounts& counts, const char* succeeded, const char* failed) {
  // The two texts are looked up in the context of RenameRun, so the callers mark them with
  // QT_TR_N_NOOP inside its methods. Each tr call gets its own count, which fills %n in that line
  // alone.
  return RenameRun::tr("文件总数：%n 个文件", nullptr, int(counts.total)) + QStringLiteral("\n\n") +
         RenameRun::tr(succeeded, nullptr, int(counts.succeeded)) + QStringLiteral("\n") +
         RenameRun::tr(failed, nullptr, int(counts.failed()));
}

// A whole sentence, because both reports put their outcome directly behind it through %1.
QString busyText() { return RenameRun::tr("另一个更名或撤消操作正在进行（在别的窗口或终端中），请等它结束后再试。"); }

// Why the record of the last pass cannot be kept, in the user's words.
QString recordProblemText(const RecordPlace& place, std::string_view codePage) {
  if (place.problem == RecordPlace::Problem::NoHome)
    return RenameRun::tr("没有可以保存撤消记录的文件夹（未设置 HOME）。");
  if (place.problem == RecordPlace::Problem::NotWritable)
    return RenameRun::tr("无法写入保存撤消记录的文件夹 %1。").arg(displayFileName(place.folder, codePage));
  // Also the answer when the place itself has no problem but the pass came back without a written
  // record.
  return RenameRun::tr("无法写入撤消记录 %1。").arg(displayFileName(place.path, codePage));
}

void showReport(Dialogs& dialogs, QWidget* window, const QString& text, MessageIcon icon) {
  dialogs.showMessage(window, {text, productTitleText(), icon, MessageButtons::Ok});
}

}  // namespace

// The window is the QObject parent, so it deletes this object with itself, and it is also the
// window handed to each message box.
RenameRun::RenameRun(FileList& list, const AdvancedSettings& settings, Dialogs& dialogs, RecordPlace place,
                     QWidget* window)
    : QObject(window), list_(list), settings_(settings), dialogs_(dialogs), place_(std::move(place)), window_(window) {}

// Shows the squares and lets the window repaint them, so that a long pass shows its
// progress; keys and clicks wait until the pass has ended.
PassProgress RenameRun::passProgress() {
  PassProgress progress;
  progress.squaresChanged = [this](std::size_t squares) {
    // The local variable progress hides the signal of the same name here, hence this->.
    emit this->progress(squares);
    // Timers and other events that are not user input are still handled here, so other code of the
    // program can run in the middle of a pass.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  return progress;
}

PassResult RenameRun::renameAll(RenameOrder order) {
  PassResult pass;
  {
    const WaitCursor busy;
    // Puts the former value back when the block is left, also by an exception.
    const QScopedValueRollback running(running_, true);
    // The qualified name reaches the free function, which this method's name hides. With an empty
    // path nothing is moved, and the status is set further down.
    if (!place_.path.empty()) pass = lumo::renameAll(list_, order, place_.path, passProgress());
  }
  // The conflict marks go from every entry whatever the outcome, even if the pass was refused.
  for (FileEntry& entry : list_.entries) entry.conflict = {};
  // The last row is inclusive: 5 files give rows 0 to 4. An empty list has no last row, so it is
  // left out.
  if (list_.count() > 0) notifyChanged(list_, 0, list_.count() - 1);
  // A pass without a record is not begun: it could not be undone after a crash.
  if (place_.path.empty()) pass.status = PassResult::Status::RecordUnwritten;
  return pass;
}

void RenameRun::report(const PassResult& pass) {
  if (pass.status != PassResult::Status::Done) {
    // Any status other than Done and Busy is explained as a problem with the record.
    const QString reason =
        pass.status == PassResult::Status::Busy ? busyText() : recordProblemText(place_, nameCodePageOf(settings_));
    showReport(dialogs_, window_, tr("%1文件没有更名。").arg(reason), MessageIcon::Warning);
  } else if (pass.counts.failed() == 0) {
    showReport(dialogs_, window_, tr("文件更名完毕！"), MessageIcon::Information);
  } else {
    showReport(dialogs_, window_,
               countsText(pass.counts, QT_TR_N_NOOP("%n 个文件更名成功！"), QT_TR_N_NOOP("%n 个文件更名失败！")),
               MessageIcon::Warning);
  }
}

bool RenameRun::confirmUndo() {
  return dialogs_.showMessage(window_, {tr("是否真的撤消上一次操作？"), tr("询问："), MessageIcon::Information,
                                        MessageButtons::YesNo}) == MessageAnswer::Yes;
}

UndoResult RenameRun::undo() {
  const WaitCursor busy;
  const QScopedValueRollback running(running_, true);
  UndoResult undo = undoLastRename(list_, place_.path, passProgress());
  // Clears the squares before the report is shown; renameAll leaves them standing for its caller.
  emit progress(0);
  return undo;
}

// Without a record every row fails, and the report counts them.
bool RenameRun::leftNothingToUndo(const UndoResult& undo) {
  // A missing record counts as well, since a second try would find no more; undoLastPass then
  // switches 撤消 off, unless the record was kept.
  return undo.status == UndoResult::Status::Done || undo.status == UndoResult::Status::Missing;
}

void RenameRun::report(const UndoResult& undo) {
  // Busy has to be tested first: leftNothingToUndo is false for it too, and the next branch would
  // call the record damaged.
  if (undo.status == UndoResult::Status::Busy)
    showReport(dialogs_, window_, tr("%1没有撤消。").arg(busyText()), MessageIcon::Warning);
  else if (!leftNothingToUndo(undo))
    showReport(
        dialogs_, window_,
        tr("撤消记录 %1 已损坏或无法读取，没有撤消。").arg(displayFileName(place_.path, nameCodePageOf(settings_))),
        MessageIcon::Warning);
  else if (undo.counts.failed() == 0)
    showReport(dialogs_, window_, tr("上一次的操作已经成功撤消！"), MessageIcon::Information);
  else
    showReport(dialogs_, window_,
               countsText(undo.counts, QT_TR_N_NOOP("%n 个文件撤消成功！"), QT_TR_N_NOOP("%n 个文件撤消失败！")),
               MessageIcon::Warning);
}

RenameRun::Unfinished RenameRun::offerUnfinished() {
  // While the lock is held a pass is still at work, and its record is unfinished for that reason,
  // not because of a crash.
  if (place_.path.empty() || RenameRecordLock::isHeld(place_.path)) return Unfinished::none;
  const RenameRecordContents record = readRenameRecord(place_.path);
  // A record that cannot be read gives no offer, and neither does one of a pass that ended
  // normally.
  if (record.status != RenameRecordContents::Status::Read || record.finished) return Unfinished::none;
  const MessageAnswer answer = dialogs_.showMessage(
      window_, {tr("上一次更名没有正常结束（程序可能被意外关闭），部分文件已经改名。\n\n是否撤消这次更名，"
                   "恢复原来的文件名？"),
                tr("询问："), MessageIcon::Information, MessageButtons::YesNo});
  // Any answer but Yes keeps the record for a later 撤消. The undo itself is left to the caller,
  // which starts it without asking again.
  return answer == MessageAnswer::Yes ? Unfinished::undo : Unfinished::keep;
}

}  // namespace lumo
