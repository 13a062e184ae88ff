#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The chunk layout of a PNG file, read without decoding it, so that tests can see what the
// file itself says (the decoder forgives a lot).
struct PngChunk
{
    std::string type;
    std::size_t offset = 0;      // of the chunk's length field
    std::uint32_t length = 0;    // of its data
    const unsigned char* data = nullptr;
};

struct PngLayout
{
    bool hasSignature = false;
    bool chunksFitExactly = false;   // the chunks end exactly where the data ends
    std::vector<PngChunk> chunks;

    // From the IHDR chunk, if it comes first and has its proper length.
    bool hasHeader = false;
    std::uint32_t width = 0, height = 0;
    int bitDepth = 0, colourType = 0, interlace = 0;
};

PngLayout readPngLayout (const unsigned char* data, std::size_t size);
