// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "rules/encoding_mode.h"
#include "ui/pages/mode_page.h"

class QComboBox;

namespace lumo {

// Page "文件名编码" of the tab control: turns names stored in an old code page into UTF-8.
// Its one option is the code page the names are read in; a new choice asks for a preview.
class EncodingPage final : public ModePage {
  Q_OBJECT

 public:
  explicit EncodingPage(QWidget* parent);

  // The options as the controls hold them now.
  EncodingOptions options() const;
  ModeOptions modeOptions() const override { return options(); }
  QString caption() const override { return tr("文件名编码"); }

  // Chooses the code page without asking for a preview: the window starts the page at the
  // code page of its 高级设置, in which the list shows the names.
  void setCodePage(const std::string& codePage);
  void settingsLoaded(const AppSettings& settings) override { setCodePage(settings.advanced.codePage); }

 protected:
  void setModeOptions(const ModeOptions& options) override;

 private:
  QComboBox* codePageList_ = nullptr;
};

}  // namespace lumo
