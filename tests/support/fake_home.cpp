/*
 * Lays out folders, game folders, Wine prefixes and links inside one temporary folder, so that a
 * search can run on a known tree. Locked folders are remembered in locked_, and the destructor
 * opens them again before root_ goes, as members are destroyed after its body.
 */
#include "tests/support/fake_home.h"

namespace fs = std::filesystem;

namespace testing_support {

FakeHome::FakeHome() {
    places_.home = root_.Path() / "home";
    fs::create_directories(places_.home);
}

FakeHome::~FakeHome() {
    std::error_code ignored;
    // A folder without permissions cannot be listed and emptied, so this has to come before the
    // tree is removed.
    for (const fs::path& folder : locked_) {
        fs::permissions(folder, fs::perms::owner_all, ignored);
    }
}

void FakeHome::Lock(std::string_view relative) {
    // Noted before the change, so the destructor also covers a folder whose change threw.
    locked_.push_back(Root() / relative);
    fs::permissions(locked_.back(), fs::perms::none);
}

void FakeHome::Game(std::string_view relative) const {
    File(std::string(relative) + "/bin/OV3Init.ini", "[OV3_INIT]\r\nLanguage=German\r\n");
}

void FakeHome::File(std::string_view relative, std::string_view text) const {
    std::string content(text);
    const std::string root = Root().string();
    // The search goes on behind the inserted path, so a root that itself held "$ROOT" would not be
    // expanded again.
    for (std::size_t at = content.find("$ROOT"); at != std::string::npos;
         at = content.find("$ROOT", at + root.size())) {
        content.replace(at, 5, root);
    }
    root_.Write(relative, content);
}

void FakeHome::Folder(std::string_view relative) const {
    fs::create_directories(Root() / relative);
}

void FakeHome::Link(std::string_view relative, std::string_view target) const {
    const fs::path link = Root() / relative;
    fs::create_directories(link.parent_path());
    fs::create_directory_symlink(target.starts_with('/') ? fs::path(target) : Root() / target,
                                 link);
}

void FakeHome::Prefix(std::string_view relative) const {
    Folder(std::string(relative) + "/drive_c/windows");
}

}  // namespace testing_support
