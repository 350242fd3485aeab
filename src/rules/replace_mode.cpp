#include "rules/replace_mode.h"

namespace lumo {

// TODO(modes issue): not built yet; the page computes nothing until it is.
void applyReplaceMode(FileList&, const ReplaceOptions&, std::size_t) {}

}  // namespace lumo
