// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QUrl>
#include <algorithm>

#include "app/product.h"
#include "app/settings_options.h"
#include "files/auto_order_hint.h"
#include "files/conflict_check.h"
#include "rules/name_split.h"
#include "rules/preview.h"
#include "settings/settings_file.h"
#include "tags/audio_format.h"
#include "ui/about_window.h"
#include "ui/advanced_settings_window.h"
#include "ui/core_texts.h"
#include "ui/dialogs.h"
#include "ui/drop_target.h"
#include "ui/file_list_model.h"
#include "ui/file_list_view.h"
#include "ui/filter_window.h"
#include "ui/icons.h"
#include "ui/kit/controls.h"
#include "ui/kit/tab_control.h"
#include "ui/list_sort_run.h"
#include "ui/pages/mp3_page.h"
#include "ui/qt_text.h"
#include "ui/rename_run.h"
#include "ui/scheme_band.h"
#include "ui/settings_window.h"
#include "ui/tag_job.h"
#include "ui/tag_reading.h"
#include "ui/tag_repair_run.h"
#include "ui/tag_window.h"

namespace lumo {

namespace {

// The parts stack from the top of the client area: the toolbar ends at 28, the tabs run from 29 to
// 159 and the list starts at 160. None of these is computed from another, so a new height needs
// the tops below it changed too.
constexpr int toolbarHeight = 28;
constexpr int tabTop = 29;
constexpr int tabHeight = 130;
constexpr int listTop = 160;
constexpr int statusBarHeight = 20;
// The status bar's parts as designed; part 0 grows with its text.
constexpr std::array<int, 3> statusPartWidths{80, 247, 80};
// layoutMainWindow: the tab control is this much narrower than the window.
constexpr int widthMargin = 8;
// The design's list height at the least window size; the list then reaches the status
// bar, whatever room the menu bar and the window's frame take.
constexpr int designListHeight = 152;

// The link of status-bar part 1 that switches this pass to the automatic order.
constexpr const char* autoOrderLink = "auto-order";

// True when the options name files from their tags (a pattern on page MP3标签).
bool namesFromTags(const ModeOptions& options) {
  const auto* mp3 = std::get_if<Mp3NamingOptions>(&options);
  return mp3 && !mp3->pattern.empty();
}

}  // namespace

MainWindow::MainWindow(SharedState& state, Dialogs& dialogs, std::string configDirectory, RecordPlace recordPlace,
                       QWidget* parent)
    : QMainWindow(parent), state_(state), dialogs_(dialogs), configDirectory_(std::move(configDirectory)) {
  setObjectName(QStringLiteral("MainWindow"));
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("客户区"));
  setCentralWidget(client);
  buildRuns(std::move(recordPlace));
  buildMenus();
  buildToolbar(client);
  buildTabs(client);
  buildList(client);
  buildStatusBar();
  setMinimumSize(minimumWidth, minimumHeight);
  resize(minimumWidth, minimumHeight);
  move(50, 50);
  initialiseMainWindow();
}

// Closing the window, by "退出(&X)" or by its close box, only hides it; its owner then
// destroys it once, so the settings are written exactly once. A failed write is ignored.
MainWindow::~MainWindow() {
  tagReading_->stop();
  // A repair of tags, or an undo, still running stops after the file it is at.
  tagRepair_.reset();
  tagUndo_.reset();
  saveSettings(state_.settings, settingsFilePath(configDirectory_));
}

void MainWindow::buildRuns(RecordPlace recordPlace) {
  tagReading_ = new TagReading(
      state_.files, state_.settings.advanced,
      [this] { return namesFromTags(currentModeOptions()) && isOn(state_.settings.autoPreview); }, this);
  connect(tagReading_, &TagReading::progress, this, [this](std::size_t done, std::size_t total) {
    setProgressText(tr("读取MP3标签：%1/%2").arg(done).arg(total));
  });
  connect(tagReading_, &TagReading::finished, this, [this] { showConflictStatus(); });
  // New tags give new names.
  connect(tagReading_, &TagReading::tagsChanged, this, [this] {
    const ModeOptions options = currentModeOptions();
    if (namesFromTags(options)) previewAndCheck(false, options);
  });
  renameRun_ = new RenameRun(state_.files, state_.settings.advanced, dialogs_, std::move(recordPlace), this);
  sortRun_ = new ListSortRun(state_.files, state_.settings.advanced, this);
  connect(sortRun_, &ListSortRun::sorted, this, [this] { listReordered(); });
  connect(sortRun_, &ListSortRun::finished, this, [this] { setProgressText(conflictStatusText()); });
  connect(renameRun_, &RenameRun::progress, this,
          [this](std::size_t squares) { setProgressText(QString(static_cast<qsizetype>(squares), QChar(u'■'))); });
}

void MainWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu(tr("文件(&F)"));
  file->setObjectName(QStringLiteral("文件菜单"));
  file->addAction(toolbarIcon(0), tr("选择目录(&D)..."), this, [this] { addDirectory(std::nullopt); });
  file->addAction(tr("添加文件夹本身(&D)..."), this, [this] { addFolderItself(std::nullopt); });
  file->addAction(toolbarIcon(1), tr("添加文件(&N)..."), this, [this] { addFilesByDialog(); });
  file->addSeparator();
  // One submenu, in menu 文件 and in the pop-up menu.
  sortMenu_ = new QMenu(tr("排序(&S)"), this);
  sortMenu_->setObjectName(QStringLiteral("排序菜单"));
  const struct {
    const char* text;
    SortKey key;
  } sortItems[] = {{QT_TR_NOOP("按文件名(&N)"), SortKey::Name},
                   {QT_TR_NOOP("按修改时间(&M)"), SortKey::Modified},
                   {QT_TR_NOOP("按文件大小(&S)"), SortKey::Size},
                   {QT_TR_NOOP("按拍摄日期(&T)"), SortKey::Taken},
                   {QT_TR_NOOP("按音轨(&K)"), SortKey::Track}};
  for (const auto& item : sortItems) sortMenu_->addAction(tr(item.text), this, [this, key = item.key] { sortBy(key); });
  sortMenu_->addSeparator();
  reverseSortItem_ = sortMenu_->addAction(tr("倒序(&R)"));
  reverseSortItem_->setCheckable(true);
  connect(reverseSortItem_, &QAction::triggered, this, [this] {
    if (lastSortKey_) sortBy(*lastSortKey_);
  });
  connect(sortMenu_, &QMenu::aboutToShow, this, [this] { updateSortMenuStates(); });
  file->addMenu(sortMenu_);
  file->addSeparator();
  file->addAction(tr("退出(&X)"), this, [this] { close(); });

  QMenu* options = menuBar()->addMenu(tr("选项(&O)"));
  options->setObjectName(QStringLiteral("选项菜单"));
  options->addAction(settingsIcon(), tr("设置(&S)..."), this, [this] { openSettingsWindow(); });
  options->addAction(tr("高级设置(&A)..."), this, [this] { openAdvancedSettingsWindow(); });

  // The third menu is never shown in the bar: it is the list's pop-up menu.
  listMenu_ = new QMenu(tr("右键菜单"), this);
  listMenu_->setObjectName(QStringLiteral("右键菜单"));
  previewItem_ = listMenu_->addAction(tr("预览(&V)"), this, [this] { previewOnRequest(); });
  listMenu_->addSeparator();
  listMenu_->addAction(toolbarIcon(0), tr("添加整个目录(&O)"), this, [this] { addDirectory(std::nullopt); });
  listMenu_->addAction(tr("添加文件夹本身(&D)..."), this, [this] { addFolderItself(std::nullopt); });
  listMenu_->addAction(toolbarIcon(1), tr("加入文件(&F)"), this, [this] { addFilesByDialog(); });
  listMenu_->addSeparator();
  filterItem_ = listMenu_->addAction(tr("过滤(&L)..."), this, [this] { openFilterWindow(); });
  listMenu_->addMenu(sortMenu_);
  listMenu_->addSeparator();
  removeSelectedItem_ = listMenu_->addAction(tr("删除选择的项目(&D)"), this, [this] { removeSelected(); });
  clearListItem_ = listMenu_->addAction(tr("清空列表(&E)"), this, [this] { clearList(); });
  listMenu_->addSeparator();
  tagInfoItem_ = listMenu_->addAction(tr("MP3标签信息(&I)..."), this, [this] { openTagWindow(); });
  removeUntaggedItem_ = listMenu_->addAction(tr("删除无MP3标签项目(M)"), this, [this] { removeUntagged(); });
  toUnicodeItem_ = listMenu_->addAction(tr("标签转为Unicode(&U)"), this, [this] { convertSelectedTagsToUnicode(); });
  tagsFromNameItem_ = listMenu_->addAction(tr("从文件名生成标签(&G)..."), this, [this] { openTagsFromNameWindow(); });
  listMenu_->addSeparator();
  selectAllItem_ = listMenu_->addAction(tr("全选"), this, [this] { selectAll(); });

  QMenu* help = menuBar()->addMenu(tr("帮助(&H)"));
  help->setObjectName(QStringLiteral("帮助菜单"));
  help->addAction(tr("关于(&A)..."), this, [this] { openAboutWindow(); });
  help->addAction(tr("官方网站"), this, [this] { openProductWebSite(); });
}

void MainWindow::buildToolbar(QWidget* client) {
  toolbar_ = makeControl<QToolBar>(client, u"工具条", {0, 0, minimumWidth, toolbarHeight});
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  toolbar_->setIconSize(QSize(16, 15));
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  struct Button {
    const char* text;
    int image;
  };
  // Index 2 and 6 are separators.
  const std::array<Button, toolbarButtonCount> buttons{{{QT_TR_NOOP("选择目录"), 0},
                                                        {QT_TR_NOOP("加入多个文件"), 1},
                                                        {nullptr, -1},
                                                        {QT_TR_NOOP("撤消"), 2},
                                                        {QT_TR_NOOP("预览"), 3},
                                                        {QT_TR_NOOP("开始命名"), 4},
                                                        {nullptr, -1},
                                                        {QT_TR_NOOP("官方网站"), 5}}};
  for (int index = 0; index < toolbarButtonCount; ++index) {
    const Button& button = buttons[static_cast<std::size_t>(index)];
    QAction* action =
        button.text ? toolbar_->addAction(toolbarIcon(button.image), tr(button.text)) : toolbar_->addSeparator();
    if (button.text) connect(action, &QAction::triggered, this, [this, index] { runToolbarCommand(index); });
    toolbarButtons_[static_cast<std::size_t>(index)] = action;
  }
}

void MainWindow::buildTabs(QWidget* client) {
  tabs_ = makeControl<TabControl>(client, u"选择夹", {0, tabTop, minimumWidth - widthMargin, tabHeight});
  pages_ = makeModePages(state_.settings, tabs_);
  for (ModePage* page : pages_) {
    tabs_->addPage(page, page->caption());
    connect(page, &ModePage::optionsChanged, this, [this] { runPreview(false); });
  }
  auto* mp3Page = qobject_cast<Mp3Page*>(pages_[static_cast<std::size_t>(NamingMode::Mp3Tag)]);
  connect(mp3Page, &Mp3Page::tagsFromNameRequested, this, &MainWindow::openTagsFromNameWindow);
  connect(mp3Page, &Mp3Page::targetFolderRequested, this, [this, mp3Page] {
    const QString folder = dialogs_.pickDirectory(this, tr("请选择目标文件夹"), nullptr);
    if (!folder.isEmpty()) mp3Page->setTargetFolder(encodeFileName(folder));
  });
  // Beside the tabs, as high as they are, so that the pages keep their places.
  schemeBand_ = new SchemeBand(settingsFilePath(configDirectory_), dialogs_, tabs_);
  schemeBand_->setFixedHeight(tabs_->tabBar()->sizeHint().height());
  tabs_->setCornerWidget(schemeBand_, Qt::TopRightCorner);
  const auto showSchemes = [this](int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < pages_.size())
      schemeBand_->showPage(pages_[static_cast<std::size_t>(index)], static_cast<NamingMode>(index));
  };
  showSchemes(tabs_->currentIndex());
  connect(tabs_, &QTabWidget::currentChanged, this, [this, showSchemes](int index) {
    showSchemes(index);
    runPreview(false);
  });
}

void MainWindow::buildList(QWidget* client) {
  model_ = new FileListModel(state_.files, state_.settings.advanced, this);
  listView_ = new FileListView(client);
  listView_->setModel(model_);
  const std::array<int, columnCount> widths{150, 150, 200, 100, 100};
  for (int column = 0; column < columnCount; ++column)
    listView_->setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
  place(listView_, {0, listTop, minimumWidth - widthMargin, designListHeight});
  connect(listView_, &FileListView::deletePressed, this, [this] { removeSelected(); });
  connect(listView_, &FileListView::selectAllPressed, this, [this] { selectAll(); });
  connect(listView_, &FileListView::doubleClickedAnywhere, this, [this] { listDoubleClicked(); });
  connect(listView_, &FileListView::menuRequested, this, [this](const QPoint& at) { showListMenu(at); });
  connect(listView_, &FileListView::rowsShifted, this, [this](bool up) { moveSelectedRows(up); });
  connect(listView_, &FileListView::rowsDropped, this,
          [this](std::size_t destination) { moveSelectedRowsTo(destination); });
}

void MainWindow::buildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("状态条"));
  bar->setFixedHeight(statusBarHeight);
  // The parts are named after their design texts.
  const std::array<const char*, 3> designTexts{QT_TR_NOOP("文件个数"), QT_TR_NOOP("进度"), QT_TR_NOOP("自动预览")};
  for (std::size_t part = 0; part < statusParts_.size(); ++part) {
    auto* label = new QLabel(tr(designTexts[part]), bar);
    label->setObjectName(QString::fromUtf8(designTexts[part]));
    label->setFixedWidth(statusPartWidths[part]);
    bar->addWidget(label);
    statusParts_[part] = label;
  }
  connect(statusParts_[1], &QLabel::linkActivated, this, [this](const QString& link) {
    if (link == QLatin1String(autoOrderLink)) useAutoOrderForThisPass();
  });
}

void MainWindow::initialiseMainWindow() {
  loadSettings(state_.settings, settingsFilePath(configDirectory_));
  for (ModePage* page : pages_) page->settingsLoaded(state_.settings);
  applyListStyle();
  updateToolbar();
  dropTarget_ = new DropTarget(this);
  dropTarget_->registerWindow(this);
  connect(dropTarget_, &DropTarget::pathsDropped, this,
          [this](const std::vector<std::string>& paths, bool foldersThemselves) {
            addDroppedPaths(paths, foldersThemselves);
          });
  setWindowTitle(productTitleText());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  layoutMainWindow();
}

void MainWindow::layoutMainWindow() {
  const int w = width();
  const int h = height();
  if (w < minimumWidth && h < minimumHeight)
    resize(minimumWidth, minimumHeight);
  else if (h < minimumHeight)
    resize(w, minimumHeight);
  else if (w < minimumWidth)
    resize(minimumWidth, h);
  tabs_->resize(width() - widthMargin, tabs_->height());
  schemeBand_->fitInto(tabs_->width() - tabs_->tabBar()->sizeHint().width());
  // The client area ends where the status bar begins (the window's layout has sized it
  // before this runs).
  listView_->resize(tabs_->width(), std::max(designListHeight, centralWidget()->height() - listTop));
  toolbar_->resize(width(), toolbarHeight);
}

ModeOptions MainWindow::currentModeOptions() const {
  const int index = tabs_->currentIndex();
  if (index < 0 || static_cast<std::size_t>(index) >= pages_.size()) return std::monostate{};
  return pages_[static_cast<std::size_t>(index)]->modeOptions();
}

void MainWindow::previewOnRequest() {
  // With the automatic preview off, the preview would change nothing: the question offers
  // to switch it on, for good, rather than leave the button looking dead.
  if (!isOn(state_.settings.autoPreview)) {
    if (dialogs_.showMessage(this, {tr("自动预览已关闭。现在打开自动预览吗？"), tr("询问："), MessageIcon::Information,
                                    MessageButtons::YesNo}) != MessageAnswer::Yes)
      return;
    state_.settings.autoPreview = 1;
    saveSettings(state_.settings, settingsFilePath(configDirectory_));
    updateStatusBar();
  }
  runPreview(true);
}

void MainWindow::runPreview(bool forceAll) {
  const ModeOptions options = currentModeOptions();
  if (namesFromTags(options) && isOn(state_.settings.autoPreview)) tagReading_->refresh();
  previewAndCheck(forceAll, options);
}

bool MainWindow::previewAndCheck(bool forceAll, const ModeOptions& options) {
  const bool fromTags = std::holds_alternative<Mp3NamingOptions>(options);
  const auto shown =
      lumo::runPreview(state_.files, previewOptionsOf(state_.settings), options,
                       namingOptionsOf(state_.settings.advanced), forceAll, fromTags ? &tagReading_->cache() : nullptr);
  if (!shown) return false;
  checkConflicts(*shown);
  return true;
}

void MainWindow::checkConflicts(std::size_t rows) {
  const RenameOrder order = passOrder();
  markConflicts(state_.files, rows, order, &listings_);
  checkedRows_ = rows;
  autoOrderResolves_ = order == RenameOrder::List ? conflictsTheAutoOrderResolves(state_.files, rows, &listings_) : 0;
  if (!tagReading_->isRunning()) showConflictStatus();
}

QString MainWindow::conflictStatusText() const {
  // A row without a new name is marked with why, and is no conflict.
  const auto marked = std::count_if(state_.files.entries.begin(), state_.files.entries.end(),
                                    [](const FileEntry& entry) { return isConflict(entry.conflict.kind); });
  const bool autoForThisPass = passOrder_ && *passOrder_ != state_.settings.advanced.renameOrder;
  if (marked > 0 && autoOrderResolves_ > 0)
    return tr("%n个冲突，<a href=\"%1\">本次改用自动顺序</a>可解决%2个", nullptr, int(marked))
        .arg(QLatin1String(autoOrderLink))
        .arg(autoOrderResolves_);
  if (autoForThisPass)
    return marked == 0 ? tr("本次更名使用自动顺序") : tr("%n个冲突（本次更名使用自动顺序）", nullptr, int(marked));
  return marked == 0 ? QString() : tr("%n个冲突", nullptr, int(marked));
}

void MainWindow::showConflictStatus() {
  setProgressText(conflictStatusText());
  QString tip;
  if (statusParts_[1]->text().contains(QLatin1String(autoOrderLink)))
    tip =
        tr("列表中有互换、连环或循环改名：这些新文件名还被列表中\n"
           "稍后才改名的文件占用，按列表顺序会更名失败。\n"
           "自动顺序先移开占用名称的文件，必要时经过临时文件名。\n"
           "点击“本次改用自动顺序”，下一次“开始命名”按自动顺序进行，\n"
           "“高级设置”中的选择不变。");
  else if (passOrder_ && *passOrder_ != state_.settings.advanced.renameOrder)
    tip = tr("下一次“开始命名”按自动顺序进行，\n之后恢复“高级设置”中的列表顺序。");
  statusParts_[1]->setToolTip(tip);
}

void MainWindow::updateStatusBar() {
  QLabel* count = statusParts_[0];
  count->setText(tr("%n个文件", nullptr, int(state_.files.count())));
  // Parts 0 and 2 are as wide as designed, or as their texts need, so that part 0 never
  // runs into "进度" and no text is cut.
  count->setFixedWidth(std::max(statusPartWidths[0], count->sizeHint().width()));
  statusParts_[2]->setText(isOn(state_.settings.autoPreview) ? tr("自动预览－开") : tr("自动预览－关"));
  statusParts_[2]->setFixedWidth(std::max(statusPartWidths[2], statusParts_[2]->sizeHint().width()));
}

void MainWindow::setProgressText(const QString& text) {
  statusParts_[1]->setText(text);
  statusParts_[1]->setToolTip({});
}

void MainWindow::runToolbarCommand(int index) {
  switch (index) {
    case ChooseDirectoryButton: addDirectory(std::nullopt); break;
    case AddFilesButton: addFilesByDialog(); break;
    case UndoButton: undoAndReport(); break;
    case PreviewButton: previewOnRequest(); break;
    case RenameButton: renameAllAndReport(); break;
    case WebSiteButton: openProductWebSite(); break;
    default: break;
  }
  // The progress goes; the count of conflicts stays while rows are marked. A reading of
  // tags shows its own.
  if (!tagReading_->isRunning()) showConflictStatus();
}

bool MainWindow::isToolbarButtonEnabled(int index) const { return toolbarButton(index)->isEnabled(); }

// Changes the flag behind a button and not the button itself. Preview and rename share one flag,
// so setting either sets it for both; for other indexes no flag changes.
void MainWindow::setToolbarButtonEnabled(int index, bool enabled) {
  if (index == UndoButton)
    toolbarState_.undoable = enabled;
  else if (index == PreviewButton || index == RenameButton)
    toolbarState_.filesAdded = enabled;
  updateToolbar();
}

// Works out the three buttons from toolbarState_ alone. Enabling an action directly would last
// only until the next call, so a change has to go into toolbarState_ first.
void MainWindow::updateToolbar() {
  const ToolbarButtons buttons = toolbarButtons(toolbarState_);
  toolbarButton(UndoButton)->setEnabled(buttons.undo);
  toolbarButton(PreviewButton)->setEnabled(buttons.preview);
  toolbarButton(RenameButton)->setEnabled(buttons.rename);
}

void MainWindow::applyListStyle() {
  const AppSettings& settings = state_.settings;
  // Background, text colour, text background, face and size; the list keeps a normal
  // weight and an upright style whatever fontBold and fontItalic say. The menus are
  // drawn by the desktop style, so no menu colour follows the background.
  listView_->setListStyle(settings.backColour, settings.fontColour, toQString(settings.fontName), settings.fontSize);
  model_->setListBackground(settings.backColour);
  // The preview and the status bar follow the style because this also runs after the settings
  // window changed something, and both depend on whether automatic preview is on.
  runPreview(false);
  updateStatusBar();
}

void MainWindow::openTagWindow() {
  const std::optional<int> row = currentRow();
  if (!row) return;
  const std::string& name = state_.files.entries[static_cast<std::size_t>(*row)].oldName;
  if (!isMp3File(name)) {
    // The window edits ID3 tags: a file of another audio format is named from its tags and
    // gets them from its name, but its tags are not edited here.
    const QString text = isAudioFile(name) ? tr("抱歉，标签窗口只能打开MP3文件！") : tr("抱歉，该文件不是MP3文件！");
    dialogs_.showMessage(this, {text, productTitleText(), MessageIcon::Warning, MessageButtons::Ok});
    return;
  }
  openTagWindowForRow(*row);
}

void MainWindow::openTagWindowForRow(int row) {
  const FileEntry& entry = state_.files.entries[static_cast<std::size_t>(row)];
  TagWindow window(state_.tagWindow, state_.settings.advanced, dialogs_, entry.directory + entry.oldName, this);
  // A file that cannot be read has been reported, and the window is not shown.
  if (!window.isLoaded()) return;
  dialogs_.runModal(window);
  // An update in the window changed the file's tags, and with them its new name.
  tagReading_->refreshRows({static_cast<std::size_t>(row)});
}

void MainWindow::openSettingsWindow() {
  // The window gets applyListStyle() to call, so changed settings reach the list, the preview and
  // the status bar by the same path as at start-up.
  SettingsWindow window(state_.settings, dialogs_, [this] { applyListStyle(); });
  dialogs_.runModal(window);
}

// The code page decides how names that are not UTF-8 read and what the MP3 mode makes of
// tags: a change shows the list anew and previews again.
void MainWindow::openAdvancedSettingsWindow() {
  AdvancedSettingsWindow window(state_.settings.advanced, this);
  connect(&window, &AdvancedSettingsWindow::settingsChanged, this, [this] {
    passOrder_.reset();  // the order chosen there holds
    listView_->viewport()->update();
    runPreview(false);
  });
  dialogs_.runModal(window);
}

// Returns the window connected but not shown. The caller owns it although it has this window as
// its parent: deleting a child takes it off its parent's list, so it is not deleted twice.
std::unique_ptr<FilterWindow> MainWindow::makeFilterWindow() {
  auto window = std::make_unique<FilterWindow>(dialogs_, this);
  connect(window.get(), &FilterWindow::filterChosen, this, &MainWindow::filterList);
  return window;
}

void MainWindow::openFilterWindow() {
  const std::unique_ptr<FilterWindow> window = makeFilterWindow();
  dialogs_.runModal(*window);
}

void MainWindow::openAboutWindow() {
  AboutWindow window;
  dialogs_.runModal(window);
}

void MainWindow::openProductWebSite() { dialogs_.openUrl(QUrl(toQString(productWebAddress()))); }

}  // namespace lumo
