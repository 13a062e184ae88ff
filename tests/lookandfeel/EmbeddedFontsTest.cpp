/*
 * Checks each font of the embeddedFonts table three ways: its bytes against the fetched file, its
 * TrueType structure, and the face the platform makes of it. The last two read the font's own
 * table directory through tableDirectory, with u16 and u32 fetching the numbers, so those values
 * come straight from the embedded bytes. The suite runs once per table row, and the row's style
 * names its tests.
 */
#include "tests/lookandfeel/EmbeddedFonts.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace
{
    class EmbeddedFontFile : public ::testing::TestWithParam<EmbeddedFont> {};

    // Test names may not hold spaces, so "Bold Italic" becomes BoldItalic. The styles must stay
    // distinct without their spaces, as duplicate names are refused.
    std::string nameOf (const ::testing::TestParamInfo<EmbeddedFont>& info)
    {
        return juce::String (info.param.style).removeCharacters (" ").toStdString();
    }

    // Font files store numbers high byte first: 00 01 00 00 reads as 0x00010000 on a machine of
    // either byte order.
    std::uint32_t u32 (const unsigned char* p) { return (std::uint32_t (p[0]) << 24) | (std::uint32_t (p[1]) << 16) | (std::uint32_t (p[2]) << 8) | p[3]; }
    std::uint16_t u16 (const unsigned char* p) { return std::uint16_t ((p[0] << 8) | p[1]); }

    struct TableRecord
    {
        std::string tag;
        std::uint32_t offset, length;
    };

    // The table count sits at byte 4 and the records start at byte 12, 16 bytes apart, so record 2
    // starts at byte 44. Within a record the tag comes first, the offset at byte 8 and the length
    // at byte 12.
    std::vector<TableRecord> tableDirectory (const EmbeddedFont& font)
    {
        std::vector<TableRecord> tables;
        const auto count = u16 (font.data + 4);

        for (int i = 0; i < count; ++i)
        {
            const auto* record = font.data + 12 + 16 * i;
            tables.push_back ({ std::string (reinterpret_cast<const char*> (record), 4), u32 (record + 8), u32 (record + 12) });
        }

        return tables;
    }
}

TEST_P (EmbeddedFontFile, IsTheFetchedFileByteForByte)
{
    const auto& font = GetParam();
    const auto file = juce::File (TELVARO_FONTS_DIR).getChildFile (font.fileName);

    juce::MemoryBlock fetched;
    ASSERT_TRUE (file.loadFileAsData (fetched)) << file.getFullPathName();

    // The sizes must match before the comparison below, which reads font.size bytes from both
    // sides.
    ASSERT_EQ ((size_t) font.size, fetched.getSize());
    EXPECT_TRUE (std::equal (font.data, font.data + font.size, static_cast<const unsigned char*> (fetched.getData())));
}

TEST_P (EmbeddedFontFile, IsTrueTypeWhoseTablesEndWithTheArray)
{
    const auto& font = GetParam();
    ASSERT_GE (font.size, 12);
    EXPECT_EQ (u32 (font.data), 0x00010000u) << "sfnt version of TrueType outlines";

    const auto tables = tableDirectory (font);
    ASSERT_FALSE (tables.empty());
    ASSERT_LE (12 + 16 * tables.size(), (size_t) font.size);

    std::uint64_t end = 0;
    for (const auto& table : tables)
    {
        // Added in 64 bits: the sum of two large 32-bit values would wrap round and pass as a
        // small end.
        EXPECT_LE ((std::uint64_t) table.offset + table.length, (std::uint64_t) font.size) << table.tag;
        // The directory need not list tables in file order, so the furthest end is kept, not the
        // last record's.
        end = std::max (end, (std::uint64_t) table.offset + table.length);
    }

    // Tables are padded to four bytes; the last one ends the file.
    EXPECT_EQ ((end + 3) / 4 * 4, ((std::uint64_t) font.size + 3) / 4 * 4);

    const auto hasTable = [&] (const char* tag)
    {
        return std::any_of (tables.begin(), tables.end(), [&] (auto& t) { return t.tag == tag; });
    };
    for (const auto* tag : { "cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name", "OS/2", "post" })
        EXPECT_TRUE (hasTable (tag)) << tag;
}

TEST_P (EmbeddedFontFile, CarriesTheFamilyStyleAndWeightOfItsFace)
{
    const auto& font = GetParam();
    const auto typeface = juce::Typeface::createSystemTypefaceFor (font.data, (size_t) font.size);

    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (typeface->getName(), "Source Sans Pro");
    EXPECT_EQ (typeface->getStyle(), font.style);

    const auto tables = tableDirectory (font);
    const auto os2 = std::find_if (tables.begin(), tables.end(), [] (auto& t) { return t.tag == "OS/2"; });
    ASSERT_NE (os2, tables.end());
    EXPECT_EQ (u16 (font.data + os2->offset + 4), font.weightClass) << "usWeightClass";

    const auto head = std::find_if (tables.begin(), tables.end(), [] (auto& t) { return t.tag == "head"; });
    ASSERT_NE (head, tables.end());
    EXPECT_EQ (u16 (font.data + head->offset + 18), 1000) << "units per em";
}

INSTANTIATE_TEST_SUITE_P (Resources, EmbeddedFontFile, ::testing::ValuesIn (embeddedFonts), nameOf);
