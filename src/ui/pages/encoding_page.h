#pragma once

#include <string>

#include "rules/encoding_mode.h"
#include "ui/kit/tab_control.h"

class QComboBox;

namespace lumo {

// Page "文件名编码" of the tab control: turns names stored in an old code page into UTF-8.
// Its one option is the code page the names are read in; a new choice asks for a preview.
class EncodingPage final : public TabPage {
  Q_OBJECT

 public:
  explicit EncodingPage(QWidget* parent);

  // The options as the controls hold them now.
  EncodingOptions options() const;

  // Chooses the code page without asking for a preview: the window starts the page at the
  // code page of its 高级设置, in which the list shows the names.
  void setCodePage(const std::string& codePage);

 signals:
  void previewRequested();

 private:
  QComboBox* codePageList_ = nullptr;
};

}  // namespace lumo
