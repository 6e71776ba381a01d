#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "locate/game_search_linux.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// A temporary folder with a home folder in it (root/home) and room for other "drives" beside
// it. Paths are relative to the root; "$ROOT" in a file's text stands for the root's path.
class FakeHome {
public:
    FakeHome();
    ~FakeHome();
    FakeHome(const FakeHome&) = delete;
    FakeHome& operator=(const FakeHome&) = delete;

    const std::filesystem::path& Root() const { return root_.Path(); }
    locate::SearchPlaces Places() const { return places_; }
    locate::SearchPlaces& EditPlaces() { return places_; }

    // A game folder at relative: relative/bin/OV3Init.ini.
    void Game(std::string_view relative) const;
    // A file with text ("$ROOT" replaced); a folder; a symbolic link to target (absolute when it
    // starts with "/", else relative to the root).
    void File(std::string_view relative, std::string_view text) const;
    void Folder(std::string_view relative) const;
    void Link(std::string_view relative, std::string_view target) const;
    // A Wine prefix at relative (it holds drive_c).
    void Prefix(std::string_view relative) const;
    // Takes every permission from the folder at relative, until the fake home goes.
    void Lock(std::string_view relative);

private:
    testing_support::TempDir root_;
    locate::SearchPlaces places_;
    std::vector<std::filesystem::path> locked_;
};

}  // namespace testing_support
