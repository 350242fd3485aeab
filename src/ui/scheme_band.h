// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <string>

#include "rules/naming_mode.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace lumo {

class Dialogs;
class ModePage;

// The band "方案" beside the tabs of the naming pages: the schemes saved for the page shown
// (settings/mode_schemes.h), to choose one, to save the page's options under a name typed
// into the box, and to delete one. Choosing sets the page's controls and previews once;
// saving over a scheme of the same name and deleting ask first.
class SchemeBand final : public QWidget {
  Q_OBJECT

 public:
  // `settingsPath` is the config.ini the schemes are kept in.
  SchemeBand(std::string settingsPath, Dialogs& dialogs, QWidget* parent);

  // The page shown, whose schemes the band lists and whose options it saves.
  void showPage(ModePage* page, NamingMode mode);

  // Shows the caption "方案" when the band fits into `width` with it, and leaves it out
  // otherwise (a longer word in another language), so that the tabs beside it keep their
  // room: the box's placeholder and tip still say what it holds.
  void fitInto(int width);

  // The three commands, as the controls run them.
  void choose(const QString& name);
  void save();
  void remove();

 private:
  // Lists the page's schemes again, the box showing `text`.
  void reload(const QString& text);
  bool isSaved(const QString& name) const;
  void tell(const QString& text, bool error) const;

  std::string settingsPath_;
  Dialogs& dialogs_;
  ModePage* page_ = nullptr;
  NamingMode mode_ = NamingMode::General;
  QLabel* label_;
  QComboBox* schemes_;
  QPushButton* saveButton_;
  QPushButton* deleteButton_;
};

}  // namespace lumo
