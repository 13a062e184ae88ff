/*
 * Produces broken variants of a good font, each damaged in one particular way, for tests of font
 * loading. A case receives its own copy of the bytes, then cuts it, patches it or replaces it
 * entirely, so the caller's font stays as it was. The patches rely on the sfnt layout: a 12-byte
 * header, then 16-byte directory records with a tag at +0 and the table's offset at +8, all
 * big-endian. Table checksums are not recomputed after a patch.
 */
#include "tests/lookandfeel/DamagedFonts.h"

#include "tests/lookandfeel/EmbeddedImages.h"

#include <cstdint>
#include <cstring>

namespace
{
    using Bytes = std::vector<unsigned char>;

    // Widening before the shift matters: a byte of 0x80 or more would otherwise be shifted into
    // the sign bit of an int. Bytes 00 01 00 00 give 65536.
    std::uint32_t u32 (const Bytes& b, size_t at) { return (std::uint32_t (b[at]) << 24) | (std::uint32_t (b[at + 1]) << 16) | (std::uint32_t (b[at + 2]) << 8) | b[at + 3]; }

    // Overwrites four existing bytes and never grows the buffer, so at + 3 must lie inside it.
    void put32 (Bytes& b, size_t at, std::uint32_t v)
    {
        b[at] = (unsigned char) (v >> 24); b[at + 1] = (unsigned char) (v >> 16);
        b[at + 2] = (unsigned char) (v >> 8); b[at + 3] = (unsigned char) v;
    }

    void put16 (Bytes& b, size_t at, std::uint16_t v)
    {
        b[at] = (unsigned char) (v >> 8); b[at + 1] = (unsigned char) v;
    }

    // Offset of a table's directory record, or 0 if the table is absent.
    size_t recordOf (const Bytes& b, const char* tag)
    {
        // The table count is the 16-bit value at byte 4. With 17 tables the records run from byte
        // 12 up to 12 + 16 * 17 = 284, and the buffer must hold them all.
        const size_t count = (size_t (b[4]) << 8) | b[5];
        for (size_t i = 0; i < count; ++i)
            if (std::memcmp (b.data() + 12 + 16 * i, tag, 4) == 0)
                return 12 + 16 * i;
        // Offset 0 is the file header, so it can't be a real record. The cases below use the
        // result directly, which requires the good font to contain the tables they name.
        return 0;
    }

    // Expects size to be no larger than the data, since resize would otherwise pad with zeros
    // instead of cutting.
    Bytes truncated (Bytes b, size_t size) { b.resize (size); return b; }
}

const std::vector<DamagedFont>& damagedFonts()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // Cases that damage a table's contents go through its record: for "cmap", the offset at +8
    // leads to the table, and zeroing the 16-bit count at +2 there leaves it with no encodings.
    static const std::vector<DamagedFont> cases {
        { "no data at all", [] (Bytes) { return Bytes(); } },
        { "a null pointer with a size", [] (Bytes b) { return b; }, true },
        { "the header alone", [] (Bytes b) { return truncated (b, 12); } },
        { "cut after the table directory", [] (Bytes b) { return truncated (b, 12 + 16 * (((size_t) b[4] << 8) | b[5])); } },
        { "cut to 4 KiB", [] (Bytes b) { return truncated (b, 4096); } },
        { "cut short by a few bytes", [] (Bytes b) { return truncated (b, b.size() - 600); } },
        { "a PNG image", [] (Bytes) { return Bytes (EmbeddedResources::logoPng, EmbeddedResources::logoPng + EmbeddedResources::logoPngSize); } },
        { "noise", [] (Bytes) {
              Bytes noise (5000);
              // A fixed seed gives the same noise on every run, so a failure can be repeated.
              std::uint32_t x = 12345;
              // Takes the top byte because the low bits of such a generator repeat after short
              // cycles. The first step gives x = 87628868, so the first byte is 5.
              for (auto& byte : noise) { x = x * 1664525u + 1013904223u; byte = (unsigned char) (x >> 24); }
              return noise; } },
        { "a font collection header", [] (Bytes b) { std::memcpy (b.data(), "ttcf", 4); return b; } },
        { "an unknown sfnt version", [] (Bytes b) { put32 (b, 0, 0x00020000); return b; } },
        { "no tables", [] (Bytes b) { put16 (b, 4, 0); return b; } },
        { "a directory longer than the file", [] (Bytes b) { put16 (b, 4, 0xFFFF); return b; } },
        { "a table far past the end", [] (Bytes b) { put32 (b, recordOf (b, "glyf") + 8, 0xFFFFFFF0u); return b; } },
        { "no character map", [] (Bytes b) { std::memcpy (b.data() + recordOf (b, "cmap"), "xmap", 4); return b; } },
        { "a character map without encodings", [] (Bytes b) { put16 (b, u32 (b, recordOf (b, "cmap") + 8) + 2, 0); return b; } },
        { "no glyph outlines", [] (Bytes b) { std::memcpy (b.data() + recordOf (b, "glyf"), "xlyf", 4); return b; } },
        { "a broken header table", [] (Bytes b) { put32 (b, u32 (b, recordOf (b, "head") + 8) + 12, 0); return b; } },
    };
    return cases;
}

std::vector<unsigned char> damagedCopy (const DamagedFont& damaged, const unsigned char* good, int size)
{
    // The range constructor makes the copy, so size must be the exact byte count of good.
    return damaged.damage (Bytes (good, good + size));
}

std::vector<unsigned char> withoutFamilyName (const unsigned char* good, int size)
{
    Bytes b (good, good + size);
    // Renaming the tag hides the table from a lookup by name while every length and offset stays
    // the same, leaving the rest of the font intact.
    std::memcpy (b.data() + recordOf (b, "name"), "xame", 4);
    return b;
}
