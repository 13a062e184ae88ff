/*
 * Decides whether a block of bytes is a single sfnt font complete enough to be opened. The checks
 * run from the outside in: the file header, the table directory, the presence of the required
 * tables, and then a few fields inside two of them. The order matters because the big-endian reads
 * do no checking themselves and rely on an earlier test having covered their range. Nothing is
 * copied from the font except table positions, and no state outlives the call.
 */
#include "resources/FontDataCheck.h"

#include <cstdint>

namespace
{
    // Packs four characters in file order, so 'h' 'e' 'a' 'd' becomes 0x68656164 and compares
    // directly with a value from u32. Being constexpr, it can serve as a case label.
    constexpr std::uint32_t tag (char a, char b, char c, char d) noexcept
    {
        return (std::uint32_t (std::uint8_t (a)) << 24) | (std::uint32_t (std::uint8_t (b)) << 16)
             | (std::uint32_t (std::uint8_t (c)) << 8) | std::uint32_t (std::uint8_t (d));
    }

    constexpr std::size_t headerSize = 12;
    constexpr std::size_t tableRecordSize = 16;

    // A bounds-checked big-endian view of the font's bytes.
    struct Bytes
    {
        const std::uint8_t* data;
        std::size_t size;

        // Subtracts instead of adding offset and length, because that sum could wrap where size_t
        // has 32 bits. With size 100, offset 90 and length 20, the test is 20 <= 10 and fails.
        bool has (std::size_t offset, std::size_t length) const noexcept
        {
            return offset <= size && length <= size - offset;
        }

        // Neither u16 nor u32 checks its range; the caller must have established it with has or
        // through a table's length.
        std::uint16_t u16 (std::size_t offset) const noexcept
        {
            return std::uint16_t ((data[offset] << 8) | data[offset + 1]);
        }

        std::uint32_t u32 (std::size_t offset) const noexcept
        {
            return (std::uint32_t (data[offset]) << 24) | (std::uint32_t (data[offset + 1]) << 16)
                 | (std::uint32_t (data[offset + 2]) << 8) | std::uint32_t (data[offset + 3]);
        }
    };

    // The present flag separates a table that is missing from one that is listed with offset and
    // length zero.
    struct Table
    {
        std::size_t offset = 0, length = 0;
        bool present = false;
    };

    // A font collection starts with the tag 'ttcf' and is therefore refused.
    bool isSingleFontVersion (std::uint32_t version) noexcept
    {
        return version == 0x00010000u || version == tag ('t', 'r', 'u', 'e') || version == tag ('O', 'T', 'T', 'O');
    }
}

namespace FontDataCheck
{
    bool isUsableFontData (const void* data, std::size_t size) noexcept
    {
        if (data == nullptr)
            return false;

        const Bytes bytes { static_cast<const std::uint8_t*> (data), size };

        // The size test must come first: the short circuit keeps u32 from reading data shorter
        // than a header.
        if (! bytes.has (0, headerSize) || ! isSingleFontVersion (bytes.u32 (0)))
            return false;

        const std::size_t numTables = bytes.u16 (4);

        // The count comes from 16 bits, so the product is at most 65535 * 16 = 1048560 and cannot
        // overflow.
        if (numTables == 0 || ! bytes.has (headerSize, numTables * tableRecordSize))
            return false;

        Table cmap, head, hhea, hmtx, maxp, glyf, loca, cff, cff2;

        for (std::size_t i = 0; i < numTables; ++i)
        {
            const auto record = headerSize + i * tableRecordSize;
            const Table table { bytes.u32 (record + 8), bytes.u32 (record + 12), true };

            // Applies to tables the switch ignores as well, so one bad record refuses the whole
            // font. Later reads relative to a table's offset depend on it.
            if (! bytes.has (table.offset, table.length))
                return false;

            // If a tag occurs twice, the later record replaces the earlier one.
            switch (bytes.u32 (record))
            {
                case tag ('c', 'm', 'a', 'p'): cmap = table; break;
                case tag ('h', 'e', 'a', 'd'): head = table; break;
                case tag ('h', 'h', 'e', 'a'): hhea = table; break;
                case tag ('h', 'm', 't', 'x'): hmtx = table; break;
                case tag ('m', 'a', 'x', 'p'): maxp = table; break;
                case tag ('g', 'l', 'y', 'f'): glyf = table; break;
                case tag ('l', 'o', 'c', 'a'): loca = table; break;
                case tag ('C', 'F', 'F', ' '): cff = table; break;
                case tag ('C', 'F', 'F', '2'): cff2 = table; break;
                default: break;
            }
        }

        // TrueType outlines need both tables, as loca holds the positions of the glyphs in glyf;
        // either CFF table is enough alone.
        const bool hasOutlines = (glyf.present && loca.present) || cff.present || cff2.present;

        if (! (cmap.present && head.present && hhea.present && hmtx.present && maxp.present && hasOutlines))
            return false;

        // The header table carries a fixed magic number; a font without it is refused.
        constexpr std::size_t headMagicOffset = 12;
        constexpr std::size_t headMinimumLength = 54;

        // The length test also covers the four bytes read at offset 12, which end at 16, well
        // within 54.
        if (head.length < headMinimumLength || bytes.u32 (head.offset + headMagicOffset) != 0x5F0F3CF5u)
            return false;

        // A character map with no encoding record leaves the reader without any charmap,
        // which it then indexes anyway.
        constexpr std::size_t cmapHeaderSize = 4;
        constexpr std::size_t encodingRecordSize = 8;

        if (cmap.length < cmapHeaderSize)
            return false;

        const std::size_t numEncodings = bytes.u16 (cmap.offset + 2);

        // The subtraction cannot wrap because shorter tables have already returned. Two encodings
        // need 16 bytes after the header, so a cmap of 20 bytes passes and one of 19 does not.
        return numEncodings > 0 && cmap.length - cmapHeaderSize >= numEncodings * encodingRecordSize;
    }
}
