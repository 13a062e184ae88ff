#pragma once

#include "processor/JucePlugin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>

// A snapshot of everything the state holds, compared bit for bit (floats included, so that
// a restore that changes the last bit of a store entry is caught).
struct ProcessorFields
{
    bool bypass = false;
    int32_t ditherType = 0;
    int32_t noiseShaping = 0;
    int32_t bitDepth = 0;
    bool abState = false;
    float aBuf[4] {};
    float bBuf[4] {};

    static ProcessorFields of (const JucePlugin& p)
    {
        ProcessorFields f;
        f.bypass = p.bypass.load();
        f.ditherType = p.ditherType.load();
        f.noiseShaping = p.noiseShaping.load();
        f.bitDepth = p.bitDepth.load();
        f.abState = p.abState.load();

        for (int i = 0; i < 4; ++i)
        {
            f.aBuf[i] = p.aBuf[i].load();
            f.bBuf[i] = p.bBuf[i].load();
        }

        return f;
    }

    void applyTo (JucePlugin& p) const
    {
        p.bypass = bypass;
        p.ditherType = ditherType;
        p.noiseShaping = noiseShaping;
        p.bitDepth = bitDepth;
        p.abState = abState;

        for (int i = 0; i < 4; ++i)
        {
            p.aBuf[i] = aBuf[i];
            p.bBuf[i] = bBuf[i];
        }
    }

    static uint32_t bitsOf (float v)
    {
        uint32_t bits;
        std::memcpy (&bits, &v, sizeof (bits));
        return bits;
    }

    friend bool operator== (const ProcessorFields& a, const ProcessorFields& b)
    {
        if (a.bypass != b.bypass || a.ditherType != b.ditherType || a.noiseShaping != b.noiseShaping
            || a.bitDepth != b.bitDepth || a.abState != b.abState)
            return false;

        for (int i = 0; i < 4; ++i)
            if (bitsOf (a.aBuf[i]) != bitsOf (b.aBuf[i]) || bitsOf (a.bBuf[i]) != bitsOf (b.bBuf[i]))
                return false;

        return true;
    }

    friend bool operator!= (const ProcessorFields& a, const ProcessorFields& b) { return ! (a == b); }

    friend std::ostream& operator<< (std::ostream& os, const ProcessorFields& f)
    {
        os << "{bypass " << f.bypass << ", ditherType " << f.ditherType << ", noiseShaping "
           << f.noiseShaping << ", bitDepth " << f.bitDepth << ", abState " << f.abState << ", A";

        for (auto v : f.aBuf)
            os << ' ' << juce::String (v, 9) << " (0x" << std::hex << bitsOf (v) << std::dec << ')';

        os << ", B";

        for (auto v : f.bBuf)
            os << ' ' << juce::String (v, 9) << " (0x" << std::hex << bitsOf (v) << std::dec << ')';

        return os << '}';
    }
};

// Builds a chunk around any bytes, with the length field given or the bytes' own length,
// and with the zero byte after the text unless a test wants the block to end with the text.
inline juce::MemoryBlock chunkAround (const void* bytes, size_t size, int64_t lengthField = -1,
                                      bool zeroAfterText = true)
{
    const auto length = lengthField < 0 ? (uint32_t) size : (uint32_t) lengthField;

    juce::MemoryOutputStream out;
    out.writeInt ((int) 0x21324356);
    out.writeInt ((int) length);
    out.write (bytes, size);

    if (zeroAfterText)
        out.writeByte (0);

    return out.getMemoryBlock();
}

inline juce::MemoryBlock chunkAround (const juce::String& text, int64_t lengthField = -1)
{
    return chunkAround (text.toRawUTF8(), text.getNumBytesAsUTF8(), lengthField);
}

template <size_t N>
inline juce::MemoryBlock chunkAroundBytes (const char (&bytes)[N])
{
    return chunkAround (bytes, N - 1);   // without the literal's own terminating zero
}
