// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QDialog;
class QMessageBox;
class QUrl;
class QWidget;

namespace lumo {

enum class MessageIcon { None, Information, Warning, Error };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct MessageRequest {
  QString text;
  QString title;
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
};

// Everything the windows ask of the user or of the desktop goes through this adapter:
// message boxes, the file, folder, colour and font dialogs, running a window modally and
// opening a web address. The program uses QtDialogs; tests answer in its place.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  virtual MessageAnswer showMessage(QWidget* owner, const MessageRequest& request) = 0;

  // Full paths of the chosen files, in the dialog's order; empty when cancelled.
  // `filters` pair a description with its patterns; the first one is selected.
  struct FileFilter {
    QString description;
    QStringList patterns;
  };
  virtual QStringList pickFiles(QWidget* owner, const QString& title, const QList<FileFilter>& filters,
                                const QString& initialDirectory) = 0;

  // One directory, or an empty text when cancelled. With `subfolders` the dialog also has
  // the check box "包括子文件夹", checked as *subfolders says, whose state it leaves there
  // when a directory is chosen.
  virtual QString pickDirectory(QWidget* owner, const QString& title, bool* subfolders) = 0;

  virtual std::optional<QColor> pickColour(QWidget* owner, const QColor& initial) = 0;
  virtual std::optional<QFont> pickFont(QWidget* owner, const QFont& initial) = 0;

  // Runs a window modally and returns its result (QDialog::exec).
  virtual int runModal(QDialog& dialog) = 0;

  // Hands the address to the desktop; returns at once and reports nothing.
  virtual void openUrl(const QUrl& url) = 0;
};

// The message box QtDialogs shows for a request: its text, title, icon and buttons, and
// wide enough for the title to show whole in the window's frame.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget* owner, const MessageRequest& request);

// The real dialogs of Qt.
class QtDialogs final : public Dialogs {
 public:
  MessageAnswer showMessage(QWidget* owner, const MessageRequest& request) override;
  QStringList pickFiles(QWidget* owner, const QString& title, const QList<FileFilter>& filters,
                        const QString& initialDirectory) override;
  QString pickDirectory(QWidget* owner, const QString& title, bool* subfolders) override;
  std::optional<QColor> pickColour(QWidget* owner, const QColor& initial) override;
  std::optional<QFont> pickFont(QWidget* owner, const QFont& initial) override;
  int runModal(QDialog& dialog) override;
  void openUrl(const QUrl& url) override;
};

}  // namespace lumo
