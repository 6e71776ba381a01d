/*
 * Words for origins all come from the kOrigins table: one row for a single origin, one column
 * joined for a list.
 */
#include "locate/origins.h"

#include "text/word_list.h"

namespace locate {
namespace {

const OriginNames& NamesOf(Origin origin) {
    // The enumerator's value is the row's index, so the table must keep the enum's order.
    return kOrigins[static_cast<std::size_t>(origin)];
}

// One member of each origin, in the table's order.
std::array<std::string_view, kOrigins.size()> Each(std::string_view OriginNames::*member) {
    std::array<std::string_view, kOrigins.size()> words;
    for (std::size_t i = 0; i < kOrigins.size(); ++i) {
        words[i] = kOrigins[i].*member;
    }
    return words;
}

}  // namespace

std::string_view OriginName(Origin origin) {
    return NamesOf(origin).name;
}

std::string_view OriginLabel(Origin origin, bool flatpak) {
    const OriginNames& names = NamesOf(origin);
    // An origin whose flatpakLabel is empty keeps its plain label even when flatpak is true.
    return flatpak && !names.flatpakLabel.empty() ? names.flatpakLabel : names.label;
}

std::string OriginNameList() {
    return text::WordList(Each(&OriginNames::name));
}

std::string SearchedPlaces() {
    return text::WordList(Each(&OriginNames::places), " and ");
}

}  // namespace locate
