// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tag_repair_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "system/cut_short_edits.h"
#include "system/directories.h"
#include "tags/tag_repair.h"
#include "ui/code_page_list.h"
#include "ui/core_texts.h"
#include "ui/qt_text.h"
#include "ui/tag_job.h"

namespace lumo {

namespace {

// Shows what each file's old-encoded tag texts would become, and lets the user pick a code page
// per file and untick files before anything is written. A TagJob reads the texts and posts them to
// read(), which adds a row to the table or notes the file in notShown_. Choosing another code page
// only decodes the bytes kept in shown_ again through showTexts(); no file is read twice.
// updateState() follows ticks and arrivals to set the buttons and the summary. The window writes
// nothing itself: after it is accepted, the caller takes the files from chosen().
enum Column { nameColumn, bytesColumn, codePageColumn, textColumn };

// A file's code page as its row shows it.
QString fileCodePageText(const std::string& codePage) {
  if (isAutoCodePage(codePage)) return coreText("自动（中文/西欧）");
  return toQString(codePage);
}

}  // namespace

TagRepairWindow::TagRepairWindow(std::vector<File> files, const AdvancedSettings& settings, QWidget* parent)
    : QDialog(parent), files_(std::move(files)), settings_(settings) {
  setObjectName(QStringLiteral("标签转为Unicode窗口"));
  setWindowTitle(tr("标签转为Unicode"));
  setModal(true);
  resize(900, 520);
  auto* layout = new QVBoxLayout(this);
  auto* intro =
      new QLabel(tr("下表是所选文件的ID3v2标签中以旧编码保存的文字，以及改写为Unicode后的样子。"
                    "文字读错时，可为该文件选择另一个代码页；只有勾选的文件会被写入，写入后可用“撤消标签写入”复原。"));
  intro->setWordWrap(true);
  layout->addWidget(intro);

  table_ = new QTreeWidget;
  table_->setObjectName(QStringLiteral("标签转为Unicode表格"));
  table_->setHeaderLabels({tr("文件 / 字段"), tr("原字节"), tr("代码页"), tr("写入后的文字")});
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setUniformRowHeights(true);
  table_->header()->setStretchLastSection(true);
  table_->setColumnWidth(nameColumn, 260);
  table_->setColumnWidth(bytesColumn, 220);
  table_->setColumnWidth(codePageColumn, 130);
  layout->addWidget(table_, 1);

  auto* codePageRow = new QHBoxLayout;
  auto* codePageLabel = new QLabel(tr("所选文件的代码页(&C)："));
  codePageList_ = new QComboBox;
  codePageList_->setObjectName(QStringLiteral("代码页组合框"));
  addCodePageItems(codePageList_);
  selectCodePage(codePageList_, settings_.codePage);
  codePageLabel->setBuddy(codePageList_);
  allButton_ = new QPushButton(tr("全部文件使用此代码页(&A)"));
  allButton_->setObjectName(QStringLiteral("全部使用按钮"));
  codePageRow->addWidget(codePageLabel);
  codePageRow->addWidget(codePageList_, 1);
  codePageRow->addWidget(allButton_);
  layout->addLayout(codePageRow);

  auto* buttons = new QHBoxLayout;
  summary_ = new QLabel(tr("正在读取标签……"));
  summary_->setObjectName(QStringLiteral("摘要标签"));
  buttons->addWidget(summary_, 1);
  writeButton_ = new QPushButton(tr("写入(&W)"));
  writeButton_->setObjectName(QStringLiteral("写入按钮"));
  auto* close = new QPushButton(tr("关闭"));
  close->setObjectName(QStringLiteral("关闭按钮"));
  // Enter in the table or the list writes nothing: writing takes a click on 写入.
  for (QPushButton* button : {allButton_, writeButton_, close}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  buttons->addWidget(writeButton_);
  buttons->addWidget(close);
  layout->addLayout(buttons);

  // activated comes only from the user's own choice, and also when the entry already shown is
  // picked again. So with several files selected, the page shown for one of them can be given to
  // the rest.
  connect(codePageList_, &QComboBox::activated, this, [this] { applyCodePage(false); });
  connect(allButton_, &QPushButton::clicked, this, [this] { applyCodePage(true); });
  connect(table_, &QTreeWidget::itemSelectionChanged, this, &TagRepairWindow::selectionChanged);
  // Ticking a row arrives here as itemChanged; cells filled by the code do not, since read() and
  // showTexts() block the table's signals.
  connect(table_, &QTreeWidget::itemChanged, this, [this] { updateState(); });
  connect(writeButton_, &QPushButton::clicked, this, &QDialog::accept);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // With no rows yet, this leaves both the write button and the button for all files disabled.
  updateState();

  std::vector<std::string> paths;
  for (const File& file : files_) paths.push_back(file.path);
  // The job works on its own copy of the paths and touches no member: the table and shown_ change
  // only in read(), which it posts.
  reader_ = std::make_unique<TagJob>([this, paths = std::move(paths), state = stateDirectory()](
                                         const TagJob::Post& post, const std::function<bool()>& keepGoing) {
    // A file a tag write cut short is settled before it is shown: such files are found once.
    const CutShortEdits edits = CutShortEdits::find(state);
    // keepGoing is asked before each file, so a stop takes effect between files.
    for (std::size_t index = 0; index < paths.size() && keepGoing(); ++index)
      post([this, index, texts = readTagRepairTexts(paths[index], edits)]() mutable { read(index, std::move(texts)); });
  });
  connect(reader_.get(), &TagJob::finished, this, &TagRepairWindow::readingDone);
  reader_->start();
}

TagRepairWindow::~TagRepairWindow() = default;

void TagRepairWindow::read(std::size_t index, TagRepairTexts texts) {
  if (texts.status != TagRepairTexts::Status::found) {
    ++(texts.status == TagRepairTexts::Status::nothing ? nothing_ : failed_);
    // Kept for chosen(), which passes these files on although they have no row to tick.
    notShown_.push_back(index);
    updateState();
    return;
  }
  // Otherwise each cell set below would raise itemChanged and recount all rows; updateState() is
  // called once at the end instead.
  const QSignalBlocker quiet(table_);
  Shown& shown = shown_.emplace_back(Shown{index, std::move(texts.texts), settings_.codePage, nullptr});
  shown.item = new QTreeWidgetItem(table_);
  shown.item->setText(nameColumn, toQString(files_[index].name));
  shown.item->setToolTip(nameColumn, displayFileName(files_[index].path, settings_.codePage));
  shown.item->setFlags(shown.item->flags() | Qt::ItemIsUserCheckable);
  shown.item->setCheckState(nameColumn, Qt::Checked);
  // The row carries its position in shown_, not in files_, and the two part as soon as a file gets
  // no row: if file 0 has nothing to convert, file 1 is at position 0. Entries are only ever
  // appended, so the position stays right.
  shown.item->setData(nameColumn, Qt::UserRole, QVariant::fromValue(shown_.size() - 1));
  shown.item->setExpanded(true);
  showTexts(shown);
  updateState();
}

// Called when a row is new and again after each change of its code page. The first call makes a
// child for each text; later ones find the children there and renew only the code page and the
// decoded text, as field name and bytes do not change.
void TagRepairWindow::showTexts(Shown& shown) {
  // Within read() the signals are already blocked; this blocker puts back that state when it ends,
  // so they stay blocked there.
  const QSignalBlocker quiet(table_);
  shown.item->setText(codePageColumn, fileCodePageText(shown.codePage));
  shown.item->setText(textColumn, tr("%n 处文字", nullptr, int(shown.texts.size())));
  const LegacyTextReading reading{shown.codePage, isOn(settings_.detectUtf8)};
  for (std::size_t i = 0; i < shown.texts.size(); ++i) {
    QTreeWidgetItem* child = int(i) < shown.item->childCount() ? shown.item->child(int(i)) : nullptr;
    if (!child) {
      child = new QTreeWidgetItem(shown.item);
      // Ticks belong to whole files: a single text cannot be left out.
      child->setFlags(child->flags() & ~Qt::ItemIsUserCheckable);
      const CodePageText& text = shown.texts[i];
      child->setText(nameColumn, toQString(std::string(repairFieldName(text.frameId))) + QStringLiteral(" (") +
                                     toQString(text.frameId) + QStringLiteral(")"));
      child->setText(bytesColumn, toQString(repairBytesText(text.bytes)));
    }
    const RepairedText repaired = repairedText(shown.texts[i].bytes, reading);
    // This is the page repairedText() reports for this one text, while the file's row shows the
    // page chosen for the file.
    child->setText(codePageColumn, toQString(std::string(repaired.codePage)));
    child->setText(textColumn, toQString(repaired.text));
  }
}

void TagRepairWindow::readingDone() {
  // The job is what raised this signal: it goes once the signal has returned.
  reader_.release()->deleteLater();
  // A first row is made current only if the user has not picked one, so that the code page list
  // has a file to act on.
  if (!table_->currentItem() && table_->topLevelItemCount() > 0) table_->setCurrentItem(table_->topLevelItem(0));
  updateState();
}

void TagRepairWindow::applyCodePage(bool toAll) {
  const std::string codePage = selectedCodePage(codePageList_);
  std::vector<Shown*> changed;
  if (toAll) {
    for (Shown& shown : shown_) changed.push_back(&shown);
  } else {
    for (QTreeWidgetItem* item : table_->selectedItems()) {
      // A selected text stands for its file, which is its parent row.
      QTreeWidgetItem* file = item->parent() ? item->parent() : item;
      Shown& shown = shown_[file->data(nameColumn, Qt::UserRole).toULongLong()];
      // A file selected together with two of its texts comes up three times here, but is decoded
      // again once.
      if (std::find(changed.begin(), changed.end(), &shown) == changed.end()) changed.push_back(&shown);
    }
  }
  for (Shown* shown : changed) {
    shown->codePage = codePage;
    showTexts(*shown);
  }
}

void TagRepairWindow::selectionChanged() {
  const QList<QTreeWidgetItem*> selected = table_->selectedItems();
  // With nothing selected, the list keeps the page it showed last.
  if (selected.isEmpty()) return;
  QTreeWidgetItem* file = selected.front()->parent() ? selected.front()->parent() : selected.front();
  const QSignalBlocker quiet(codePageList_);
  selectCodePage(codePageList_, shown_[file->data(nameColumn, Qt::UserRole).toULongLong()].codePage);
}

void TagRepairWindow::updateState() {
  int ticked = 0;
  for (const Shown& shown : shown_) ticked += shown.item->checkState(nameColumn) == Qt::Checked ? 1 : 0;
  // Writing waits for the end of the reading, because chosen() knows only the files that have
  // arrived in shown_ or notShown_.
  writeButton_->setEnabled(!isReading() && ticked > 0);
  allButton_->setEnabled(!shown_.empty());
  QString text = isReading() ? tr("正在读取标签……  ") : QString();
  text += tr("%1 个文件有旧编码文字（勾选 %2 个），%3 个文件无需转换").arg(shown_.size()).arg(ticked).arg(nothing_);
  if (failed_ > 0) text += tr("，%1 个文件无法读取").arg(failed_);
  summary_->setText(text);
}

// Returns the files in the caller's order, each with its row number. Of three files, the first
// ticked, the second unticked and the third with nothing to convert, it gives the first and the
// third.
std::vector<TagRepairRun::File> TagRepairWindow::chosen() const {
  std::vector<bool> taken(files_.size(), false);
  for (const Shown& shown : shown_) taken[shown.file] = shown.item->checkState(nameColumn) == Qt::Checked;
  // Files without a row go along, so that the run reports an outcome for them too.
  for (const std::size_t index : notShown_) taken[index] = true;
  std::vector<TagRepairRun::File> files;
  // Files without a row keep the page from the settings; the others get the one their row shows.
  std::vector<std::string> codePages(files_.size(), settings_.codePage);
  for (const Shown& shown : shown_) codePages[shown.file] = shown.codePage;
  for (std::size_t index = 0; index < files_.size(); ++index)
    if (taken[index]) files.push_back({files_[index].row, files_[index].path, codePages[index]});
  return files;
}

}  // namespace lumo
