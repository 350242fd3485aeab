// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pages/case_page.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QRadioButton>

#include "ui/kit/controls.h"

namespace lumo {

namespace {

// The rules in the order of the buttons of a group, which is that of CaseRule.
constexpr std::array<CaseRule, 6> rules{CaseRule::AllUpper,   CaseRule::AllLower, CaseRule::FirstUpper,
                                        CaseRule::FirstLower, CaseRule::Keep,     CaseRule::TitleCase};

// A group's buttons, two to a row: each rule's object name begins with the part's name.
struct RuleButton {
  const char16_t* name;
  const char* caption;
  DesignRect rect;
};
constexpr std::array<RuleButton, 6> ruleButtons{{
    {u"全部大写单选框", QT_TRANSLATE_NOOP("lumo::CasePage", "全部大写"), {24, 18, 88, 12}},
    {u"全部小写单选框", QT_TRANSLATE_NOOP("lumo::CasePage", "全部小写"), {24, 40, 88, 12}},
    {u"首字母大写单选框", QT_TRANSLATE_NOOP("lumo::CasePage", "首字母大写"), {144, 18, 88, 12}},
    {u"首字母小写单选框", QT_TRANSLATE_NOOP("lumo::CasePage", "首字母小写"), {144, 40, 88, 12}},
    {u"不变单选框", QT_TRANSLATE_NOOP("lumo::CasePage", "不变"), {24, 62, 56, 12}},
    {u"单词首字母大写单选框", QT_TRANSLATE_NOOP("lumo::CasePage", "单词首字母大写"), {144, 62, 112, 12}},
}};

}  // namespace

CasePage::CasePage(QWidget* parent) : ModePage(parent) {
  // A button's object name begins with the part's name, whatever the language.
  const auto makeGroup = [this](QAnyStringView name, const QString& part, const QString& caption, DesignRect rect,
                                int firstTag, RuleButtons& buttons) {
    QGroupBox* group = makeGroupBox(this, name, caption, rect);
    for (std::size_t i = 0; i < ruleButtons.size(); ++i) {
      const RuleButton& design = ruleButtons[i];
      // The design's four buttons carry its tags; the two rules beyond it none.
      const QString tag = i < 4 ? QString::number(firstTag + static_cast<int>(i)) : QString();
      buttons[i] =
          makeRadioButton(group, part + QString::fromUtf16(design.name), tr(design.caption), design.rect, i == 0, tag);
      connect(buttons[i], &QRadioButton::clicked, this, &ModePage::optionsChanged);
    }
  };
  makeGroup(QStringLiteral("分组框6"), QStringLiteral("文件名"), tr("文件名"), {10, 28, 278, 82}, 22, nameButtons_);
  makeGroup(QStringLiteral("分组框7"), QStringLiteral("扩展名"), tr("扩展名"), {303, 28, 278, 82}, 26, extButtons_);
}

CaseRule CasePage::chosenRule(const RuleButtons& buttons) {
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]->isChecked()) return rules[i];
  return CaseRule::AllUpper;
}

CaseOptions CasePage::options() const { return {chosenRule(nameButtons_), chosenRule(extButtons_)}; }

void CasePage::setModeOptions(const ModeOptions& modeOptions) {
  const auto* options = std::get_if<CaseOptions>(&modeOptions);
  if (!options) return;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    if (rules[i] == options->nameRule) nameButtons_[i]->setChecked(true);
    if (rules[i] == options->extRule) extButtons_[i]->setChecked(true);
  }
}

}  // namespace lumo
