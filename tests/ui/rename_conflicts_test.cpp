// SPDX-License-Identifier: GPL-3.0-or-later
// What the window shows before and after a pass: the conflicts of the preview, the
// reason of each failed row, and the passes every order must get right.
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "app/product.h"
#include "option_page_fixture.h"
#include "support/contrast.h"
#include "ui/colours.h"
#include "ui/file_list_view.h"
#include "ui/qt_text.h"

namespace lumo::test {
namespace {

// Reads the list's cells by role and can change the rename order through the advanced settings
// window. Names in `others` are written to disk but not listed, so they stand in the way of a
// rename without being part of the pass.
class RenameConflictsTest : public OptionPageTest {
 protected:
  // Lists the files in this order, creating each holding its own name.
  void listFiles(const std::vector<std::string>& names, const std::vector<std::string>& others = {}) {
    for (const std::string& name : names) writeFile(files.file(name), name);
    for (const std::string& name : others) writeFile(files.file(name), name);
    addEntries(names, files.path());
    window->setToolbarButtonEnabled(MainWindow::RenameButton, true);
  }
  QVariant cellData(int row, Column column, int role) const {
    const QAbstractItemModel* model = window->listView()->model();
    return model->data(model->index(row, static_cast<int>(column)), role);
  }
  QString tooltip(int row, Column column) const { return cellData(row, column, Qt::ToolTipRole).toString(); }
  void chooseOrderInTheWindow(const char16_t* radio) {
    // Queued before the menu action is triggered, since a modal window without a script is
    // rejected at once. The script keeps only the pointer `radio`, so the text must outlive it, as
    // a literal does.
    dialogs.modalScripts.push_back([radio](QDialog& dialog) {
      dialog.findChild<QRadioButton*>(QString::fromUtf16(radio))->click();
      dialog.findChild<QPushButton*>(QStringLiteral("确定按钮"))->click();
      return dialog.result();
    });
    for (QAction* action : window->findChild<QMenu*>(QStringLiteral("选项菜单"))->actions())
      if (action->text() == QStringLiteral("高级设置(&A)...")) action->trigger();
  }
  void answerUndo() {
    dialogs.messageAnswers.push_back(MessageAnswer::Yes);
    window->runToolbarCommand(MainWindow::UndoButton);
  }

  TempDir files;
};

// A swap is two conflicts in list order and none in auto order, chosen in "高级设置";
// the marked cells stand apart in the conflict colours and say why, and the status bar
// counts them.
TEST_F(RenameConflictsTest, ThePreviewShowsEachConflictWithItsReason) {
  listFiles({"1.txt", "0.txt", "c.txt"});
  const CellColours colours = conflictCellColours(state.settings.backColour);
  for (const int row : {0, 1}) {
    EXPECT_EQ(tooltip(row, Column::NewName), QStringLiteral("与已有文件同名")) << row;
    EXPECT_EQ(cellData(row, Column::NewName, Qt::BackgroundRole).value<QColor>(), colours.background) << row;
    EXPECT_EQ(cellData(row, Column::NewName, Qt::ForegroundRole).value<QColor>(), colours.text) << row;
  }
  EXPECT_FALSE(cellData(2, Column::NewName, Qt::BackgroundRole).isValid());
  EXPECT_EQ(tooltip(2, Column::NewName), QString());
  const QString swapHint = QStringLiteral("2个冲突，<a href=\"auto-order\">本次改用自动顺序</a>可解决2个");
  EXPECT_EQ(statusPart(1), swapHint);
  window->runToolbarCommand(MainWindow::PreviewButton);
  EXPECT_EQ(statusPart(1), swapHint) << "the toolbar's preview keeps the count";

  chooseOrderInTheWindow(u"自动顺序单选框");
  EXPECT_EQ(state.settings.advanced.renameOrder, RenameOrder::Auto);
  EXPECT_EQ(tooltip(0, Column::NewName), QString());
  EXPECT_EQ(statusPart(1), QString());

  typeInto(QStringLiteral("文件名编辑框"), QStringLiteral("c"));  // names c0.txt, c1.txt, c2.txt
  typeInto(QStringLiteral("文件名编辑框"), QStringLiteral(""));
  showPage(1);  // 替换/删除: "1" and "0" deleted: ".txt" twice, "c.txt" into itself
  typeInto(QStringLiteral("查找内容编辑框"), QStringLiteral("1"));
  typeInto(QStringLiteral("替换为编辑框"), QStringLiteral("0"));
  EXPECT_EQ(tooltip(0, Column::NewName), QStringLiteral("与第2行的新文件名相同"));
  EXPECT_EQ(tooltip(1, Column::NewName), QStringLiteral("与第1行的新文件名相同"));
  EXPECT_EQ(statusPart(1), QStringLiteral("2个冲突"));

  window->runToolbarCommand(MainWindow::RenameButton);
  EXPECT_EQ(tooltip(0, Column::NewName), QString()) << "the marks go with the pass";
  EXPECT_EQ(statusPart(1), QString());
}

// A swap, a chain or a cycle that only the list order keeps from its names: the status bar
// says so with a link, which switches the next pass, and only that one, to the automatic
// order; a name held by a file outside the list gets no such offer.
TEST_F(RenameConflictsTest, TheStatusBarOffersTheAutoOrderForThisPass) {
  listFiles({"1.txt", "0.txt", "c.txt"}, {"2.txt"});  // the swap, and c.txt to the taken 2.txt
  auto* progress = control<QLabel>(QStringLiteral("进度"));
  EXPECT_EQ(statusPart(1), QStringLiteral("3个冲突，<a href=\"auto-order\">本次改用自动顺序</a>可解决2个"));
  EXPECT_TRUE(progress->toolTip().contains(QStringLiteral("互换")));

  emit progress->linkActivated(QStringLiteral("auto-order"));
  EXPECT_EQ(statusPart(1), QStringLiteral("1个冲突（本次更名使用自动顺序）"));
  EXPECT_EQ(tooltip(0, Column::NewName), QString()) << "the swap is marked as the auto order takes it";
  EXPECT_EQ(tooltip(2, Column::NewName), QStringLiteral("与已有文件同名"));
  EXPECT_EQ(state.settings.advanced.renameOrder, RenameOrder::List) << "the setting stays";

  window->runToolbarCommand(MainWindow::RenameButton);
  EXPECT_EQ(readFile(files.file("0.txt")), "1.txt");
  EXPECT_EQ(readFile(files.file("1.txt")), "0.txt");
  EXPECT_EQ(readFile(files.file("c.txt")), "c.txt");
  EXPECT_EQ(statusPart(1), QString());
  // The next pass is in the list order again; the name held outside the list is no swap,
  // and nothing is offered.
  window->runPreview(false);
  EXPECT_EQ(statusPart(1), QStringLiteral("1个冲突"));
  EXPECT_TRUE(progress->toolTip().isEmpty());
}

// A file listed twice is one conflict, on its second row; a row that gets no name is none.
// The pass renames the file once and says why the second row stays.
TEST_F(RenameConflictsTest, AFileListedTwiceIsMarkedAndARowWithoutANameIsNoConflict) {
  listFiles({"a.txt", "README"});
  addEntries({"a.txt"}, files.path());  // the same file again: the preview names it new2.txt
  showPage(1);
  typeInto(QStringLiteral("查找内容编辑框"), QStringLiteral("README"));  // README gets no name
  EXPECT_EQ(tooltip(1, Column::NewName), QStringLiteral("没有新文件名"));
  EXPECT_FALSE(cellData(1, Column::NewName, Qt::BackgroundRole).isValid()) << "no conflict colour";
  EXPECT_EQ(tooltip(2, Column::NewName), QStringLiteral("与第1行是同一个文件"));
  EXPECT_TRUE(cellData(2, Column::NewName, Qt::BackgroundRole).isValid());
  EXPECT_EQ(statusPart(1), QStringLiteral("1个冲突"));

  showPage(0);
  typeInto(QStringLiteral("文件名编辑框"), QStringLiteral("new"));
  window->runToolbarCommand(MainWindow::RenameButton);
  EXPECT_TRUE(fileExists(files.file("new0.txt")));
  EXPECT_EQ(cell(2, Column::NamingStatus), QStringLiteral("更名失败"));
  EXPECT_EQ(tooltip(2, Column::NamingStatus), QStringLiteral("与第1行是同一个文件")) << "not 文件不存在";
}

using test::contrast;

// Whatever background the user chose, a conflict stands apart from it and reads well.
TEST(ConflictColours, StandApartFromTheListAndReadWell) {
  // Colours are 0x00BBGGRR, so the last one is pure red.
  for (const Colour background : {defaultBackColour, Colour{0xFFFFFF}, Colour{0}, Colour{0xCEC7FF}, Colour{0x9CEBFF},
                                  Colour{0xF7CFDC}, Colour{0x0000FF}}) {
    SCOPED_TRACE(background);
    const CellColours colours = conflictCellColours(background);
    const QColor list = toQColor(background);
    const int r = colours.background.red() - list.red(), g = colours.background.green() - list.green(),
              b = colours.background.blue() - list.blue();
    // Distance in RGB space, compared squared to avoid the root: 60 in one channel alone is just
    // enough, and so is 35 in all three, 3 * 35 * 35 = 3675 against 3600.
    EXPECT_GE(r * r + g * g + b * b, 60 * 60) << "too near the list's own background";
    // 4.5 is the least contrast WCAG level AA asks of normal text.
    EXPECT_GE(contrast(colours.text, colours.background), 4.5);
  }
}

// A row that failed says why, from the error of the call that refused, and so does a
// row that undo could not put back.
TEST_F(RenameConflictsTest, AFailedRowSaysWhy) {
  // a.txt wants 0.txt, which an unlisted file holds, so row 0 fails; b.txt goes to 1.txt.
  listFiles({"a.txt", "b.txt"}, {"0.txt"});
  window->runToolbarCommand(MainWindow::RenameButton);
  EXPECT_EQ(cell(0, Column::NamingStatus), QStringLiteral("更名失败"));
  EXPECT_EQ(tooltip(0, Column::NamingStatus), QStringLiteral("目标文件已存在"));
  EXPECT_EQ(tooltip(1, Column::NamingStatus), QString()) << "a success needs no reason";
  answerUndo();
  EXPECT_EQ(cell(0, Column::NamingStatus), QStringLiteral("撤消失败"));
  EXPECT_EQ(tooltip(0, Column::NamingStatus), QStringLiteral("上一次更名没有改动这个文件"));
  EXPECT_EQ(readFile(files.file("b.txt")), "b.txt");
  // Its own content shows that the file in the way was not overwritten.
  EXPECT_EQ(readFile(files.file("0.txt")), "0.txt");
}

// The passes every order must get right, through the window's pages, each one undone.
TEST_F(RenameConflictsTest, SwapsCyclesChainsAndConflictsInEitherOrder) {
  // Both lists are read by row index, so each needs one element per name in Case::files.
  struct Order {
    QStringList tooltips;  // the preview's reason per row
    std::vector<bool> renamed;
  };
  struct Case {
    const char* label;
    std::vector<std::string> files;  // in list order
    std::vector<std::string> others;
    int page;                                                // 0 常规, 1 替换/删除
    std::vector<std::pair<const char16_t*, QString>> typed;  // into the page's boxes
    Order list;
    Order automatic;
  };
  const QString exists = QStringLiteral("与已有文件同名");
  // In the chain that waits, 0.txt goes to 1.txt and 1.txt to 2.txt: in list order row 0 fails on
  // a name still taken, while auto order moves row 1 first. With start 2 and step -1 the first row
  // already frees the name for the second. Deleting a from ab.txt and ba.txt gives b.txt twice,
  // and only the first row gets it. The prefix of 300 makes a name beyond the 255 that common file
  // systems allow.
  const Case cases[] = {
      {"swap", {"1.txt", "0.txt"}, {}, 0, {}, {{exists, exists}, {false, false}}, {{{}, {}}, {true, true}}},
      {"cycle-of-3",
       {"2.txt", "0.txt", "1.txt"},
       {},
       0,
       {},
       {{exists, exists, exists}, {false, false, false}},
       {{{}, {}, {}}, {true, true, true}}},
      {"chain/waiting-first",
       {"0.txt", "1.txt"},
       {},
       0,
       {{u"起始量编辑框", QStringLiteral("1")}},
       {{exists, {}}, {false, true}},
       {{{}, {}}, {true, true}}},
      {"chain/free-end-first",
       {"1.txt", "0.txt"},
       {},
       0,
       {{u"起始量编辑框", QStringLiteral("2")}, {u"增量编辑框", QStringLiteral("-1")}},
       {{{}, {}}, {true, true}},
       {{{}, {}}, {true, true}}},
      {"two-to-one-name",
       {"ab.txt", "ba.txt"},
       {},
       1,
       {{u"查找内容编辑框", QStringLiteral("a")}},
       {{QStringLiteral("与第2行的新文件名相同"), QStringLiteral("与第1行的新文件名相同")}, {true, false}},
       {{QStringLiteral("与第2行的新文件名相同"), QStringLiteral("与第1行的新文件名相同")}, {true, false}}},
      {"target-exists-outside",
       {"xa.txt"},
       {"x.txt"},
       1,
       {{u"查找内容编辑框", QStringLiteral("a")}},
       {{exists}, {false}},
       {{exists}, {false}}},
      {"name-too-long",
       {"a.txt"},
       {},
       0,
       {{u"文件名前缀编辑框", QString(300, QChar(u'x'))}},
       {{QStringLiteral("文件名过长")}, {false}},
       {{QStringLiteral("文件名过长")}, {false}}},
  };
  for (const Case& c : cases) {
    for (const RenameOrder order : {RenameOrder::List, RenameOrder::Auto}) {
      SCOPED_TRACE(std::string(c.label) + (order == RenameOrder::List ? " list" : " auto"));
      const Order& expected = order == RenameOrder::List ? c.list : c.automatic;
      // One window serves all the runs, so the rows of the last run have to go before the next
      // files are listed.
      window->clearList();
      TempDir folder;
      // Set before the rows are added, so that the conflicts marked while adding are those of this
      // order.
      state.settings.advanced.renameOrder = order;
      showPage(c.page);
      std::vector<QString> initial;
      for (const auto& [box, typed] : c.typed) {
        // The text is kept before typing over it and put back at the end of the run, or a start
        // number of 1 would carry over into the next case.
        initial.push_back(text(QString::fromUtf16(box)));
        typeInto(QString::fromUtf16(box), typed);
      }
      for (const std::string& name : c.files) writeFile(folder.file(name), name);
      for (const std::string& name : c.others) writeFile(folder.file(name), name);
      addEntries(c.files, folder.path());
      window->setToolbarButtonEnabled(MainWindow::RenameButton, true);
      for (int row = 0; row < static_cast<int>(c.files.size()); ++row)
        EXPECT_EQ(tooltip(row, Column::NewName), expected.tooltips[row]) << row;

      window->runToolbarCommand(MainWindow::RenameButton);
      for (int row = 0; row < static_cast<int>(c.files.size()); ++row)
        EXPECT_EQ(cell(row, Column::NamingStatus),
                  expected.renamed[row] ? QStringLiteral("更名成功") : QStringLiteral("更名失败"))
            << row;
      answerUndo();
      // Holds for failed rows too: a name that was not renamed must still be there with its own
      // content.
      for (const std::string& name : c.files) EXPECT_EQ(readFile(folder.file(name)), name);
      for (const std::string& name : c.others) EXPECT_EQ(readFile(folder.file(name)), name);
      for (std::size_t i = 0; i < c.typed.size(); ++i) typeInto(QString::fromUtf16(c.typed[i].first), initial[i]);
    }
  }
}

}  // namespace
}  // namespace lumo::test
