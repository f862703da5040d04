#include "myscr/myscr.h"

#include "test_support.h"

namespace testing_pc {
namespace {

using ScreenTest = PcTest;

TEST_F(ScreenTest, ConstructionFindsTheBufferAndShowsTheCursor) {
    Screen screen;
    auto video = requests(0x10);
    ASSERT_EQ(video.size(), 2u);
    EXPECT_EQ(video[0].in.ah(), 0x0F);
    EXPECT_EQ(video[1].in.ah(), 0x01);
    EXPECT_EQ(video[1].in.cx, 0x0708);
}

}  // namespace
}  // namespace testing_pc
