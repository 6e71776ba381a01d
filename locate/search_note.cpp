/*
 * Records what the search made of each place and tells it when its time is spent. Notes are
 * appended in the order of the calls, and only while the notebook keeps them. OutOfTime asks the
 * deadline first, so its answer does not depend on whether notes are kept.
 */
#include "locate/search_note.h"

namespace locate {

std::string_view FindingName(Finding finding) {
    switch (finding) {
        case Finding::Game:
            return "found";
        case Finding::NoGame:
            return "no game";
        case Finding::Missing:
            return "missing";
        case Finding::Unreadable:
            return "unreadable";
        case Finding::Malformed:
            return "malformed";
        case Finding::OverSizeCap:
            return "over the size cap";
        case Finding::OverBound:
            return "over the search's bound";
        case Finding::SeenBefore:
            return "seen before";
    }
    return "unknown";
}

void SearchNotebook::Note(const std::filesystem::path& place, Finding finding,
                          std::string_view detail) {
    if (keep_) {
        notes_.push_back({place, finding, std::string(detail)});
    }
}

void SearchNotebook::NoteEmpty(const std::filesystem::path& folder, std::string_view readable) {
    if (keep_) {
        const auto [finding, detail] = WhyEmpty(folder, readable);
        Note(folder, finding, detail);
    }
}

void SearchNotebook::NoteCount(const std::filesystem::path& folder, std::size_t taken,
                               std::size_t bound, std::string_view what) {
    // A count that just reaches the bound is noted too, even if nothing was left over: taken alone
    // cannot tell the two apart.
    if (keep_ && taken == bound) {
        Note(folder, Finding::OverBound,
             "at most " + std::to_string(bound) + " " + std::string(what) +
                 " taken, any more passed over");
    }
}

bool SearchNotebook::OutOfTime(const std::filesystem::path& place, std::string_view notLookedInto) {
    if (!deadline_.Passed()) {
        return false;
    }
    if (!timeNoted_) {
        // Set even when notes are skipped, so TimeNoted answers the same either way; later stops
        // add no second note.
        timeNoted_ = true;
        Note(place, Finding::OverBound,
             "the search's time is spent: no " + std::string(notLookedInto) +
                 " looked into from here on");
    }
    return true;
}

}  // namespace locate
