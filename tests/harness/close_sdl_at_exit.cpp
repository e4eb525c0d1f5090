// Every test program closes SDL and removes its game folders once its tests
// are done.
#include <gtest/gtest.h>

#include "harness.h"

namespace {

class CloseSdlAtExit : public ::testing::Environment {
public:
    void TearDown() override
    {
        harness::close_sdl();
        harness::remove_game_folders();
    }
};

[[maybe_unused]] ::testing::Environment* const close_sdl_at_exit =
    ::testing::AddGlobalTestEnvironment(new CloseSdlAtExit);

}  // namespace
