// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "app/app_settings.h"
#include "rules/general_mode.h"
#include "ui/pages/mode_page.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lumo {

class NumberBox;

// Page "常规": the options of the numbering mode.
class GeneralPage final : public ModePage {
  Q_OBJECT

 public:
  // `settings` is the program's: "清空" switches its automatic preview off while it clears.
  GeneralPage(AppSettings& settings, QWidget* parent);

  // The options as the controls hold them now.
  GeneralOptions options() const;
  ModeOptions modeOptions() const override { return options(); }
  QString caption() const override { return tr("常规"); }

  enum class FieldGroup { FileName, Extension };
  // Usable: caption and labels black, boxes enabled; unusable: grey and disabled. The
  // texts in the boxes are kept either way.
  void setFieldGroupEnabled(FieldGroup group, bool usable);

  // "清空": empties the nine boxes (not the increment) with one preview at the end.
  void clearGeneralFields();

 protected:
  void setModeOptions(const ModeOptions& options) override;

 private:
  struct Group {
    QGroupBox* box;
    std::array<QLabel*, 4> labels;
    std::array<QLineEdit*, 4> boxes;
  };
  void widenColumnsToCaptions();
  void applyToClicked(bool nameUsable, bool extUsable);
  ApplyTo applyTo() const;

  AppSettings& settings_;
  QRadioButton* fileNameButton_;
  QRadioButton* extensionButton_;
  QRadioButton* bothButton_;
  NumberBox* startBox_;
  NumberBox* incrementBox_;
  Group nameGroup_{};
  Group extGroup_{};
};

}  // namespace lumo
