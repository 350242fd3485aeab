#include <QTextStream>

#include "cli/commands.h"

namespace lumo::cli {

// TODO(tags issue): not built yet.
int runTagsCommand(const QStringList&) {
  QTextStream(stderr) << "lumo-rename: the tags command is not built yet\n";
  return 2;
}

}  // namespace lumo::cli
