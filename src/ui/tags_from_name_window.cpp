// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tags_from_name_window.h"
#include "ui/code_page_list.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <algorithm>

#include "app/settings_options.h"
#include "system/directories.h"
#include "system/journal_repair.h"
#include "tags/audio_format.h"
#include "ui/core_texts.h"
#include "ui/dialogs.h"
#include "ui/kit/controls.h"
#include "ui/qt_text.h"
#include "ui/tag_fault_text.h"
#include "ui/tag_job.h"

namespace lumo {

namespace {

// The rectangles in buildControls are laid out by hand for this size: the table and the close
// button both end at 630 (10 + 620 and 552 + 78), ten short of the width, so a change here means
// moving them too.
constexpr int windowWidth = 640;
constexpr int windowHeight = 414;
constexpr const char* defaultPattern = "#1 - #2";

// The statuses of the table's last column and of the main list's column "MP3标签状态".
constexpr auto noMatchStatus = QT_TRANSLATE_NOOP("lumo::TagsFromNameWindow", "不匹配");
constexpr auto undecodableStatus = QT_TRANSLATE_NOOP("lumo::TagsFromNameWindow", "文件名无法识别");
constexpr auto cutStatus = QT_TRANSLATE_NOOP("lumo::TagsFromNameWindow", "ID3v1将截断");
constexpr auto writtenStatus = QT_TRANSLATE_NOOP("lumo::TagsFromNameWindow", "标签已写入");
constexpr auto writeFailedStatus = QT_TRANSLATE_NOOP("lumo::TagsFromNameWindow", "标签写入失败");
constexpr auto restoredStatus = QT_TRANSLATE_NOOP("lumo::TagsFromNameWindow", "标签已撤消");
constexpr auto changedStatus = QT_TRANSLATE_NOOP("lumo::TagsFromNameWindow", "文件已改动，未撤消");
constexpr auto undoFailedStatus = QT_TRANSLATE_NOOP("lumo::TagsFromNameWindow", "撤消失败");

// QT_TRANSLATE_NOOP only marks the constants above for translation; the lookup happens here at run
// time, and finds a text only while the context in the macro equals this class's full name.
QString statusText(const char* text) { return TagsFromNameWindow::tr(text); }

// "标签写入失败：没有权限", as far as the cause is known.
QString failedStatus(const char* status, const TagFault& fault) {
  const QString cause = tagFaultText(fault);
  // Both values go into one arg() call, which replaces them in a single pass, so a "%2" inside the
  // first text is not taken for a placeholder.
  return cause.isEmpty() ? statusText(status) : TagsFromNameWindow::tr("%1：%2").arg(statusText(status), cause);
}

// An empty result stands for "no problem": planFiles then describes the pattern's tokens instead.
// A new fault needs a text of its own here, or the user gets no reason for it.
QString patternProblem(NamePatternFault fault) {
  switch (fault) {
    case NamePatternFault::none: return {};
    case NamePatternFault::empty:
    case NamePatternFault::noField: return TagsFromNameWindow::tr("规则中没有字段（#1～#6），无法从文件名中取出标签。");
    case NamePatternFault::adjacentFields:
      return TagsFromNameWindow::tr("两个字段紧挨在一起（如 #1#2）时无法分开，请在字段之间加入分隔文字。");
  }
  return {};
}

}  // namespace

// The table: each file's name, the six fields its name gives, and its status.
class NameTagPreviewModel final : public QAbstractTableModel {
 public:
  // The two vectors are held by reference, not copied: planFiles rewrites the plans in place and
  // then calls replan(). Both must keep one entry per file at the same index, since a table row
  // indexes them both.
  NameTagPreviewModel(const std::vector<TagsFromNameWindow::File>& files, const std::vector<NameTagPlan>& plans,
                      std::string codePage, QObject* parent)
      : QAbstractTableModel(parent), files_(files), plans_(plans), codePage_(std::move(codePage)) {}

  static constexpr int fieldColumn = 1;
  // With six fields, they take columns 1 to 6, the status column 7, and columnCount gives 8.
  static constexpr int statusColumn = fieldColumn + patternFieldCount;

  // A valid parent is a cell, and cells of a flat table have no children, so Qt's model rules ask
  // for 0 there.
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(files_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : statusColumn + 1; }

  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const std::size_t row = static_cast<std::size_t>(index.row());
    const NameTagPlan& plan = plans_[row];
    if (index.column() == 0) return displayFileName(files_[row].name, codePage_);
    if (index.column() == statusColumn) {
      // outcomes_ is empty until the first setOutcome after a replan, hence the size check. An
      // outcome, once there, hides the plan's status; an empty one leaves the plan's status
      // showing.
      if (row < outcomes_.size() && !outcomes_[row].isEmpty()) return outcomes_[row];
      switch (plan.status) {
        // A match that fits whole shows a blank status; only a cut is worth a word.
        case NameTagStatus::matched: return plan.v1Cut.empty() ? QString() : statusText(cutStatus);
        case NameTagStatus::undecodable: return statusText(undecodableStatus);
        default: return statusText(noMatchStatus);
      }
    }
    // Column 0 and the status column have returned by now, so the difference is a valid field
    // index: column 3 reads fields[2]. A field the pattern does not fill holds no value and shows
    // blank.
    const std::optional<std::string>& field = plan.fields[static_cast<std::size_t>(index.column() - fieldColumn)];
    return plan.status == NameTagStatus::matched && field ? toQString(*field) : QString();
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section == 0) return TagsFromNameWindow::tr("文件名");
    if (section == statusColumn) return TagsFromNameWindow::tr("状态");
    return patternFieldName(static_cast<std::size_t>(section - fieldColumn));
  }

  // Called after the plans have changed. The outcomes belong to the former plans, so they go, and
  // the reset makes the view read every cell again.
  void replan() {
    beginResetModel();
    outcomes_.clear();
    endResetModel();
  }
  void setOutcome(std::size_t row, const QString& text) {
    // The first call gives each row an empty outcome, so rows not yet reached go on showing their
    // plan's status; later calls leave the size as it is.
    outcomes_.resize(files_.size());
    outcomes_[row] = text;
    emit dataChanged(index(int(row), statusColumn), index(int(row), statusColumn));
  }

 private:
  const std::vector<TagsFromNameWindow::File>& files_;
  const std::vector<NameTagPlan>& plans_;
  std::string codePage_;
  std::vector<QString> outcomes_;  // after a write or an undo
};

// plans_ takes its size from files_, not from the parameter, which has been moved from by then;
// this holds because the header declares files_ before plans_. The controls must exist before
// planFiles, which reads the boxes and writes to the model and the labels.
TagsFromNameWindow::TagsFromNameWindow(std::vector<File> files, const AdvancedSettings& settings, Dialogs& dialogs,
                                       RowStatus rowStatus, QWidget* owner)
    : QDialog(owner),
      files_(std::move(files)),
      plans_(files_.size()),
      settings_(settings),
      dialogs_(dialogs),
      rowStatus_(std::move(rowStatus)),
      stateDirectory_(stateDirectory()) {
  setUpDesignWindow(*this, u"TagsFromNameWindow", tr("从文件名生成标签"), {windowWidth, windowHeight});
  buildControls();
  planFiles();
}

TagsFromNameWindow::~TagsFromNameWindow() = default;

// The signals are connected last, so that filling in the first pattern and the first choice of
// tags does not run planFiles while the model and the write button are still null.
void TagsFromNameWindow::buildControls() {
  makeLabel(this, u"命名规则标签", tr("命名规则："), {10, 14, 62, 12});
  patternBox_ = makeEditBox(this, u"文件名规则编辑框", {76, 10, 300, 20});
  patternBox_->setText(QString::fromLatin1(defaultPattern));
  makeLabel(this, u"预定义方案标签", tr("预定义方案："), {390, 14, 70, 12});
  schemeBox_ = makeControl<QComboBox>(this, u"预定义方案组合框", {462, 10, 168, 22});
  // The items are added in the order of presetSchemes, and the activated handler below relies on
  // that to find the pattern by the item's index.
  for (const PresetScheme& scheme : presetSchemes) schemeBox_->addItem(coreText(scheme.item));
  // The box works as a menu, not as a state: it shows no scheme as current, since the pattern can
  // be edited after it was taken from one.
  schemeBox_->setCurrentIndex(-1);
  describeLabel_ = makeLabel(this, u"规则说明标签", {}, {76, 34, 554, 14});

  makeLabel(this, u"写入标签标签", tr("写入："), {10, 58, 62, 12});
  v2Button_ = makeRadioButton(this, u"ID3v2单选框", u"ID3v2", {76, 56, 80, 16}, true);
  v1Button_ = makeRadioButton(this, u"ID3v1单选框", u"ID3v1", {160, 56, 80, 16}, false);
  bothButton_ = makeRadioButton(this, u"两者单选框", tr("ID3v1和ID3v2"), {244, 56, 120, 16}, false);
  // The choice is of an MP3 file's tags; a file of another format has one tag of its own.
  makeLabel(this, u"其他格式说明标签", tr("（MP3文件；其他格式的文件写入各自的标签）"), {368, 58, 262, 12});

  table_ = makeControl<QTableView>(this, u"预览表格", {10, 80, 620, 292});
  model_ = new NameTagPreviewModel(files_, plans_, settings_.codePage, this);
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->setVisible(false);
  table_->verticalHeader()->setDefaultSectionSize(20);
  table_->horizontalHeader()->setStretchLastSection(true);
  // The name takes 170 and six fields 58 each, 518 together, which leaves about 100 of the table's
  // 620 to the stretched status column.
  table_->setColumnWidth(0, 170);
  for (int column = NameTagPreviewModel::fieldColumn; column < NameTagPreviewModel::statusColumn; ++column)
    table_->setColumnWidth(column, 58);

  // The status line wraps onto a second line beside the buttons rather than run under them
  // (showStatus).
  progressLabel_ = makeWrappingLabel(this, u"进度标签", {}, {10, 376, 340, 32});
  progressLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  writeButton_ = makeButton(this, u"写入标签按钮", tr("写入标签"), {360, 380, 84, 24});
  undoButton_ = makeButton(this, u"撤消标签写入按钮", tr("撤消标签写入"), {450, 380, 96, 24});
  closeButton_ = makeButton(this, u"关闭按钮", tr("关闭"), {552, 380, 78, 24});
  // No button is the default (keyPressEvent): Enter in the pattern box writes nothing.
  for (QPushButton* button : {writeButton_, undoButton_, closeButton_}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  // Tab leaves the table for the buttons; the arrow keys move within it.
  table_->setTabKeyNavigation(false);
  // setTabOrder links two widgets at a time, so the chain is built by pairing each control with
  // the one before it.
  QWidget* previous = nullptr;
  for (QWidget* control : std::initializer_list<QWidget*>{patternBox_, schemeBox_, v2Button_, v1Button_, bothButton_,
                                                          table_, writeButton_, undoButton_, closeButton_}) {
    if (previous) setTabOrder(previous, control);
    previous = control;
  }

  // textChanged also fires for setText, so taking a preset scheme plans the files through this
  // same connection.
  connect(patternBox_, &QLineEdit::textChanged, this, &TagsFromNameWindow::planFiles);
  // Enter plans again even when the text is unchanged, which also clears the outcomes of an
  // earlier write or undo from the table.
  connect(patternBox_, &QLineEdit::returnPressed, this, &TagsFromNameWindow::planFiles);
  connect(schemeBox_, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < presetSchemes.size())
      patternBox_->setText(toQString(presetSchemes[static_cast<std::size_t>(index)].pattern));
    // Going back to no selection lets the same scheme be chosen twice in a row. activated is
    // raised by the user's choice only, so this does not call the handler again.
    schemeBox_->setCurrentIndex(-1);
    patternBox_->setFocus();
  });
  for (QRadioButton* button : {v2Button_, v1Button_, bothButton_})
    connect(button, &QRadioButton::toggled, this, [this](bool on) {
      // One change of choice toggles two buttons, one off and one on; answering only the one
      // switched on plans the files once.
      if (on) planFiles();
    });
  connect(writeButton_, &QPushButton::clicked, this, &TagsFromNameWindow::writeTags);
  connect(undoButton_, &QPushButton::clicked, this, &TagsFromNameWindow::undoTagWrite);
  connect(closeButton_, &QPushButton::clicked, this, &TagsFromNameWindow::reject);
  // The record lies on disk, so a write made before this window was opened can be undone from it.
  undoButton_->setEnabled(hasBatchToUndo(stateDirectory_));
}

// Reads the controls afresh at each call. The pattern's fault is dropped here, so callers check
// the pattern's validity themselves.
NameTagOptions TagsFromNameWindow::options() const {
  NameTagOptions options;
  options.pattern = parseNamePattern(toUtf8(patternBox_->text())).pattern;
  options.target = v1Button_->isChecked()     ? NameTagTarget::id3v1
                   : bothButton_->isChecked() ? NameTagTarget::both
                                              : NameTagTarget::id3v2;
  options.coding = tagCodingOf(settings_);
  return options;
}

// Plans every file from the current controls, and is the one place that fills plans_. The controls
// that lead here are disabled while a job runs, so the plans a job was built from stay in the
// table until it ends.
void TagsFromNameWindow::planFiles() {
  const NamePattern pattern = parseNamePattern(toUtf8(patternBox_->text()));
  const QString problem = patternProblem(pattern.fault);
  describeLabel_->setText(problem.isEmpty() ? patternTokensText(toUtf8(patternBox_->text())) : problem);
  setTextColour(describeLabel_, problem.isEmpty() ? 0x000000 : 0x0000C0);
  const NameTagOptions planned = options();
  std::size_t matched = 0;
  for (std::size_t i = 0; i < files_.size(); ++i) {
    // An invalid pattern puts a default plan in each place, so that no match from the pattern
    // before lingers in the table.
    plans_[i] = pattern.valid() ? planNameTags(files_[i].name, planned) : NameTagPlan{};
    if (plans_[i].status == NameTagStatus::matched) ++matched;
  }
  model_->replan();
  writeButton_->setEnabled(pattern.valid() && matched > 0 && !job_);
  showStatus(tr("共 %1 个文件，%2 个与规则匹配").arg(files_.size()).arg(matched));
}

// Counts from plans_, so the question describes just what the table shows. One file can count as
// both cut and losing characters.
bool TagsFromNameWindow::confirmWrite() {
  int matched = 0;
  int mp3 = 0;
  int cut = 0;
  int losing = 0;
  for (std::size_t i = 0; i < files_.size(); ++i) {
    const NameTagPlan& plan = plans_[i];
    if (plan.status != NameTagStatus::matched) continue;
    ++matched;
    if (isMp3File(files_[i].name)) ++mp3;
    if (!plan.v1Cut.empty()) ++cut;
    if (!plan.losses.empty()) ++losing;
  }
  const QString tags = v1Button_->isChecked()     ? QStringLiteral("ID3v1")
                       : bothButton_->isChecked() ? tr("ID3v1和ID3v2")
                                                  : QStringLiteral("ID3v2");
  // Chooses the wording: 5 matched with 3 MP3 files leaves 2 others and takes the mixed text; 0
  // others names the chosen tags only, and 0 MP3 files leaves them out, since the choice does not
  // apply.
  const int others = matched - mp3;
  QString text;
  if (others == 0)
    text = tr("将按文件名为 %n 个文件写入%1标签。\n", nullptr, matched).arg(tags);
  else if (mp3 == 0)
    text = tr("将按文件名为 %n 个文件写入标签，每个文件写入其格式自身的标签。\n", nullptr, matched);
  else
    text = tr("将按文件名为 %n 个文件写入标签：%1 个MP3文件写入%2标签，其他 %3 个文件写入其格式自身的标签。\n", nullptr,
              matched)
               .arg(mp3)
               .arg(tags)
               .arg(others);
  if (cut > 0) text += tr("%n 个文件的文字超出ID3v1所能保存的长度，将在字符边界处截断。\n", nullptr, cut);
  if (losing > 0)
    text += tr("%n 个文件的文字含有代码页 %1 无法保存的字符，将以“?”代替。\n", nullptr, losing)
                .arg(codePageShown(settings_.codePage));
  // The record of the write before is replaced, and with it the one step back to its tags.
  if (undoButton_->isEnabled()) text += tr("写入后将无法再撤消上一次的标签写入。\n");
  text += tr("\n是否写入？");
  // Losing the earlier undo is mentioned but does not by itself turn the question into a warning;
  // cut or replaced characters do.
  const MessageIcon icon = cut > 0 || losing > 0 ? MessageIcon::Warning : MessageIcon::Information;
  return dialogs_.showMessage(this, {text, softwareNameText(), icon, MessageButtons::YesNo}) == MessageAnswer::Yes;
}

void TagsFromNameWindow::setWorking(bool working) {
  // The controls go grey while the work runs, and the focus with them; it comes back to
  // where the work was started from.
  if (working) focusBefore_ = focusWidget();
  // The table is left out, so it can still be scrolled while rows report. Switching back on
  // enables every control listed, so finishWork must afterwards disable the buttons that have
  // nothing to do.
  for (QWidget* control : std::initializer_list<QWidget*>{patternBox_, schemeBox_, v2Button_, v1Button_, bothButton_,
                                                          writeButton_, undoButton_, closeButton_})
    control->setEnabled(!working);
}

// Public, so it makes its own checks, and asks the user last, once a write is possible. Everything
// the work needs from the controls is copied before the job starts, so its thread reads no widget.
void TagsFromNameWindow::writeTags() {
  if (job_ || !parseNamePattern(toUtf8(patternBox_->text())).valid() || !confirmWrite()) return;
  const NameTagOptions writeOptions = options();
  std::vector<NameTagFile> files;
  std::vector<std::size_t> rows;  // the window's row of each file written
  for (std::size_t i = 0; i < files_.size(); ++i)
    if (plans_[i].status == NameTagStatus::matched) {
      files.push_back(nameTagFileOf(files_[i].path, plans_[i]));
      rows.push_back(i);
    }
  counts_ = {};
  // Ten files with seven matches give 3 skipped. The number is fixed here; the other counts grow
  // as files are reported.
  counts_.skipped = int(files_.size() - files.size());
  const std::size_t total = files.size();
  TagJob::Work work = [this, files = std::move(files), rows, writeOptions, writing = tagWriteOptionsOf(settings_),
                       total](const TagJob::Post& post, const std::function<bool()>& keepGoing) {
    const NameTagWriteStart start = writeTagsFromNames(
        files, writeOptions, writing,
        [&](std::size_t index, const TagUpdateOutcome& outcome) {
          // A row has room for one cause: when both tags failed, the ID3v2 fault is shown. After a
          // success the fault is carried along but not used.
          const TagFault& fault = outcome.id3v2 == StepOutcome::failed ? outcome.id3v2Fault : outcome.id3v1Fault;
          // `index` counts the files written, and rows turns it into the window's row: if only
          // files 0 and 2 match, index 1 is row 2. The posted function captures by value, as the
          // outcome and the loop's variables may be gone when it runs.
          post([this, row = rows[index], succeeded = outcome.succeeded(), fault, index, total] {
            const QString status = succeeded ? statusText(writtenStatus) : failedStatus(writeFailedStatus, fault);
            ++(succeeded ? counts_.done : counts_.failed);
            model_->setOutcome(row, status);
            // Two numberings meet here: `row` is the place in this window's table, files_[row].row
            // the place in the main list.
            rowStatus_(files_[row].row, status);
            showStatus(tr("写入标签：%1/%2").arg(index + 1).arg(total));
          });
        },
        keepGoing);
    if (start.status == NameTagWriteStart::Status::noRecord)
      post([this] { refuse(tr("无法保存原标签以备撤消，未写入任何文件。")); });
  };
  // The summary is a function because the counts are still zero now; it is called when the job has
  // finished.
  runJob(std::move(work), tr("写入标签：0/%1").arg(total), [this] {
    return tr("已写入 %1 个文件，失败 %2 个，不匹配 %3 个。")
        .arg(counts_.done)
        .arg(counts_.failed)
        .arg(counts_.skipped);
  });
}

// The undo is of the last recorded write, whatever files this window holds, so files are matched
// to rows by path.
void TagsFromNameWindow::undoTagWrite() {
  if (job_) return;
  if (dialogs_.showMessage(this, {tr("是否撤消上次写入的标签？\n\n只有写入后未被改动过的文件会恢复原样。"),
                                  softwareNameText(), MessageIcon::Warning, MessageButtons::YesNo}) !=
      MessageAnswer::Yes)
    return;
  counts_ = {};
  TagJob::Work work = [this, state = stateDirectory_](const TagJob::Post& post,
                                                      const std::function<bool()>& keepGoing) {
    // Lives on the work's thread: the first callback sets it, and each posted function takes a
    // copy for its progress text.
    std::size_t total = 0;
    const BatchUndo summary = undoLastBatch(
        state, [&](std::size_t count) { total = count; },
        [&](std::size_t index, const UndoneFile& file) {
          post([this, file, index, total] {
            const QString text = file.outcome == UndoneOutcome::restored ? statusText(restoredStatus)
                                 : file.outcome == UndoneOutcome::changed
                                     ? statusText(changedStatus)
                                     : failedStatus(undoFailedStatus, {TagFault::Kind::file, file.fault});
            // The conditional yields the counter itself, not its value, so the increment lands in
            // counts_.
            ++(file.outcome == UndoneOutcome::restored  ? counts_.done
               : file.outcome == UndoneOutcome::changed ? counts_.changed
                                                        : counts_.failed);
            // A file of the undone write that is not in this window finds no row here but is still
            // counted, so the totals can exceed the outcomes shown in the table.
            for (std::size_t i = 0; i < files_.size(); ++i)
              if (files_[i].path == file.path) {
                model_->setOutcome(i, text);
                rowStatus_(files_[i].row, text);
              }
            showStatus(tr("撤消标签写入：%1/%2").arg(index + 1).arg(total));
          });
        },
        keepGoing);
    // Handed over by post like the counts, so that counts_ and undoneJournal_ are not written from
    // the work's thread while the window may read them.
    post([this, damaged = summary.damaged, journal = summary.journal] {
      counts_.damaged = damaged;
      undoneJournal_ = journal;
    });
    // Each of these starts ends in refuse(), which keeps the summary of zero counts from being
    // shown after it.
    if (summary.start == BatchUndo::Start::noRecord)
      post([this] { refuse(tr("没有可以撤消的标签写入。")); });
    else if (summary.start == BatchUndo::Start::busy)
      post([this] { refuse(tr("另一个标签写入或撤消正在进行，请稍后再试。")); });
    else if (summary.start == BatchUndo::Start::unreadable)
      post([this] { refuse(tr("上次标签写入的记录无法读取，无法撤消。")); });
  };
  runJob(std::move(work), tr("撤消标签写入……"), [this] {
    QString text = tr("已撤消 %1 个文件，%2 个文件写入后已改动而未撤消，失败 %3 个。")
                       .arg(counts_.done)
                       .arg(counts_.changed)
                       .arg(counts_.failed);
    if (counts_.damaged > 0)
      text += tr("\n\n撤消记录 %1 有 %2 处损坏，其中记下的文件未撤消，记录已保留。")
                  .arg(displayFileName(undoneJournal_, settings_.codePage), QString::number(counts_.damaged));
    return text;
  });
}

void TagsFromNameWindow::refuse(const QString& text) {
  // Set before the message opens: the job's finished signal may be handled while the message waits
  // for its answer, and must already find the refusal.
  refused_ = true;
  showStatus(text);
  report(text, true);
}

// Shared by write and undo. The caller makes sure that no job is running and resets counts_ first.
// The signal is connected before start(), so that even a very short job's end is not missed.
void TagsFromNameWindow::runJob(TagJob::Work work, const QString& startText, std::function<QString()> summary) {
  refused_ = false;
  job_ = std::make_unique<TagJob>(std::move(work));
  connect(job_.get(), &TagJob::finished, this, [this, summary = std::move(summary)] {
    // A write or an undo that could not begin has said why; the counts would say nothing.
    finishWork(refused_ ? QString() : summary());
  });
  setWorking(true);
  showStatus(startText);
  job_->start();
}

void TagsFromNameWindow::finishWork(const QString& summary) {
  // The job is what raised the signal: it goes once the signal has returned.
  job_.release()->deleteLater();
  // Enables everything; the lines after it narrow that to what is possible now. job_ is already
  // null here, so the window can be closed again and isWorking() is false.
  setWorking(false);
  // The table keeps the outcomes until the pattern or the target changes.
  writeButton_->setEnabled(std::any_of(plans_.begin(), plans_.end(),
                                       [](const NameTagPlan& plan) { return plan.status == NameTagStatus::matched; }));
  undoButton_->setEnabled(hasBatchToUndo(stateDirectory_));
  // The button that started the work may be disabled by now, such as the undo button once no batch
  // is left; the focus then goes to the close button.
  if (focusBefore_ && focusBefore_->isEnabled())
    focusBefore_->setFocus();
  else
    closeButton_->setFocus();
  // Raised before the message, so that listeners need not wait for the user to answer it, and
  // after a refused job as well.
  emit workFinished();
  if (summary.isEmpty()) return;
  showStatus(summary);
  // Files left alone because they had changed do not make this a warning; only failures and a
  // damaged record do.
  report(summary, counts_.failed > 0 || counts_.damaged > 0);
}

void TagsFromNameWindow::showStatus(const QString& text) {
  progressLabel_->setText(text);
  // The height the wrapped text needs at the label's width against the height it has. The tooltip
  // is cleared when the text fits, so that no earlier long text stays behind it.
  const bool fits = progressLabel_->heightForWidth(progressLabel_->width()) <= progressLabel_->height();
  progressLabel_->setToolTip(fits ? QString() : text);
}

void TagsFromNameWindow::report(const QString& text, bool failed) {
  dialogs_.showMessage(
      this, {text, softwareNameText(), failed ? MessageIcon::Warning : MessageIcon::Information, MessageButtons::Ok});
}

void TagsFromNameWindow::keyPressEvent(QKeyEvent* event) {
  // Enter presses the button that has the focus, and nothing else: in the pattern box it
  // has shown the table for the pattern typed, and a write always takes 写入标签 and a yes
  // to its question.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // The Enter key of the number pad carries KeypadModifier, so it is masked out; Enter with Ctrl,
  // Shift or Alt goes on to QDialog.
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    // The key is consumed even when no enabled button has the focus, so QDialog does not see a
    // plain Enter and cannot press a button of its own choosing.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled()) button->click();
    return;
  }
  // Escape arrives here, and QDialog turns it into reject(), where a running job holds the window
  // open.
  QDialog::keyPressEvent(event);
}

// The close button, Escape and the title bar all come through here: QDialog's close event calls
// reject() and is ignored if the window is still visible afterwards.
void TagsFromNameWindow::reject() {
  // Rows of the main list must stay where they are while a job reports on them.
  if (!job_) QDialog::reject();
}

}  // namespace lumo
