/*
 * Walks a PNG's chunks from the signature onwards and records where each lies, then takes the
 * image's properties from a leading IHDR chunk. Nothing is decompressed and no checksum is
 * verified. The chunks point into the caller's buffer, which must outlive the layout.
 */
#include "tests/lookandfeel/PngChunks.h"

#include <algorithm>

namespace
{
    std::uint32_t bigEndian32 (const unsigned char* p)
    {
        return (std::uint32_t (p[0]) << 24) | (std::uint32_t (p[1]) << 16) | (std::uint32_t (p[2]) << 8) | std::uint32_t (p[3]);
    }
}

PngLayout readPngLayout (const unsigned char* data, std::size_t size)
{
    static const unsigned char signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };

    PngLayout layout;
    layout.hasSignature = size >= sizeof (signature) && std::equal (signature, signature + sizeof (signature), data);

    if (! layout.hasSignature)
        return layout;

    std::size_t offset = sizeof (signature);

    // A chunk takes 12 bytes besides its data: length, type and checksum, four each. The offset
    // never passes size, so the subtraction cannot wrap.
    while (size - offset >= 12)
    {
        PngChunk chunk;
        chunk.offset = offset;
        chunk.length = bigEndian32 (data + offset);
        chunk.type.assign (reinterpret_cast<const char*> (data + offset + 4), 4);
        chunk.data = data + offset + 8;

        // With 20 bytes left a chunk may claim at most 8 of data. A longer claim ends the walk
        // before the chunk is stored, leaving offset short of size.
        if (chunk.length > size - offset - 12)
            break;

        layout.chunks.push_back (chunk);
        offset += 12 + chunk.length;

        if (chunk.type == "IEND")
            break;
    }

    layout.chunksFitExactly = offset == size && ! layout.chunks.empty() && layout.chunks.back().type == "IEND";

    if (! layout.chunks.empty() && layout.chunks.front().type == "IHDR" && layout.chunks.front().length == 13)
    {
        const auto* header = layout.chunks.front().data;
        layout.hasHeader = true;
        layout.width = bigEndian32 (header);
        layout.height = bigEndian32 (header + 4);
        layout.bitDepth = header[8];
        layout.colourType = header[9];
        layout.interlace = header[12];
    }

    return layout;
}
