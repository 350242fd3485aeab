// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "support/attributes.h"
#include "support/temp_dir.h"
#include "system/extended_attributes.h"

namespace lumo {
namespace {

// Copies extended attributes between two open files and checks that the target ends up with the
// source's set, not a mixture. The source carries a user attribute and an access ACL, the target
// one attribute of its own that has to go. Where the file system takes no user attributes the test
// is skipped.
TEST(ExtendedAttributes, TheNewFileGetsEveryAttributeAndTheAclAndLosesWhatItGotOnItsOwn) {
  const test::TempDir dir;
  test::writeFile(dir.file("old"), "old");
  test::writeFile(dir.file("new"), "new");
  if (!test::setAttribute(dir.file("old"), "user.comment", "kept")) GTEST_SKIP() << "no user attributes here";
  const std::string acl = test::aclGivingUser(4242);
  ASSERT_TRUE(test::setAttribute(dir.file("old"), "system.posix_acl_access", acl));
  ASSERT_TRUE(test::setAttribute(dir.file("new"), "user.stale", "goes"));

  const int from = ::open(dir.file("old").c_str(), O_RDONLY | O_CLOEXEC);
  const int to = ::open(dir.file("new").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_TRUE(from >= 0 && to >= 0);
  EXPECT_TRUE(copyExtendedAttributes(from, to));
  ::close(from);
  ::close(to);
  EXPECT_EQ(test::attribute(dir.file("new"), "user.comment"), "kept");
  EXPECT_EQ(test::attribute(dir.file("new"), "system.posix_acl_access"), acl);
  // nullopt means the attribute is gone, which an empty value would not show.
  EXPECT_EQ(test::attribute(dir.file("new"), "user.stale"), std::nullopt);
}

}  // namespace
}  // namespace lumo
