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

}  // namespace locate
