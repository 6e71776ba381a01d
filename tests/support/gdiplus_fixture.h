#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gdiplus/gdiplus.h"
#include "gdiplus/gdiplus_startup.h"
#include "win32/com_stream.h"

namespace imaging_testing {

// Starts the drawing layer for one test and checks at the end that every drawing object and
// stream the test made is gone again.
class GdiplusTest : public ::testing::Test {
protected:
    void SetUp() override {
        const platform::GdiplusStartupInput input;
        ASSERT_EQ(platform::GdiplusStartup(&token_, &input, nullptr), platform::GpStatus::Ok);
    }
    void TearDown() override {
        platform::GdiplusShutdown(token_);
        const platform::GdipLiveCounts live = platform::GdipLiveCountsForTest();
        EXPECT_EQ(live.images, 0);
        EXPECT_EQ(live.graphics, 0);
        EXPECT_EQ(live.attributes, 0);
        EXPECT_EQ(live.brushes, 0);
        EXPECT_EQ(platform::LiveStreamsForTest(), 0);
    }

private:
    std::uintptr_t token_ = 0;
};

}  // namespace imaging_testing
