#pragma once

#include <cstdint>

// The standard 32-bit Mersenne Twister (MT19937: 624 words of state, the reference 32-bit
// seeding and tempering), producing exactly the sequence of boost::random::mt19937 for the
// same seed. The difference is how the words are made: the whole state is twisted and
// tempered in one pass with vector instructions, and callers take the words in runs straight
// from the tempered buffer. The audio thread then pays for the generator per block instead of
// per draw, and nothing in the sequence changes.
class BulkMersenneTwister
{
public:
    static constexpr int stateWords = 624;

    // The longest run of words one call may take or look at.
    static constexpr int maxTake = 1024;

    // Twists the state in place and writes the 624 tempered words it then yields.
    using RefillFunction = void (*) (uint32_t* state, uint32_t* tempered) noexcept;

    BulkMersenneTwister (uint32_t seed, RefillFunction refillWith) noexcept;

    // The next `count` words of the sequence (1 to maxTake), contiguous; the generator moves
    // past them. The pointer stays valid until the next call.
    const uint32_t* take (int count) noexcept
    {
        const uint32_t* run = peek (count);
        skip (count);
        return run;
    }

    // The next `count` words (1 to maxTake) without moving past them, for a caller that learns
    // only while it works how many it uses; it then moves past those with skip. The pointer
    // stays valid until the next call of take or peek.
    const uint32_t* peek (int count) noexcept
    {
        if (endWord - nextWord < count)
            refill (count);

        return words + nextWord;
    }

    void skip (int count) noexcept { nextWord += count; }

    // Changes the instructions the refill uses (the sequence stays the same).
    void setRefillFunction (RefillFunction refillWith) noexcept { refillFunction = refillWith; }

private:
    // Room for the words not yet taken (fewer than maxTake when a refill is due) and the twists
    // that a run of up to maxTake words needs after them.
    static constexpr int bufferWords = maxTake + stateWords;

    void refill (int count) noexcept;

    alignas (64) uint32_t state[stateWords];
    alignas (64) uint32_t words[bufferWords];
    int nextWord = 0, endWord = 0;   // the tempered words not yet taken
    RefillFunction refillFunction;
};
