/*
 * Produces the program's random draws from one shared generator, created at first use. Rnd takes
 * queued test draws first and asks the engine only when the queue is empty; seeding touches the
 * engine alone.
 */
#include "win32/random.h"

#include <chrono>
#include <deque>
#include <random>

namespace win32 {
namespace {

struct Generator {
    std::mt19937 engine{5489u};
    std::deque<float> fed;
};

Generator& TheGenerator() {
    static Generator generator;
    return generator;
}

}  // namespace

float Rnd() {
    Generator& g = TheGenerator();
    // A queued draw is returned as given and does not advance the engine.
    if (!g.fed.empty()) {
        const float draw = g.fed.front();
        g.fed.pop_front();
        return draw;
    }
    // 24 random bits fill a float's mantissa exactly, so the largest draw is 1 - 2^-24.
    constexpr float kScale = 1.0f / 16777216.0f;
    return static_cast<float>(g.engine() >> 8) * kScale;
}

void Randomize() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    TheGenerator().engine.seed(static_cast<std::mt19937::result_type>(now ^ (now >> 32)));
}

// The engine's seed is 32 bits wide, so the upper half is folded into the lower: seeds 1 and 2^32
// + 2 give 1 and 3.
void SeedRandom(std::uint64_t seed) {
    TheGenerator().engine.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
}

void FeedDrawsForTest(std::vector<float> draws) {
    Generator& g = TheGenerator();
    // New draws go behind those still waiting.
    g.fed.insert(g.fed.end(), draws.begin(), draws.end());
}

}  // namespace win32
