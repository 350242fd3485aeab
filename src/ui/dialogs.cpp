#include "ui/dialogs.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QUrl>

namespace lumo {

MessageAnswer QtDialogs::showMessage(QWidget* owner, const MessageRequest& request) {
  QMessageBox box(owner);
  box.setWindowTitle(request.title);
  box.setText(request.text);
  switch (request.icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
  }
  if (request.buttons == MessageButtons::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return MessageAnswer::Ok;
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

QString QtDialogs::pickDirectory(QWidget* owner, const QString& title) {
  return QFileDialog::getExistingDirectory(owner, title);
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
