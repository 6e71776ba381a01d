#pragma once

#include <cstdint>
#include <vector>

// The program's one random generator. A draw is a uniform 32-bit float in [0, 1), never 1.0.
namespace win32 {

float Rnd();

// Re-seeds the generator from the clock.
void Randomize();

// Re-seeds the generator with a fixed seed, so a run can be repeated.
void SeedRandom(std::uint64_t seed);

// Tests: the next draws come from this list, in order, before the generator is asked again.
// Re-seeding does not drop them.
void FeedDrawsForTest(std::vector<float> draws);

}  // namespace win32
