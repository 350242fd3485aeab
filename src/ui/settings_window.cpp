#include "ui/settings_window.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <algorithm>

#include "text/number.h"
#include "ui/colour_picker.h"
#include "ui/design_geometry.h"
#include "ui/dialogs.h"
#include "ui/qt_text.h"
#include "ui/wait_cursor.h"

namespace lumo {

namespace {

constexpr int windowWidth = 411;
constexpr int windowHeight = 180;
constexpr int previewCountMinimum = 1;
constexpr int previewCountMaximum = 200;
const QString countBoxMarked = QStringLiteral("标记");

template <typename Widget, typename... Args>
Widget* make(QWidget* parent, const QString& name, Args&&... args) {
  auto* widget = new Widget(std::forward<Args>(args)..., parent);
  widget->setObjectName(name);
  return widget;
}

// Up and Down on the keyboard step a number box like its arrows.
class StepKeys final : public QObject {
 public:
  StepKeys(QObject* parent, std::function<void(int)> step) : QObject(parent), step_(std::move(step)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Up || key == Qt::Key_Down) {
        step_(key == Qt::Key_Up ? +1 : -1);
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(int)> step_;
};

// The up-down arrows of a number box. They step the number in the box within the range
// (a number typed by hand may lie outside it).
void addSpinner(QLineEdit* box, int minimum, int maximum) {
  const auto step = [box, minimum, maximum](int delta) {
    const std::int64_t value = readNumber(toUtf8(box->text())) + delta;
    box->setText(QString::number(std::clamp<std::int64_t>(value, minimum, maximum)));
  };
  constexpr int arrowWidth = 11;
  const int half = box->height() / 2;
  const auto arrow = [&](Qt::ArrowType type, int y, int height, int delta) {
    auto* button = new QToolButton(box);
    button->setArrowType(type);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    button->setGeometry(box->width() - arrowWidth - 1, y, arrowWidth, height);
    QObject::connect(button, &QToolButton::clicked, box, [step, delta] { step(delta); });
  };
  arrow(Qt::UpArrow, 1, half - 1, +1);
  arrow(Qt::DownArrow, half, box->height() - half - 1, -1);
  box->setTextMargins(0, 0, arrowWidth, 0);
  box->installEventFilter(new StepKeys(box, step));
}

}  // namespace

SettingsWindow::SettingsWindow(AppSettings& settings, Dialogs& dialogs, std::function<void()> applyListStyle)
    : QDialog(nullptr), settings_(settings), dialogs_(dialogs), applyListStyle_(std::move(applyListStyle)) {
  setObjectName(QStringLiteral("SettingsWindow"));
  setWindowTitle(QStringLiteral("设置"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setFixedSize(windowWidth, windowHeight);
  setModal(true);
  buildControls();
  connectHandlers();
  fillSettingsWindow();
  updatePreviewOptionStates();
  applyButton_->setEnabled(false);
}

void SettingsWindow::buildControls() {
  autoPreviewBox_ = make<QCheckBox>(this, QStringLiteral("自动预览选择框"), QStringLiteral("自动预览"));
  place(autoPreviewBox_, 16, 14, 80, 16);

  auto* group = make<QGroupBox>(this, QStringLiteral("分组框1"));
  place(group, 16, 33, 184, 60);
  previewCountRadio_ =
      make<QRadioButton>(group, QStringLiteral("预览指定数量单选框"), QStringLiteral("预览的项目数："));
  place(previewCountRadio_, 8, 14, 108, 16);
  previewCountRadio_->setChecked(true);
  previewCountBox_ = make<QLineEdit>(group, QStringLiteral("预览数量编辑框"));
  place(previewCountBox_, 117, 12, 42, 20);
  previewCountBox_->setMaxLength(3);
  previewCountBox_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), previewCountBox_));
  addSpinner(previewCountBox_, previewCountMinimum, previewCountMaximum);
  previewAllRadio_ = make<QRadioButton>(group, QStringLiteral("预览全部单选框"), QStringLiteral("预览全部"));
  place(previewAllRadio_, 8, 38, 80, 16);

  struct Row {
    const char16_t* label;
    const char16_t* text;
    int y;
  };
  const Row rows[] = {
      {u"标签3", u"预览框背景的颜色", 16}, {u"标签2", u"预览框字体的颜色", 48}, {u"标签1", u"预览框字体的大小", 81}};
  for (const Row& row : rows) {
    auto* label = make<QLabel>(this, QString::fromUtf16(row.label), QString::fromUtf16(row.text));
    place(label, 214, row.y - 1, 110, 14);
  }
  backColourPicker_ = make<ColourPicker>(this, QStringLiteral("超级列表框背景颜色选择器"), dialogs_);
  place(backColourPicker_, 330, 13, 60, 20);
  fontColourPicker_ = make<ColourPicker>(this, QStringLiteral("超级列表框字体颜色选择器"), dialogs_);
  place(fontColourPicker_, 330, 45, 60, 20);
  fontButton_ = make<QPushButton>(this, QStringLiteral("字体按钮"), QStringLiteral("字体..."));
  place(fontButton_, 330, 77, 60, 22);

  auto* line = make<QFrame>(this, QStringLiteral("外形框2"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  place(line, 4, 111, 390, 2);

  defaultButton_ = make<QPushButton>(this, QStringLiteral("默认按钮"), QStringLiteral("恢复默认"));
  place(defaultButton_, 76, 123, 70, 24);
  okButton_ = make<QPushButton>(this, QStringLiteral("确定按钮"), QStringLiteral("确定"));
  place(okButton_, 155, 123, 70, 24);
  okButton_->setDefault(true);
  cancelButton_ = make<QPushButton>(this, QStringLiteral("取消按钮"), QStringLiteral("取消"));
  place(cancelButton_, 234, 123, 70, 24);
  applyButton_ = make<QPushButton>(this, QStringLiteral("应用按钮"), QStringLiteral("应用"));
  place(applyButton_, 315, 123, 70, 24);

  // The count box's tag marks that its first change, the one filling it, has been seen.
  previewCountBox_->setProperty("tag", QString());
}

void SettingsWindow::connectHandlers() {
  const auto markPending = [this] { applyButton_->setEnabled(true); };
  connect(autoPreviewBox_, &QCheckBox::clicked, this, [this, markPending] {
    updatePreviewOptionStates();
    markPending();
  });
  connect(previewCountRadio_, &QRadioButton::clicked, this, [this, markPending] {
    markPending();
    previewCountBox_->setEnabled(true);
  });
  connect(previewAllRadio_, &QRadioButton::clicked, this, [this, markPending] {
    markPending();
    previewCountBox_->setEnabled(false);
  });
  connect(previewCountBox_, &QLineEdit::textChanged, this, [this] { countTextChanged(); });
  connect(backColourPicker_, &ColourPicker::colourChanged, this, markPending);
  connect(fontColourPicker_, &ColourPicker::colourChanged, this, markPending);
  connect(fontButton_, &QPushButton::clicked, this, [this] { chooseFont(); });
  connect(defaultButton_, &QPushButton::clicked, this, [this, markPending] {
    markPending();
    showDefaultSettings();
    updatePreviewOptionStates();
  });
  connect(okButton_, &QPushButton::clicked, this, [this] { confirm(); });
  connect(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
  connect(applyButton_, &QPushButton::clicked, this, [this] { apply(); });
}

void SettingsWindow::fillSettingsWindow() {
  autoPreviewBox_->setChecked(isOn(settings_.autoPreview));
  if (settings_.previewAll == 0)
    previewCountRadio_->setChecked(true);
  else
    previewAllRadio_->setChecked(true);
  // The box is built empty, so this always changes its text: the change it raises is the
  // first one, which the tag rule passes over.
  previewCountBox_->setText(toQString(decimalText(settings_.previewCount)));
  backColourPicker_->setColour(settings_.backColour);
  fontColourPicker_->setColour(settings_.fontColour);
  fontChoice_.face = toQString(settings_.fontName);
  fontChoice_.size = settings_.fontSize;
  if (isOn(settings_.fontBold) || isOn(settings_.fontItalic)) {
    fontChoice_.bold = settings_.fontBold != 0;
    fontChoice_.italic = settings_.fontItalic != 0;
  }
}

void SettingsWindow::updatePreviewOptionStates() {
  const bool autoPreview = autoPreviewBox_->isChecked();
  previewAllRadio_->setEnabled(autoPreview);
  previewCountRadio_->setEnabled(autoPreview);
  // The count box follows the stored setting, not the radio button chosen in the window.
  previewCountBox_->setEnabled(autoPreview && !isOn(settings_.previewAll));
}

void SettingsWindow::showDefaultSettings() {
  const AppSettings defaults = defaultAppSettings();
  autoPreviewBox_->setChecked(false);
  previewCountRadio_->setChecked(true);
  previewCountBox_->setText(toQString(decimalText(defaults.previewCount)));
  backColourPicker_->setColour(defaults.backColour);
  fontColourPicker_->setColour(defaults.fontColour);
  fontChoice_ = FontChoice{toQString(defaults.fontName), defaults.fontSize, false, false};
}

void SettingsWindow::readSettingsWindow() {
  settings_.autoPreview = autoPreviewBox_->isChecked() ? 1 : 0;
  settings_.previewAll = previewAllRadio_->isChecked() ? 1 : 0;
  settings_.previewCount = readNumber32(toUtf8(previewCountBox_->text()));
  settings_.backColour = backColourPicker_->colour();
  settings_.fontColour = fontColourPicker_->colour();
  settings_.fontName = toUtf8(fontChoice_.face);
  settings_.fontSize = fontChoice_.size;
}

void SettingsWindow::countTextChanged() {
  if (previewCountBox_->property("tag").toString() == countBoxMarked) applyButton_->setEnabled(true);
  previewCountBox_->setProperty("tag", countBoxMarked);
}

void SettingsWindow::chooseFont() {
  QFont initial(fontChoice_.face);
  if (fontChoice_.size > 0) initial.setPointSize(fontChoice_.size);
  initial.setBold(fontChoice_.bold);
  initial.setItalic(fontChoice_.italic);
  const std::optional<QFont> chosen = dialogs_.pickFont(this, initial);
  if (!chosen) return;
  applyButton_->setEnabled(true);
  fontChoice_.face = chosen->family();
  if (chosen->pointSize() > 0) fontChoice_.size = chosen->pointSize();
  fontChoice_.bold = chosen->bold();
  fontChoice_.italic = chosen->italic();
  // The face is taken at once, even if the window is then cancelled.
  settings_.fontName = toUtf8(fontChoice_.face);
}

void SettingsWindow::confirm() {
  if (applyButton_->isEnabled()) {
    readSettingsWindow();
    applyListStyle_();
  }
  accept();
}

void SettingsWindow::apply() {
  applyButton_->setEnabled(false);
  const WaitCursor busy;
  readSettingsWindow();
  applyListStyle_();
}

}  // namespace lumo
