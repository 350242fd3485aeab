#include "rules/insert_mode.h"

namespace lumo {

// TODO(modes issue): not built yet; the page computes nothing until it is.
void applyInsertMode(FileList&, const InsertOptions&, std::size_t) {}

}  // namespace lumo
