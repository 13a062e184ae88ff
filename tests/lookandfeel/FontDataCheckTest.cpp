/*
 * Runs FontDataCheck over the good embedded faces and over damaged copies of the regular one, so
 * that it is held to both answers.
 */
#include "resources/FontDataCheck.h"
#include "tests/lookandfeel/DamagedFonts.h"
#include "tests/lookandfeel/EmbeddedFonts.h"

#include <gtest/gtest.h>

TEST (FontDataCheck, AcceptsEveryEmbeddedFace)
{
    for (const auto& font : embeddedFonts)
        EXPECT_TRUE (FontDataCheck::isUsableFontData (font.data, (size_t) font.size)) << font.style;
}

TEST (FontDataCheck, RefusesDataThePlatformCouldNotRead)
{
    for (const auto& damaged : damagedFonts())
    {
        const auto bytes = damagedCopy (damaged, EmbeddedResources::sourceSansProRegularTtf,
                                        EmbeddedResources::sourceSansProRegularTtfSize);
        // The null case keeps the size of its bytes, so the check is given a null pointer together
        // with a length.
        const void* data = damaged.nullData ? nullptr : bytes.data();

        EXPECT_FALSE (FontDataCheck::isUsableFontData (data, bytes.size())) << damaged.fault;
    }
}
