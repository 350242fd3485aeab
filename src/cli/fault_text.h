// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "system/file_fault.h"
#include "system/repair_outcome.h"
#include "tags/tag_update.h"

namespace lumo::cli {

// Why a change of a file failed, in the words that follow "lumo-rename: PATH: …: " in a
// message: what was being done and, where the system told, errno's text.
std::string faultText(const FileFault& fault);
std::string faultText(const TagFault& fault);

}  // namespace lumo::cli
