/*
 * Turns an install into one line of menu text by joining its origin, the language read from its
 * settings file and its shortened path. Text is made valid UTF-8 before it is measured or cut, and
 * lengths are counted in code points. Paths are shortened by whole folders: split, trimmed from
 * the front, then joined again.
 */
#include "settings/install_label.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "locate/origins.h"
#include "settings/language_file.h"
#include "text/path_text.h"
#include "text/utf8_text.h"

namespace settings {
namespace {

constexpr std::string_view kEllipsis = "\u2026";
constexpr std::string_view kDash = " \u2014 ";
constexpr std::string_view kDriveC = "drive_c";

// A language a menu item gives whole; a longer value (a key may hold anything) is cut.
constexpr std::size_t kMaxLanguageLength = 24;

std::size_t Length(std::string_view text) {
    return text::CodePointCount(text);
}

// The folders of a path's text, the empty name before a leading separator included.
std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> parts;
    // The last part runs to the end of the text, and an empty text gives one empty part, so the
    // result is never empty.
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find(kPathSeparator, at);
        parts.emplace_back(text.substr(at, end - at));
        if (end == std::string_view::npos) {
            return parts;
        }
        at = end + 1;
    }
}

std::string Join(std::span<const std::string> parts) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            text += kPathSeparator;
        }
        text += parts[i];
    }
    return text;
}

// The last folders of parts that fit in maxLength with "…/" before them (at least the last).
std::string KeepEnd(std::span<const std::string> parts, std::size_t maxLength) {
    // parts must not be empty. With "~", "a", "bcd" and a limit of 6, "a/bcd" would need 7 with
    // its "…/", so "…/bcd" is returned.
    std::string kept = parts.back();
    for (std::size_t i = parts.size() - 1; i-- > 0;) {
        std::string longer = parts[i] + kPathSeparator + kept;
        if (Length(kEllipsis) + 1 + Length(longer) > maxLength) {
            return std::string(kEllipsis) + kPathSeparator + kept;
        }
        kept = std::move(longer);
    }
    return kept;
}

}  // namespace

std::string OriginLabel(const locate::GameInstall& install) {
    return std::string(locate::OriginLabel(install.origin, install.flatpak));
}

std::string DisplayPath(const std::filesystem::path& folder) {
    return text::ValidUtf8(text::PathText(folder));
}

std::string ShortPath(const std::filesystem::path& folder, const std::filesystem::path& home,
                      std::size_t maxLength) {
    std::string text = DisplayPath(folder);
    const std::string homeText = DisplayPath(home);
    // The separator after the home folder keeps /home/ann from matching inside /home/anna.
    if (!homeText.empty() && homeText != std::string(1, kPathSeparator) &&
        text.starts_with(homeText + kPathSeparator)) {
        text = "~" + text.substr(homeText.size());
    }
    if (Length(text) <= maxLength) {
        return text;
    }
    const std::vector<std::string> parts = Split(text);
    const auto driveC = static_cast<std::size_t>(std::ranges::find(parts, kDriveC) - parts.begin());
    // find gives parts.size() when there is no drive_c; when it comes last, no folders lie between
    // it and the end to leave out.
    if (driveC == 0 || driveC >= parts.size() - 1) {
        return KeepEnd(parts, maxLength);
    }
    const std::string inside =
        kPathSeparator + std::string(kEllipsis) + kPathSeparator + parts.back();
    const std::span<const std::string> prefix = std::span(parts).first(driveC);
    const std::string wholePrefix = Join(prefix);
    if (Length(wholePrefix) + Length(inside) <= maxLength) {
        return wholePrefix + inside;
    }
    // For a last folder of 9 characters inside takes 12, leaving 28 of 40 to the prefix. The min
    // keeps the unsigned subtraction from wrapping; KeepEnd still keeps one folder then, so the
    // result can exceed maxLength.
    return KeepEnd(prefix, maxLength - std::min(Length(inside), maxLength)) + inside;
}

std::string HeldLanguage(const std::string& binFolder) {
    const std::optional<std::string> value = ReadLanguage(binFolder);
    if (!value || value->empty()) {
        return "no language";
    }
    const std::string text = text::ValidUtf8(*value);
    if (Length(text) <= kMaxLanguageLength) {
        return text;
    }
    // 23 code points and the "…" make 24 again.
    return std::string(text::FirstCodePoints(text, kMaxLanguageLength - 1)) +
           std::string(kEllipsis);
}

// The settings file is read on each call, and the length limit applies to the path alone.
std::string InstallLabel(const locate::GameInstall& install, const std::filesystem::path& home) {
    return OriginLabel(install) + std::string(kDash) +
           HeldLanguage(BinFolderOf(install.gameFolder)) + std::string(kDash) +
           ShortPath(install.gameFolder, home);
}

}  // namespace settings
