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

    // The longest run of words one call may take.
    static constexpr int maxTake = 256;

    // Twists the state in place and writes the 624 tempered words it then yields.
    using RefillFunction = void (*) (uint32_t* state, uint32_t* tempered) noexcept;

    BulkMersenneTwister (uint32_t seed, RefillFunction refill) noexcept;

    // The next `count` words of the sequence (1 to maxTake), contiguous; the generator moves
    // past them. The pointer stays valid until the next call.
    const uint32_t* take (int count) noexcept
    {
        if (bufferEnd - nextWord < count)
            refillKeepingLeftovers();

        const uint32_t* run = words + nextWord;
        nextWord += count;
        return run;
    }

    // Changes the instructions the refill uses (the sequence stays the same).
    void setRefillFunction (RefillFunction refill) noexcept { refillFunction = refill; }

private:
    static constexpr int bufferEnd = maxTake + stateWords;

    void refillKeepingLeftovers() noexcept;

    alignas (64) uint32_t state[stateWords];
    // Tempered words live in [maxTake, bufferEnd); words not yet taken are moved in front of
    // that range before a refill, so every run is contiguous.
    alignas (64) uint32_t words[bufferEnd];
    int nextWord = bufferEnd;
    RefillFunction refillFunction;
};
