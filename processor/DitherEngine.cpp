/*
 * Processes stretches without noise shaping and resets the engine's error memory. The dither type,
 * fixed for a stretch, selects a template instance once, which then splits the samples between a
 * vector kernel and a scalar loop. Both parts draw from the same random source, bulk first, so the
 * words are used in sample order.
 */
#include "processor/DitherEngine.h"

using DitherGrid::DitherKind;

// Only the address of the path is kept, so it must outlive the engine.
DitherEngine::DitherEngine (uint32_t seed, const VectorPath& path) noexcept
    : random (seed, path.refill), vectorPath (&path)
{
}

void DitherEngine::useVectorPath (const VectorPath& path) noexcept
{
    vectorPath = &path;
    // Words already tempered in the buffer stay valid, because the sequence does not depend on the
    // refill function.
    random.setRefillFunction (path.refill);
}

void DitherEngine::clearState() noexcept
{
    state.error[0] = 0;
    state.error[1] = 0;

    for (auto& entry : state.history)
        entry[0] = entry[1] = 0.0;
}

void DitherEngine::processUnshapedStretch (float* left, float* right, int numSamples, DitherGrid::Block block,
                                           SampleControls controls) noexcept
{
    switch (DitherGrid::ditherKindOf (controls.ditherType))
    {
        case DitherKind::off:          processUnshaped<DitherKind::off> (left, right, numSamples, block); break;
        case DitherKind::tpdf:         processUnshaped<DitherKind::tpdf> (left, right, numSamples, block); break;
        case DitherKind::highPassTpdf: processUnshaped<DitherKind::highPassTpdf> (left, right, numSamples, block); break;
    }
}

// Without shaping, samples depend on each other only through the HP TPDF draws: whole groups
// go through the vector kernels, the rest of the stretch sample by sample.
template <DitherKind kind>
void DitherEngine::processUnshaped (float* left, float* right, int numSamples, DitherGrid::Block block) noexcept
{
    // With a group size of 8, for example, 100 samples split into 96 in bulk and 4 after them.
    const int inBulk = numSamples - numSamples % vectorPath->groupSize;

    if (inBulk > 0)
        processUnshapedInBulk<kind> (left, right, inBulk, block);

    if (inBulk < numSamples)
    {
        constexpr int draws = DitherGrid::drawsPerSample (kind);
        const int rest = numSamples - inBulk;
        // Four remaining TPDF samples take 16 words; with dither off nothing is taken, since take
        // needs a count of at least 1. The stretch already shares one set of parameters, so the
        // loop never stops early.
        runSampleBySample<kind, 0> (left + inBulk, right + inBulk, rest, block, nullptr,
                                    draws > 0 ? random.take (draws * rest) : nullptr, [] (int) { return true; });
    }
}

template <DitherKind kind>
void DitherEngine::processUnshapedInBulk (float* left, float* right, int numSamples, DitherGrid::Block block) noexcept
{
    constexpr int draws = DitherGrid::drawsPerSample (kind);

    UnshapedRun run { left, right, numSamples, draws > 0 ? random.take (draws * numSamples) : nullptr,
                      block.mask, block.offset, { state.prevRandom[0], state.prevRandom[1] }, { 0, 0 } };

    switch (kind)
    {
        case DitherKind::off:          vectorPath->unshapedOff (run); break;
        case DitherKind::tpdf:         vectorPath->unshapedTpdf (run); break;
        case DitherKind::highPassTpdf: vectorPath->unshapedHighPassTpdf (run); break;
    }

    // The kernel worked on the copies in run; storing them back lets the next HP TPDF sample
    // continue from the last draws.
    state.error[0] = run.error[0];
    state.error[1] = run.error[1];
    state.prevRandom[0] = run.prevRandom[0];
    state.prevRandom[1] = run.prevRandom[1];
}
