/*
 * Turns the installs found and the current bin folder into a fresh list of menu items, with no
 * menu toolkit involved. Items first finds out whether the current folder is among the installs,
 * then has Add append each entry, numbered by its place in the list. The list keeps no link to its
 * input, so a change of folder or language needs a new call.
 */
#include "app/install_menu_items.h"

#include <system_error>

#include "settings/install_label.h"
#include "settings/language_file.h"
#include "text/path_text.h"

namespace install_menu_items {
namespace {

// Whether an install's bin folder is the game folder text: the same path, or two names of one
// folder (a link, a remembered path written otherwise, another case on Windows).
bool SameBinFolder(const std::filesystem::path& gameFolder, const std::string& currentBin) {
    const std::optional<std::filesystem::path> current = text::PathFromUtf8(currentBin);
    if (!current) {
        return false;
    }
    // The comparison as text needs no folder on disk; the one below finds links, and counts a
    // failed lookup as no match.
    const std::filesystem::path bin = gameFolder / locate::kBinFolderName;
    if (bin.lexically_normal() == current->lexically_normal()) {
        return true;
    }
    std::error_code error;
    return std::filesystem::equivalent(bin, *current, error) && !error;
}

// Up to nine installs get a digit the keyboard picks them by.
std::string WithAccelerator(std::size_t index, const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        // Only the '&' of the text is doubled, not the one that marks the digit: "A & B" at index
        // 0 becomes "&1 A && B", at index 9 just "A && B".
        escaped += c == '&' ? std::string("&&") : std::string(1, c);
    }
    return index < 9 ? "&" + std::to_string(index + 1) + " " + escaped : escaped;
}

void Add(std::vector<Item>& items, const std::string& text, const std::filesystem::path& gameFolder,
         bool current) {
    // The size is read before the item is appended, so it is the new item's index.
    items.push_back({WithAccelerator(items.size(), text), settings::DisplayPath(gameFolder),
                     settings::BinFolderOf(gameFolder), current});
}

}  // namespace

std::vector<Item> Items(std::span<const locate::GameInstall> installs,
                        const std::string& currentBin, const std::filesystem::path& home) {
    std::vector<Item> items;
    bool listed = false;
    for (const locate::GameInstall& install : installs) {
        listed = listed || SameBinFolder(install.gameFolder, currentBin);
    }
    const std::optional<std::filesystem::path> current = text::PathFromUtf8(currentBin);
    // This entry goes in ahead of the loop below and so gets the digit 1, moving the first install
    // to 2.
    if (!listed && current && settings::HoldsSettingsFile(currentBin)) {
        const std::filesystem::path gameFolder = current->parent_path();
        Add(items,
            "This folder \u2014 " + settings::HeldLanguage(currentBin) + " \u2014 " +
                settings::ShortPath(gameFolder, home),
            gameFolder, true);
    }
    for (const locate::GameInstall& install : installs) {
        Add(items, settings::InstallLabel(install, home), install.gameFolder,
            SameBinFolder(install.gameFolder, currentBin));
    }
    return items;
}

}  // namespace install_menu_items
