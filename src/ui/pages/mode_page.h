// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSignalBlocker>
#include <QString>

#include "app/app_settings.h"
#include "rules/mode_options.h"
#include "ui/kit/tab_control.h"

namespace lumo {

// A page of the main window's tab control that holds the options of one naming mode: it
// reads them from its controls when the mode runs, and says when the user changed them.
class ModePage : public TabPage {
  Q_OBJECT

 public:
  explicit ModePage(QWidget* parent) : TabPage(parent) {}

  // The caption of the page's tab.
  virtual QString caption() const = 0;
  // The options as the controls hold them now, as the alternative of the page's mode.
  virtual ModeOptions modeOptions() const = 0;
  // The settings were read at start: a page whose controls start from them sets them now.
  virtual void settingsLoaded(const AppSettings& settings) { static_cast<void>(settings); }

  // Sets the controls to options of the page's mode (a saved scheme's), and then asks for
  // one preview, not one per control.
  void showOptions(const ModeOptions& options) {
    {
      const QSignalBlocker quiet(this);
      setModeOptions(options);
    }
    emit optionsChanged();
  }

 signals:
  // The options changed in a way that changes the names: the window previews.
  void optionsChanged();

 protected:
  // Sets the controls; options of another mode are ignored.
  virtual void setModeOptions(const ModeOptions& options) = 0;
};

}  // namespace lumo
