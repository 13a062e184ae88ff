#include "processor/BulkMersenneTwister.h"

#include <cstring>

BulkMersenneTwister::BulkMersenneTwister (uint32_t seed, RefillFunction refillWith) noexcept
    : refillFunction (refillWith)
{
    state[0] = seed;

    for (uint32_t i = 1; i < static_cast<uint32_t> (stateWords); ++i)
        state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + i;

    std::memset (words, 0, sizeof (words));
}

void BulkMersenneTwister::refill (int count) noexcept
{
    // Words not yet taken move to the front only when the twists would run past the end.
    if (nextWord + count + stateWords > bufferWords)
    {
        std::memmove (words, words + nextWord, static_cast<size_t> (endWord - nextWord) * sizeof (uint32_t));
        endWord -= nextWord;
        nextWord = 0;
    }

    while (endWord - nextWord < count)
    {
        refillFunction (state, words + endWord);
        endWord += stateWords;
    }
}
