#include "rules/mp3_mode.h"

namespace lumo {

// TODO(modes issue): not built yet; the page computes nothing until it is.
void applyMp3Mode(FileList&, const Mp3NamingOptions&, std::size_t) {}

}  // namespace lumo
