// GDI+ started before the first test and shut down after the last, as a gtest environment that
// registers itself when the program starts.
#include <gtest/gtest.h>

#include <memory>

#include "imaging/gdiplus_session_windows.h"

namespace {

class GdiplusRunning : public ::testing::Environment {
public:
    void SetUp() override {
        session_ = std::make_unique<imaging::GdiplusSession>();
        ASSERT_EQ(session_->Status(), Gdiplus::Ok) << "GDI+ did not start";
    }
    void TearDown() override { session_.reset(); }

private:
    std::unique_ptr<imaging::GdiplusSession> session_;
};

[[maybe_unused]] ::testing::Environment* const kGdiplusRunning =
    ::testing::AddGlobalTestEnvironment(new GdiplusRunning);

}  // namespace
