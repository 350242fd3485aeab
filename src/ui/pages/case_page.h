#pragma once

#include <array>

#include "rules/case_mode.h"
#include "ui/pages/mode_page.h"

class QRadioButton;

namespace lumo {

// Page "大小写": the options of the case mode. A click on any of its rules asks for a
// preview.
class CasePage final : public ModePage {
  Q_OBJECT

 public:
  explicit CasePage(QWidget* parent);

  // The options as the controls hold them now.
  CaseOptions options() const;
  ModeOptions modeOptions() const override { return options(); }
  QString caption() const override { return QStringLiteral("大小写"); }

 private:
  // One group's four buttons, in the order of CaseRule.
  using RuleButtons = std::array<QRadioButton*, 4>;
  static CaseRule chosenRule(const RuleButtons& buttons);

  RuleButtons nameButtons_{};
  RuleButtons extButtons_{};
};

}  // namespace lumo
