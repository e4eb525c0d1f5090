// The handheld layer's own operating-system calls that are safe to make in
// a test: the data-cache flush over a screen's worth of memory succeeds
// (on ARM it is a real system call; elsewhere there is nothing to flush).
// And the SDL 1.2 library the tests run on is the one the run asked for.
#include <gtest/gtest.h>
#include <SDL/SDL.h>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/platform_os.h"

namespace {

TEST(PlatformOs, TheCacheFlushOverAScreenSucceeds)
{
    std::vector<char> screen(320 * 240 * 2);
    EXPECT_EQ(os_flush_cache(screen.data(), screen.data() + screen.size()), 0);
}

// The ARM run names the classic library's version, and proves nothing if
// another one was loaded.
TEST(SdlLibrary, IsTheOneTheRunAskedFor)
{
    const SDL_version* v = SDL_Linked_Version();
    const std::string linked =
        std::to_string(v->major) + "." + std::to_string(v->minor) + "." + std::to_string(v->patch);
    const char* wanted = std::getenv("FENCELINE_SDL_VERSION");
    if (!wanted)
        GTEST_SKIP() << "running on SDL " << linked;
    EXPECT_EQ(linked, wanted);
}

}  // namespace
