#include <QTextStream>

#include "cli/commands.h"

namespace lumo::cli {

// TODO(rename issue): not built yet.
int runRenamePass(FileList&, bool, bool) {
  QTextStream(stderr) << "lumo-rename: --rename is not built yet\n";
  return 2;
}

int runUndo(bool) {
  QTextStream(stderr) << "lumo-rename: --undo is not built yet\n";
  return 2;
}

}  // namespace lumo::cli
