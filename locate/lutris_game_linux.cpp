#include "locate/lutris_game_linux.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <vector>

#include "locate/search_limits.h"

namespace locate {
namespace {

// Thrown out of the parser once the text has cost what one file may.
struct OverBudget {};

// Follows the parser's events with one level per open map or sequence, and keeps the text of
// the keys prefix and exe of the map at the top-level key game. Nothing else is kept.
class GameKeys : public YAML::EventHandler {
public:
    const LutrisGame& Game() const { return game_; }

    void OnDocumentStart(const YAML::Mark&) override { Count(); }
    void OnDocumentEnd() override { Count(); }
    void OnNull(const YAML::Mark&, YAML::anchor_t) override { Value(std::nullopt); }
    void OnAlias(const YAML::Mark&, YAML::anchor_t) override { Value(std::nullopt); }
    void OnScalar(const YAML::Mark&, const std::string&, YAML::anchor_t,
                  const std::string& value) override {
        if (value.size() > kMaxParsedText) {
            throw OverBudget{};
        }
        Value(value);
    }
    void OnSequenceStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                         YAML::EmitterStyle::value) override {
        Open(false);
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                    YAML::EmitterStyle::value) override {
        Open(true);
    }
    void OnMapEnd() override { Close(); }

private:
    struct Level {
        bool map;
        bool game;  // the map at the top-level key game
        bool atKey = true;
        std::optional<std::string> key;  // the key whose value comes next; unset when not text
    };

    void Count() {
        if (++events_ > kMaxParsedValues) {
            throw OverBudget{};
        }
    }

    void Open(bool map) {
        Count();
        if (levels_.size() >= kMaxParsedDepth) {
            throw OverBudget{};
        }
        const bool game =
            map && levels_.size() == 1 && AtValueOf(levels_.front(), "game") && !decided_.game;
        levels_.push_back({map, game, true, std::nullopt});
    }

    void Close() {
        Count();
        levels_.pop_back();
        Value(std::nullopt, false);  // a whole map or sequence, as a key or a value
    }

    static bool AtValueOf(const Level& level, std::string_view key) {
        return level.map && !level.atKey && level.key == key;
    }

    // A scalar, null or alias (count), or a map or sequence that just closed: a key or a value
    // of the map it is in; a key's first value decides.
    void Value(const std::optional<std::string>& text, bool count = true) {
        if (count) {
            Count();
        }
        if (levels_.empty() || !levels_.back().map) {
            return;
        }
        Level& level = levels_.back();
        if (level.atKey) {
            level.key = text;
            level.atKey = false;
            return;
        }
        level.atKey = true;
        const auto decide = [&](bool& decided, std::optional<std::string>& field) {
            if (!decided) {
                decided = true;
                field = text && !text->empty() ? text : std::nullopt;
            }
        };
        if (levels_.size() == 1 && level.key == "game") {
            decided_.game = true;
        } else if (level.game && level.key == "prefix") {
            decide(decided_.prefix, game_.prefix);
        } else if (level.game && level.key == "exe") {
            decide(decided_.exe, game_.exe);
        }
    }

    std::vector<Level> levels_;
    std::size_t events_ = 0;
    struct {
        bool game = false, prefix = false, exe = false;
    } decided_;
    LutrisGame game_;
};

}  // namespace

LutrisGame ReadLutrisGame(std::istream& yaml) {
    GameKeys keys;
    try {
        YAML::Parser(yaml).HandleNextDocument(keys);
    } catch (const YAML::Exception&) {
        return {std::nullopt, std::nullopt, ParseOutcome::Malformed};  // not YAML
    } catch (const OverBudget&) {
        return {std::nullopt, std::nullopt, ParseOutcome::OverBound};
    }
    return keys.Game();
}

}  // namespace locate
