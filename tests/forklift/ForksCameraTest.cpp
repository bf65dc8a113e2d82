// Where the forks camera's picture goes on screens of each shape.
#include <gtest/gtest.h>

#include "forklift/ForksCamera.h"

namespace {
TEST(ForksCameraTest, ViewportNarrowsOnWiderScreens) {
    struct Case {
        float aspect, x, width;
    };
    // Rows come in pairs that share one viewport, and neighbouring pairs pin down where it
    // switches: 2.2 still gives width 0.2, while 2.19 already gives 0.213.
    const Case cases[] = {{2.4f, 0.715f, 0.2f},   {2.2f, 0.715f, 0.2f},   {2.19f, 0.699f, 0.213f}, {2.1f, 0.699f, 0.213f},
                          {2.0f, 0.684f, 0.222f}, {1.9f, 0.684f, 0.222f}, {1.78f, 0.644f, 0.25f},  {1.7f, 0.644f, 0.25f},
                          {1.6f, 0.605f, 0.279f}, {1.5f, 0.605f, 0.279f}, {1.49f, 0.525f, 0.335f}, {1.33f, 0.525f, 0.335f}};
    for (const Case& c : cases) {
        const Rect r = ForksCamera::ViewportFor(c.aspect);
        EXPECT_FLOAT_EQ(r.x, c.x) << c.aspect;
        EXPECT_FLOAT_EQ(r.width, c.width) << c.aspect;
        // The vertical placement is the same for every aspect; only x and width vary.
        EXPECT_FLOAT_EQ(r.y, 0.648f);
        EXPECT_FLOAT_EQ(r.height, 0.195f);
    }
}
}  // namespace
