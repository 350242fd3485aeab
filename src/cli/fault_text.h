#pragma once

#include <string>

#include "system/edit_in_place.h"
#include "system/file_fault.h"
#include "tags/tag_update.h"

namespace lumo::cli {

// Why a change of a file failed, in the words that follow "lumo-rename: PATH: …: " in a
// message: what was being done and, where the system told, errno's text.
std::string faultText(const FileFault& fault);
std::string faultText(const TagFault& fault);

}  // namespace lumo::cli
