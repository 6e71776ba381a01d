#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "locate/search_limits.h"

// What the game search made of each place it looked at, kept only when asked for, so that a
// user told "not found" can see where the search looked and why it went past each place.
namespace locate {

// How a launcher file's parse ended.
enum class ParseOutcome {
    Read,
    Malformed,  // not the format, or not the shape the launcher writes
    OverBound,  // past a parse bound of search_limits.h (or the VDF reader's)
};

enum class Finding {
    Game,         // a game folder, listed
    NoGame,       // looked into, and no game folder there
    Missing,      // nothing there, or not what the place should be (a file for a folder, say)
    Unreadable,   // there, but it cannot be read (no permission, a symbolic-link loop)
    Malformed,    // a launcher file that does not parse, or names nothing
    OverSizeCap,  // a launcher file over kLauncherFileCap, or a path of kMaxPathLength bytes
    OverBound,    // past one of the search's bounds: its time, a parse budget, a count
    SeenBefore,   // reached before another way (a symbolic link, another launcher)
};

// "found", "no game", "missing", "unreadable", "malformed", "over the size cap", "over the
// search's bound", "seen before".
std::string_view FindingName(Finding finding);

struct SearchNote {
    std::filesystem::path place;
    Finding finding;
    std::string detail;  // what more there is to say, in a few words; may be empty

    bool operator==(const SearchNote&) const = default;
};

// Why a folder gave nothing: not there, not a folder, or not to be looked at, as each platform's
// file system says; or, when it is a folder to look at, no game, with readable as the detail.
std::pair<Finding, std::string> WhyEmpty(const std::filesystem::path& folder,
                                         std::string_view readable);

// Whether the search keeps its notes. Without them it makes no look it would not make anyway.
enum class Notes { Skip, Keep };

// The notes one search takes, and the end of its time. Notes cost nothing unless kept: every look
// a search makes only for one sits behind Keeps().
class SearchNotebook {
public:
    SearchNotebook(std::chrono::milliseconds timeBudget, Notes notes)
        : deadline_(timeBudget), keep_(notes == Notes::Keep) {}

    bool Keeps() const { return keep_; }
    void Note(const std::filesystem::path& place, Finding finding, std::string_view detail = {});
    // A folder that gave nothing, with why (WhyEmpty).
    void NoteEmpty(const std::filesystem::path& folder, std::string_view readable);
    // A place whose folders or files were taken up to a bound: the rest were never looked at.
    void NoteCount(const std::filesystem::path& folder, std::size_t taken, std::size_t bound,
                   std::string_view what);
    // Whether the search's time is spent. The first place it stops at is noted, with what the
    // search no longer looks into from there on.
    bool OutOfTime(const std::filesystem::path& place, std::string_view notLookedInto);
    // Whether the search's time was noted as spent.
    bool TimeNoted() const { return timeNoted_; }
    std::vector<SearchNote> Take() { return std::move(notes_); }

private:
    const Deadline deadline_;
    const bool keep_;
    bool timeNoted_ = false;
    std::vector<SearchNote> notes_;
};

}  // namespace locate
