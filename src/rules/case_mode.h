#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/file_list.h"

namespace lumo {

enum class CaseRule { AllUpper, AllLower, FirstUpper, FirstLower };

// Options of the case mode (page "大小写").
struct CaseOptions {
  CaseRule nameRule = CaseRule::AllUpper;
  CaseRule extRule = CaseRule::AllUpper;
};

// Computes the new names of entries 1..n.
void applyCaseMode(FileList& list, const CaseOptions& options, std::size_t n);

}  // namespace lumo
