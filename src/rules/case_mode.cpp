#include "rules/case_mode.h"

namespace lumo {

// TODO(modes issue): not built yet; the page computes nothing until it is.
void applyCaseMode(FileList&, const CaseOptions&, std::size_t) {}

}  // namespace lumo
