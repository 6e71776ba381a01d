// The Windows build's toolchain at work: the resources windres compiled into this program are
// found as the design names them, and the tune among them plays through libxmp's DLL.
#include <gtest/gtest.h>
#include <windows.h>
#include <xmp.h>

#include <cstring>
#include <span>
#include <string_view>

namespace {

std::span<const std::byte> Resource(const wchar_t* type, const wchar_t* name) {
    HRSRC found = ::FindResourceW(nullptr, name, type);
    if (found == nullptr) {
        return {};
    }
    const void* bytes = ::LockResource(::LoadResource(nullptr, found));
    return {static_cast<const std::byte*>(bytes), ::SizeofResource(nullptr, found)};
}

// Type and name given as text match without regard to case.
TEST(WindowsToolchain, TheLogoIsFoundByTypeAndNameAsText) {
    const auto logo = Resource(L"png", L"Png");
    ASSERT_GE(logo.size(), 8u);
    EXPECT_EQ(std::memcmp(logo.data(), "\x89PNG\r\n\x1a\n", 8), 0);
}

TEST(WindowsToolchain, TheTuneFromTheResourcesPlaysThroughLibxmp) {
    const auto tune = Resource(RT_RCDATA, MAKEINTRESOURCEW(1));
    ASSERT_FALSE(tune.empty());
    xmp_context player = ::xmp_create_context();
    ASSERT_EQ(::xmp_load_module_from_memory(player, tune.data(), static_cast<long>(tune.size())),
              0);
    xmp_module_info info{};
    ::xmp_get_module_info(player, &info);
    EXPECT_NE(std::string_view(info.mod->type).find("XM"), std::string_view::npos)
        << info.mod->type;
    EXPECT_EQ(info.mod->chn, 4);
    EXPECT_EQ(info.mod->len, 17);
    ASSERT_EQ(::xmp_start_player(player, 44100, 0), 0);
    ASSERT_EQ(::xmp_play_frame(player), 0);
    xmp_frame_info frame{};
    ::xmp_get_frame_info(player, &frame);
    EXPECT_GT(frame.buffer_size, 0);
    ::xmp_end_player(player);
    ::xmp_release_module(player);
    ::xmp_free_context(player);
}

}  // namespace
