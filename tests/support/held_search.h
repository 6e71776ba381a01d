#pragma once

#include <QFuture>
#include <future>
#include <string>

#include "locate/game_search_linux.h"
#include "settings/game_folder_linux.h"
#include "tests/support/wait_bound.h"

namespace settings_testing {

// The game search held back until the test lets it answer (or the suite's wait bound passes);
// then the real search of places. Lets it answer, and waits for the answer, when it goes.
class HeldSearch {
public:
    explicit HeldSearch(locate::SearchPlaces places) : places_(std::move(places)) {}
    ~HeldSearch() {
        Answer();
        AnswerGiven();
    }
    HeldSearch(const HeldSearch&) = delete;
    HeldSearch& operator=(const HeldSearch&) = delete;

    // Prepares the window's game folders with this search.
    void Prepare() {
        answerGiven_ = settings::PrepareGameFolders(
            [places = places_, answer = answer_.get_future().share()](const locate::SearchPlaces&) {
                answer.wait_for(testing_support::WaitBound());
                return locate::FindGames(places);
            });
    }

    void Answer() {
        if (!answered_) {
            answered_ = true;
            answer_.set_value();
        }
    }

    // Returns once the search's answer is given: a watcher of it has its event posted by then.
    void AnswerGiven() { answerGiven_.waitForFinished(); }

private:
    locate::SearchPlaces places_;
    QFuture<settings::GameFolders> answerGiven_;
    std::promise<void> answer_;
    bool answered_ = false;
};

}  // namespace settings_testing
