#include "processor/BulkMersenneTwister.h"

#include <cstring>

BulkMersenneTwister::BulkMersenneTwister (uint32_t seed, RefillFunction refill) noexcept
    : refillFunction (refill)
{
    state[0] = seed;

    for (uint32_t i = 1; i < static_cast<uint32_t> (stateWords); ++i)
        state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + i;

    std::memset (words, 0, sizeof (words));
}

void BulkMersenneTwister::refillKeepingLeftovers() noexcept
{
    const int leftover = bufferEnd - nextWord;
    std::memmove (words + maxTake - leftover, words + nextWord, static_cast<size_t> (leftover) * sizeof (uint32_t));

    refillFunction (state, words + maxTake);
    nextWord = maxTake - leftover;
}
