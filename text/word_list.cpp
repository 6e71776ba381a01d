/*
 * Joins words in one pass, with beforeLast replacing the comma ahead of the final word; no words
 * give an empty text.
 */
#include "text/word_list.h"

namespace text {

std::string WordList(std::span<const std::string_view> words, std::string_view beforeLast) {
    std::string list;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
            list += i + 1 == words.size() ? beforeLast : std::string_view(", ");
        }
        list += words[i];
    }
    return list;
}

}  // namespace text
