// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <deque>
#include <functional>
#include <vector>

#include "ui/dialogs.h"

namespace lumo::test {

// Answers the program's questions in place of a person and remembers what was asked.
class ScriptedDialogs final : public Dialogs {
 public:
  struct ShownMessage {
    MessageRequest request;
    QWidget* owner = nullptr;
  };

  // What each kind of dialog answers next; a dialog with no answer queued is cancelled.
  std::deque<MessageAnswer> messageAnswers;  // default: Ok, or No for a question
  std::deque<QStringList> fileChoices;
  std::deque<QString> directoryChoices;
  // The state "包括子文件夹" is left in after each directory chosen; without one queued,
  // the box stays as it was shown.
  std::deque<bool> subfolderChoices;
  std::deque<std::optional<QColor>> colourChoices;
  std::deque<std::optional<QFont>> fontChoices;
  // Run on a window opened modally, instead of the window's own loop; its result is
  // what exec() would have returned. Without one, the window is rejected at once.
  std::deque<std::function<int(QDialog&)>> modalScripts;

  std::vector<ShownMessage> messages;
  std::vector<QString> fileDialogTitles;
  std::vector<QList<FileFilter>> fileDialogFilters;
  std::vector<QString> fileDialogDirectories;
  std::vector<QString> directoryDialogTitles;
  std::vector<std::optional<bool>> subfolderBoxes;  // how the box was shown; nothing: no box
  std::vector<QFont> fontDialogInitials;            // the font each font dialog opened on
  std::vector<QUrl> openedUrls;
  int modalRuns = 0;

  MessageAnswer showMessage(QWidget* owner, const MessageRequest& request) override;
  QStringList pickFiles(QWidget* owner, const QString& title, const QList<FileFilter>& filters,
                        const QString& initialDirectory) override;
  QString pickDirectory(QWidget* owner, const QString& title, bool* subfolders) override;
  std::optional<QColor> pickColour(QWidget* owner, const QColor& initial) override;
  std::optional<QFont> pickFont(QWidget* owner, const QFont& initial) override;
  int runModal(QDialog& dialog) override;
  void openUrl(const QUrl& url) override;
};

}  // namespace lumo::test
