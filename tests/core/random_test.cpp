#include <gtest/gtest.h>

#include <vector>

#include "core/random.h"

namespace glomper {
namespace {

std::vector<int32_t> FirstDraws(Random& random, int count) {
    std::vector<int32_t> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(Rand(random));
    }
    return draws;
}

// Recorded sessions replay only if every build draws the same numbers: these are the values
// of the C standard's example generator.
TEST(Random, DrawsThePortableSequence) {
    const std::vector<int32_t> fromOne = {16838, 5758, 10113, 17515, 31051};
    Random unseeded;
    EXPECT_EQ(FirstDraws(unseeded, 5), fromOne) << "an unseeded generator starts as seed 1";
    Random reseeded;
    FirstDraws(reseeded, 3);
    Srand(reseeded, 1);
    EXPECT_EQ(FirstDraws(reseeded, 5), fromOne) << "a seed restarts the sequence";
    Srand(reseeded, 0xFFFFFFFFu);
    EXPECT_EQ(Rand(reseeded), 15929);
}

} // namespace
} // namespace glomper
