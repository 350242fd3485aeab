// Adding files to the list: the open dialog, a whole directory, and drops.
#include "ui/main_window.h"

namespace lumo {

// TODO(adding files issue): not built yet; these commands do nothing until they are.
void MainWindow::addFilesByDialog() {}
void MainWindow::addDirectory(std::optional<std::string>) {}
void MainWindow::addDroppedPaths(const std::vector<std::string>&) {}

}  // namespace lumo
