// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QUrl>

namespace lumo {

namespace {

// What a window's title bar takes beside the title: its icon and its buttons.
constexpr int titleBarControlsWidth = 120;

}  // namespace

std::unique_ptr<QMessageBox> makeMessageBox(QWidget* owner, const MessageRequest& request) {
  auto box = std::make_unique<QMessageBox>(owner);
  box->setWindowTitle(request.title);
  box->setText(request.text);
  switch (request.icon) {
    case MessageIcon::None: box->setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Information: box->setIcon(QMessageBox::Information); break;
    case MessageIcon::Warning: box->setIcon(QMessageBox::Warning); break;
    case MessageIcon::Error: box->setIcon(QMessageBox::Critical); break;
  }
  if (request.buttons == MessageButtons::YesNo) {
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::Yes);
  } else {
    box->setStandardButtons(QMessageBox::Ok);
  }
  // A box sizes itself to its text, and a short text would leave its title cut in the
  // window's frame. The frame's font is the desktop's, most often a bold one of about
  // our size; beside the title it draws an icon and three buttons.
  QFont titleFont = box->font();
  titleFont.setBold(true);
  const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(request.title) + titleBarControlsWidth;
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
    grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
  return box;
}

MessageAnswer QtDialogs::showMessage(QWidget* owner, const MessageRequest& request) {
  const std::unique_ptr<QMessageBox> box = makeMessageBox(owner, request);
  const int pressed = box->exec();
  if (request.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  return pressed == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

QStringList QtDialogs::pickFiles(QWidget* owner, const QString& title, const QList<FileFilter>& filters,
                                 const QString& initialDirectory) {
  QFileDialog dialog(owner, title, initialDirectory);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  // The descriptions carry their patterns in their own words; Qt reads the patterns from
  // the last parentheses, which it then hides.
  QStringList nameFilters;
  for (const FileFilter& filter : filters)
    nameFilters << filter.description + QStringLiteral(" (") + filter.patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters(nameFilters);
  if (!nameFilters.isEmpty()) dialog.selectNameFilter(nameFilters.front());
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

QString QtDialogs::pickDirectory(QWidget* owner, const QString& title, bool* subfolders) {
  // A path typed key by key into the box makes Qt's completer select each folder on the
  // way, and a folder selected in a view the typing has already left stays selected: the
  // dialog then answers with the stale one first (typing /home/user/Music gives
  // /home/user and /home/user/Music). The one the user ended at is the last.
  QFileDialog dialog(owner, title);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  QCheckBox* subfolderBox = nullptr;
  if (subfolders) {
    // A desktop's own dialog takes no control of ours: Qt's dialog, with the box in the
    // row below its buttons.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    subfolderBox = new QCheckBox(QCoreApplication::translate("lumo::Dialogs", "包括子文件夹"), &dialog);
    subfolderBox->setObjectName(QStringLiteral("包括子文件夹选择框"));
    subfolderBox->setChecked(*subfolders);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
      grid->addWidget(subfolderBox, grid->rowCount(), 0, 1, grid->columnCount());
  }
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return {};
  if (subfolderBox) *subfolders = subfolderBox->isChecked();
  return chosen.back();
}

std::optional<QColor> QtDialogs::pickColour(QWidget* owner, const QColor& initial) {
  const QColor colour = QColorDialog::getColor(initial, owner);
  if (!colour.isValid()) return std::nullopt;
  return colour;
}

std::optional<QFont> QtDialogs::pickFont(QWidget* owner, const QFont& initial) {
  bool confirmed = false;
  const QFont font = QFontDialog::getFont(&confirmed, initial, owner);
  if (!confirmed) return std::nullopt;
  return font;
}

int QtDialogs::runModal(QDialog& dialog) { return dialog.exec(); }

void QtDialogs::openUrl(const QUrl& url) { QDesktopServices::openUrl(url); }

}  // namespace lumo
