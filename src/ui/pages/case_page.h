// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "rules/case_mode.h"
#include "ui/pages/mode_page.h"

class QRadioButton;

namespace lumo {

// Page "大小写": the options of the case mode, six rules for the main name and six for the
// extension. A click on any of them asks for a preview.
class CasePage final : public ModePage {
  Q_OBJECT

 public:
  explicit CasePage(QWidget* parent);

  // The options as the controls hold them now.
  CaseOptions options() const;
  ModeOptions modeOptions() const override { return options(); }
  QString caption() const override { return tr("大小写"); }

 protected:
  void setModeOptions(const ModeOptions& options) override;

 private:
  // One group's six buttons, in the order of CaseRule.
  using RuleButtons = std::array<QRadioButton*, 6>;
  static CaseRule chosenRule(const RuleButtons& buttons);

  RuleButtons nameButtons_{};
  RuleButtons extButtons_{};
};

}  // namespace lumo
