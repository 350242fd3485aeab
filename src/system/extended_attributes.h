// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace lumo {

// Gives the file open as `to` every extended attribute of the file open as `from`, and so
// its POSIX ACL too (the kernel keeps it as the attribute "system.posix_acl_access"), so
// that a file rewritten through a new one keeps what users and tools attached to it.
// Attributes of the user's own namespaces ("user.", "system.") must all arrive; those the
// kernel keeps for itself or for root ("security.", "trusted.") are given where the process
// may, as the owner is. A file system without extended attributes has none to copy. On
// failure, false with errno set.
bool copyExtendedAttributes(int from, int to);

}  // namespace lumo
