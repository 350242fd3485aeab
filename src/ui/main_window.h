// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "files/rename_plan.h"
#include "files/rename_record.h"
#include "rules/list_sort.h"
#include "rules/mode_options.h"
#include "tags/recorded_tag_batch.h"
#include "tags/tag_update.h"
#include "ui/pages/mode_pages.h"
#include "ui/toolbar_state.h"

class QAction;
class QLabel;
class QMenu;
class QToolBar;

namespace lumo {

class Dialogs;
class DropTarget;
class FileListModel;
class FileListView;
class FilterWindow;
class ListSortRun;
class RenameRun;
class SchemeBand;
class TabControl;
class TagJob;
class TagReading;
class TagRepairRun;
struct ListFilter;

// The main window: menus, toolbar, the option pages of the naming modes, the file list and
// the status bar, wired to the runs that work for them: the reading of the tags page
// MP3标签 names files by (TagReading), the rename pass and its undo (RenameRun) and the
// repair of tags to Unicode (TagRepairRun).
// Its commands are spread over files by the part of the program they serve:
// main_window.cpp (frame, preview, toolbar dispatch, status bar), list_commands.cpp (the
// list's keys, menu and removal commands), add_files_commands.cpp (adding files),
// rename_commands.cpp (the rename pass and undo), tag_repair_commands.cpp (turning the
// selected files' tags into Unicode) and tags_from_name_commands.cpp (tags from names).
class MainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  // Toolbar button indices, as the click handler receives them.
  enum ToolbarButton : int {
    ChooseDirectoryButton = 0,
    AddFilesButton = 1,
    UndoButton = 3,
    PreviewButton = 4,
    RenameButton = 5,
    WebSiteButton = 7,
  };
  static constexpr int toolbarButtonCount = 8;
  static constexpr int minimumWidth = 598;
  static constexpr int minimumHeight = 378;

  // configDirectory holds config.ini and dir.txt and ends with "/"; recordPlace is where
  // the record of the last rename pass lives (renameRecordPlace()).
  MainWindow(SharedState& state, Dialogs& dialogs, std::string configDirectory, RecordPlace recordPlace,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  // The preview pass over the mode of the page shown, with the conflict check of the
  // rows it shows. On page MP3标签 the names come from the tags kept for the files, which
  // are then brought up to date in the background.
  void runPreview(bool forceAll);
  // "预览" of the toolbar and of the list's menu: the preview of every row; with the
  // automatic preview off, after asking whether to switch it on.
  void previewOnRequest();
  // The options of the page shown, read from its controls now.
  ModeOptions currentModeOptions() const;
  // The band of the saved schemes of the page shown.
  SchemeBand* schemeBand() const { return schemeBand_; }

  // Status bar parts 0 ("N个文件") and 2 ("自动预览－开"/"自动预览－关").
  void updateStatusBar();

  // The toolbar: click dispatch by button index, and the buttons' states.
  void runToolbarCommand(int index);
  bool isToolbarButtonEnabled(int index) const;
  // Records the fact behind a button as the commands do, and shows it: "撤消" stands for
  // an undoable pass, "预览" and "开始命名" both for files added to the list.
  void setToolbarButtonEnabled(int index, bool enabled);
  QAction* toolbarButton(int index) const { return toolbarButtons_[static_cast<std::size_t>(index)]; }

  // The list (list_commands.cpp).
  std::optional<int> currentRow() const;
  void removeSelected();
  void removeUntagged();
  void clearList();
  void selectAll();
  // Runs a filter that the filter window reports, then refreshes the status bar.
  void filterList(const ListFilter& filter);
  void updateListMenuStates();
  void showListMenu(const QPoint& globalPosition);
  void listDoubleClicked();
  // The submenu 排序 (in menu 文件 and the pop-up menu): sorts the list by a key, ascending
  // or, with 倒序 checked, descending; checking or clearing 倒序 sorts again by the key last
  // chosen. A sort that reads the files (all but the name) runs in the background.
  void sortBy(SortKey key);
  // Ctrl+Up and Ctrl+Down, and a drag of rows: the selected rows move, and stay selected.
  void moveSelectedRows(bool up);
  void moveSelectedRowsTo(std::size_t destination);
  QMenu* listMenu() const { return listMenu_; }
  QMenu* sortMenu() const { return sortMenu_; }
  FileListView* listView() const { return listView_; }

  // Adding files (add_files_commands.cpp). A folder chosen in the folder dialog (nothing
  // for `path`) or dropped gives its files, and with "包括子文件夹" those of its subfolders;
  // addFolderItself adds it as a row of its own (with its subfolders: the whole tree). A
  // drop with Ctrl held adds the dropped folders themselves.
  void addFilesByDialog();
  void addDirectory(std::optional<std::string> path);
  void addFolderItself(std::optional<std::string> path);
  void addDroppedPaths(const std::vector<std::string>& paths, bool foldersThemselves = false);

  // The rename pass and undo with their reports (rename_commands.cpp).
  void renameAllAndReport();
  void undoAndReport();
  // At start: when the record holds a pass that did not finish (the program was killed
  // or crashed), asks whether to undo it; No keeps it for "撤消".
  void offerUnfinishedPass();

  // True, after saying why, when iconv cannot open the converter of the code page of
  // 高级设置: names and tags in a code page would read wrong, so the commands that write from
  // them refuse (code_page_commands.cpp). Also asked once at start.
  bool refuseWithoutConverter();

  // The tags page MP3标签 names files by. Their reader runs while the window takes input;
  // a first reading of more than a moment shows its progress in status-bar part 1, and
  // names from tags are shown anew as it finds them.
  const TagReading& tagReading() const { return *tagReading_; }
  // The repair of the selected MP3 files' tags to Unicode (tag_repair_commands.cpp). It
  // runs while the window takes input; the commands that remove or rename rows wait for
  // its end.
  void convertSelectedTagsToUnicode();
  // So does the undo of a tag write that a crash cut short, offered at start.
  bool isRepairingTags() const { return tagRepair_ != nullptr || tagUndo_ != nullptr; }

  // "从文件名生成标签" over the selected MP3 rows, or all of them when none is selected
  // (tags_from_name_commands.cpp).
  void openTagsFromNameWindow();
  // At start: when the last tag write from names did not finish (the program was killed or
  // crashed), asks whether to undo it; the undo then runs while the window takes input, and
  // reports. No keeps the write for "撤消标签写入".
  void offerUnfinishedTagWrite();

  // The other windows.
  void openTagWindow();
  void openTagWindowForRow(int row);
  void openSettingsWindow();
  void openAdvancedSettingsWindow();
  void openFilterWindow();
  // The filter window over the list, its filters wired to filterList; openFilterWindow
  // runs one modally.
  std::unique_ptr<FilterWindow> makeFilterWindow();
  void openAboutWindow();
  void openProductWebSite();

  // Applies the list colours and font of the settings, then previews and refreshes the
  // status bar.
  void applyListStyle();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void addFolder(std::optional<std::string> path, bool itself);
  void buildMenus();
  void buildToolbar(QWidget* client);
  void buildTabs(QWidget* client);
  void buildList(QWidget* client);
  void buildStatusBar();
  void initialiseMainWindow();
  void layoutMainWindow();
  // Shows toolbarState_ on the buttons.
  void updateToolbar();
  void buildRuns(RecordPlace recordPlace);
  // Status bar part 1: the progress of a run, or the count of conflicts.
  void setProgressText(const QString& text);
  // "N个冲突" while rows of the list are marked with a conflict, otherwise empty; with a
  // link to the automatic order for this pass when that would resolve some of them.
  QString conflictStatusText() const;
  void showConflictStatus();
  // The conflict check of the first `rows` rows, in the order of the next pass.
  void checkConflicts(std::size_t rows);
  // The order of the next pass: the settings', unless the status bar's link chose the
  // automatic order for it (rename_commands.cpp).
  RenameOrder passOrder() const;
  void useAutoOrderForThisPass();
  bool hasSelectedMp3Rows() const;
  bool hasAudioRows() const;
  void tagRepaired(std::size_t index, StepOutcome outcome);
  void tagRepairFinished(RecordedBatchStart start);
  void updateSortMenuStates();
  // The list's rows hold other entries: the selection of the old ones is dropped, the
  // numbering follows the new order.
  void listReordered();
  void showMovedRows(const std::vector<std::size_t>& rows);
  // Undo of the recorded pass, after the question, with its report.
  void undoLastPass();
  // The preview pass and its conflict check alone; true when it ran.
  bool previewAndCheck(bool forceAll, const ModeOptions& options);

  SharedState& state_;
  Dialogs& dialogs_;
  std::string configDirectory_;

  QToolBar* toolbar_ = nullptr;
  std::array<QAction*, toolbarButtonCount> toolbarButtons_{};
  ToolbarState toolbarState_;
  TabControl* tabs_ = nullptr;
  ModePages pages_{};
  SchemeBand* schemeBand_ = nullptr;
  FileListModel* model_ = nullptr;
  FileListView* listView_ = nullptr;
  QMenu* listMenu_ = nullptr;
  QMenu* sortMenu_ = nullptr;
  QAction* reverseSortItem_ = nullptr;
  std::array<QLabel*, 3> statusParts_{};
  DropTarget* dropTarget_ = nullptr;
  // The folders the conflict check of the preview read, while they do not change.
  DirectoryListings listings_;
  TagReading* tagReading_ = nullptr;
  RenameRun* renameRun_ = nullptr;
  ListSortRun* sortRun_ = nullptr;
  std::optional<SortKey> lastSortKey_;
  // The repair of tags, while it runs.
  std::unique_ptr<TagRepairRun> tagRepair_;
  // The undo of a tag write cut short, while it runs.
  std::unique_ptr<TagJob> tagUndo_;
  // The order the status bar's link chose for the next pass only.
  std::optional<RenameOrder> passOrder_;
  std::size_t checkedRows_ = 0;        // rows the last conflict check covered
  std::size_t autoOrderResolves_ = 0;  // of their conflicts, those the automatic order resolves

  // Items of the pop-up menu whose enabled state follows the list.
  QAction* previewItem_ = nullptr;
  QAction* filterItem_ = nullptr;
  QAction* removeSelectedItem_ = nullptr;
  QAction* clearListItem_ = nullptr;
  QAction* tagInfoItem_ = nullptr;
  QAction* removeUntaggedItem_ = nullptr;
  QAction* toUnicodeItem_ = nullptr;
  QAction* tagsFromNameItem_ = nullptr;
  QAction* selectAllItem_ = nullptr;
};

}  // namespace lumo
