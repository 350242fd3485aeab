// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripted_dialogs.h"

#include <QUrl>

namespace lumo::test {

namespace {

// The queue comes by reference, so each answer is used up by one call; an empty queue yields the
// fallback and stays empty.
template <typename T>
T takeFront(std::deque<T>& queue, T otherwise) {
  if (queue.empty()) return otherwise;
  // Moved out before the pop, which destroys the element.
  T front = std::move(queue.front());
  queue.pop_front();
  return front;
}

}  // namespace

MessageAnswer ScriptedDialogs::showMessage(QWidget* owner, const MessageRequest& request) {
  messages.push_back({request, owner});
  const MessageAnswer otherwise = request.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
  return takeFront(messageAnswers, otherwise);
}

QStringList ScriptedDialogs::pickFiles(QWidget*, const QString& title, const QList<FileFilter>& filters,
                                       const QString& initialDirectory) {
  fileDialogTitles.push_back(title);
  fileDialogFilters.push_back(filters);
  fileDialogDirectories.push_back(initialDirectory);
  return takeFront(fileChoices, QStringList());
}

QString ScriptedDialogs::pickDirectory(QWidget*, const QString& title, bool* subfolders) {
  directoryDialogTitles.push_back(title);
  // Recorded before the box is written below, so this is the state the caller passed in.
  subfolderBoxes.push_back(subfolders ? std::optional<bool>(*subfolders) : std::nullopt);
  const QString chosen = takeFront(directoryChoices, QString());
  // A cancelled dialog leaves both the caller's flag and the queued subfolder answer untouched, so
  // that answer serves the next directory chosen.
  if (!chosen.isEmpty() && subfolders) *subfolders = takeFront(subfolderChoices, *subfolders);
  return chosen;
}

std::optional<QColor> ScriptedDialogs::pickColour(QWidget*, const QColor&) {
  return takeFront(colourChoices, std::optional<QColor>());
}

std::optional<QFont> ScriptedDialogs::pickFont(QWidget*, const QFont& initial) {
  fontDialogInitials.push_back(initial);
  return takeFront(fontChoices, std::optional<QFont>());
}

int ScriptedDialogs::runModal(QDialog& dialog) {
  // Counted before the script is looked up, so a window rejected for lack of a script counts too.
  ++modalRuns;
  // Off the queue before it runs, so a script that opens another modal window gets the next
  // script, not itself.
  auto script = takeFront(modalScripts, std::function<int(QDialog&)>());
  if (!script) return QDialog::Rejected;
  return script(dialog);
}

void ScriptedDialogs::openUrl(const QUrl& url) { openedUrls.push_back(url); }

}  // namespace lumo::test
