// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/start_repair.h"

#include <QCoreApplication>
#include <QStringList>

#include "system/journal_repair.h"
#include "ui/core_texts.h"
#include "ui/dialogs.h"
#include "ui/qt_text.h"

namespace lumo {

// Sorts the files that repairCutShortBatches reports into four lists by outcome, then shows one
// message with a paragraph for each list that has entries. The lists are filled by reference from
// the callback and read right after the call. Paths are turned into display text first, so the
// lists serve the message alone.
void settleCutShortTagWrites(QWidget* owner, Dialogs& dialogs, const std::string& stateDirectory,
                             const std::string& codePage) {
  QStringList restored;
  QStringList changed;
  QStringList failed;
  QStringList damaged;
  repairCutShortBatches(stateDirectory, [&](const SettledFile& file) {
    const QString path = displayFileName(file.path, codePage);
    // For a journal entry the path is that of the record itself, and its outcome is not looked at.
    if (file.journal) {
      damaged << path;
      return;
    }
    switch (file.result.outcome) {
      case RepairOutcome::restored: restored << path; break;
      case RepairOutcome::changedSince: changed << path; break;
      case RepairOutcome::failed: failed << path; break;
      // These two leave no trace in the lists, so a start that meets nothing else shows no
      // message.
      case RepairOutcome::nothingToRepair:
      case RepairOutcome::foundComplete: break;
    }
  });
  if (restored.isEmpty() && changed.isEmpty() && failed.isEmpty() && damaged.isEmpty()) return;
  QString text = QCoreApplication::translate("lumo::StartRepair", "上一次写入标签没有正常结束（程序可能被意外关闭）。");
  const auto list = [&](const QString& what, const QStringList& paths) {
    if (!paths.isEmpty())
      text += QStringLiteral("\n\n") + what + QStringLiteral("\n") + paths.join(QStringLiteral("\n"));
  };
  list(QCoreApplication::translate("lumo::StartRepair", "以下文件已恢复原来的内容："), restored);
  list(QCoreApplication::translate("lumo::StartRepair", "以下文件此后已被其他程序改动，保持现状："), changed);
  list(QCoreApplication::translate("lumo::StartRepair", "以下文件暂时无法修复，下次启动时将再试："), failed);
  list(QCoreApplication::translate("lumo::StartRepair",
                                   "以下记录已损坏，其中损坏部分所记的文件无法修复，记录保留原样："),
       damaged);
  // A single failed file or damaged record turns the whole message into a warning, even when
  // others were restored.
  dialogs.showMessage(owner, {text, softwareNameText(),
                              failed.isEmpty() && damaged.isEmpty() ? MessageIcon::Information : MessageIcon::Warning,
                              MessageButtons::Ok});
}

}  // namespace lumo
