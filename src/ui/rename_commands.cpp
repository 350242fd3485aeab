// The rename pass and its undo, with their progress and reports.
#include "ui/main_window.h"

namespace lumo {

// TODO(rename issue): not built yet; these commands do nothing until they are.
void MainWindow::renameAllAndReport() {}
void MainWindow::undoAndReport() {}

}  // namespace lumo
