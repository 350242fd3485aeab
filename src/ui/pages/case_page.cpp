#include "ui/pages/case_page.h"

#include <QGroupBox>
#include <QRadioButton>

#include "ui/kit/controls.h"

namespace lumo {

CasePage::CasePage(QWidget* parent) : ModePage(parent) {
  QGroupBox* names = makeGroupBox(this, QStringLiteral("分组框6"), QStringLiteral("文件名"), {10, 38, 278, 81});
  nameButtons_ = {
      makeRadioButton(names, QStringLiteral("文件名全部大写单选框"), QStringLiteral("全部大写"), {24, 24, 88, 12}, true,
                      QStringLiteral("22")),
      makeRadioButton(names, QStringLiteral("文件名全部小写单选框"), QStringLiteral("全部小写"), {24, 50, 88, 12},
                      false, QStringLiteral("23")),
      makeRadioButton(names, QStringLiteral("文件名首字母大写单选框"), QStringLiteral("首字母大写"), {144, 24, 88, 12},
                      false, QStringLiteral("24")),
      makeRadioButton(names, QStringLiteral("文件名首字母小写单选框"), QStringLiteral("首字母小写"), {144, 50, 88, 12},
                      false, QStringLiteral("25")),
  };
  QGroupBox* exts = makeGroupBox(this, QStringLiteral("分组框7"), QStringLiteral("扩展名"), {303, 38, 278, 81});
  extButtons_ = {
      makeRadioButton(exts, QStringLiteral("扩展名全部大写单选框"), QStringLiteral("全部大写"), {24, 24, 73, 12}, true,
                      QStringLiteral("26")),
      makeRadioButton(exts, QStringLiteral("扩展名全部小写单选框"), QStringLiteral("全部小写"), {24, 50, 73, 12}, false,
                      QStringLiteral("27")),
      makeRadioButton(exts, QStringLiteral("扩展名首字母大写单选框"), QStringLiteral("首字母大写"), {144, 24, 106, 12},
                      false, QStringLiteral("28")),
      makeRadioButton(exts, QStringLiteral("扩展名首字母小写单选框"), QStringLiteral("首字母小写"), {144, 50, 106, 12},
                      false, QStringLiteral("29")),
  };
  for (const RuleButtons* buttons : {&nameButtons_, &extButtons_})
    for (QRadioButton* button : *buttons) connect(button, &QRadioButton::clicked, this, &ModePage::optionsChanged);
}

CaseRule CasePage::chosenRule(const RuleButtons& buttons) {
  constexpr std::array<CaseRule, 4> rules{CaseRule::AllUpper, CaseRule::AllLower, CaseRule::FirstUpper,
                                          CaseRule::FirstLower};
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]->isChecked()) return rules[i];
  return CaseRule::AllUpper;
}

CaseOptions CasePage::options() const { return {chosenRule(nameButtons_), chosenRule(extButtons_)}; }

}  // namespace lumo
