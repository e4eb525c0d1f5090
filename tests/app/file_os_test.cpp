// The real file-system calls of a save, which the unit tests replace with a
// recording stand-in: a new file is never made through a link or over what
// stands at its name, and the folder flush reaches a real folder.
#include <gtest/gtest.h>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "app/file_os.h"
#include "harness.h"

namespace {

TEST(FileOs, ANewFileIsNeverMadeThroughALinkNorOverAFile)
{
    harness::enter_game_folder();
    harness::write_file("target", "keep");
    ASSERT_EQ(symlink("target", "link.tmp"), 0);
    ASSERT_EQ(symlink("nowhere", "dangling.tmp"), 0);
    harness::write_file("there.tmp", "keep");
    for (const char* name : {"link.tmp", "dangling.tmp", "there.tmp"}) {
        SCOPED_TRACE(name);
        const int fd = os_open_new(name);
        EXPECT_LT(fd, 0);
        if (fd >= 0)
            close(fd);
    }
    EXPECT_EQ(harness::read_file("target"), "keep");
    EXPECT_EQ(harness::read_file("there.tmp"), "keep");
    EXPECT_EQ(access("nowhere", F_OK), -1) << "the link's target was made";

    const int fd = os_open_new("new.tmp");
    ASSERT_GE(fd, 0);
    EXPECT_EQ(os_write(fd, "abc", 3), 3);
    EXPECT_EQ(os_fsync(fd), 0);
    EXPECT_EQ(close(fd), 0);
    EXPECT_EQ(os_rename("new.tmp", "new.dat"), 0);
    EXPECT_EQ(os_sync_folder("."), 0);
    EXPECT_EQ(os_sync_folder("fenceline"), 0);
    EXPECT_NE(os_sync_folder("new.dat"), 0) << "a file is no folder";
    EXPECT_EQ(harness::read_file("new.dat"), "abc");
}

}  // namespace
