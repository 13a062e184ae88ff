/*
 * Takes the shared look-and-feel through its whole life: absent, created on the first request,
 * shared, deleted at shutdown and created again. Both tests begin and end with
 * shutDownLikeTheHost, so neither depends on an instance another test left behind nor leaves one
 * itself.
 */
#include "editor/TelvaroLookAndFeel.h"
#include "tests/lookandfeel/ColourTable.h"

#include <gtest/gtest.h>

namespace
{
    // Everything JUCE deletes at shutdown goes, as when a host releases the last instance.
    void shutDownLikeTheHost()
    {
        // The default is cleared first, so that JUCE is not left with a default look-and-feel that
        // the next line deletes.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::DeletedAtShutdown::deleteAll();
    }
}

TEST (LookAndFeelSingleton, IsCreatedOnceAndSharedByEveryRequest)
{
    shutDownLikeTheHost();
    ASSERT_EQ (TelvaroLookAndFeel::getInstanceWithoutCreating(), nullptr);

    auto* first = TelvaroLookAndFeel::getInstance();
    ASSERT_NE (first, nullptr);
    EXPECT_TRUE (holdsWholeColourTable (*first));

    // A colour changed after creation survives later requests: the table is not set again.
    first->setColour (juce::TextButton::buttonColourId, juce::Colours::hotpink);
    // Installing it as the default makes one more request, which must neither build a second
    // object nor undo the changed colour.
    juce::LookAndFeel::setDefaultLookAndFeel (TelvaroLookAndFeel::getInstance());

    EXPECT_EQ (TelvaroLookAndFeel::getInstance(), first);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), first);
    EXPECT_EQ (first->findColour (juce::TextButton::buttonColourId), juce::Colours::hotpink);

    shutDownLikeTheHost();
}

TEST (LookAndFeelSingleton, IsDeletedAtShutdownAndBuiltAfreshAfterwards)
{
    shutDownLikeTheHost();

    auto* first = TelvaroLookAndFeel::getInstance();
    first->setColour (juce::TextButton::buttonColourId, juce::Colours::hotpink);
    // The returned pointer is reference-counted, so this variable keeps the face alive through the
    // shutdown below.
    const auto typefaceFromFirst = first->getTypefaceForFont (juce::Font ("Source Sans Pro", 15.0f, juce::Font::bold));
    ASSERT_NE (typefaceFromFirst, nullptr);

    shutDownLikeTheHost();
    EXPECT_EQ (TelvaroLookAndFeel::getInstanceWithoutCreating(), nullptr);

    // A typeface handed out stays valid after the look-and-feel has gone.
    EXPECT_EQ (typefaceFromFirst->getStyle(), "Bold");
    juce::Path outline;
    typefaceFromFirst->getOutlineForGlyph ('D', outline);
    EXPECT_FALSE (outline.isEmpty());

    auto* second = TelvaroLookAndFeel::getInstance();
    ASSERT_NE (second, nullptr);
    EXPECT_TRUE (holdsWholeColourTable (*second));

    const auto typefaceFromSecond = second->getTypefaceForFont (juce::Font ("Source Sans Pro", 15.0f, juce::Font::bold));
    ASSERT_NE (typefaceFromSecond, nullptr);
    EXPECT_EQ (typefaceFromSecond->getName(), "Source Sans Pro");
    EXPECT_EQ (typefaceFromSecond->getStyle(), "Bold");
    // The first face is still held here, so its address cannot have been reused: different
    // pointers do mean different faces.
    EXPECT_NE (typefaceFromSecond, typefaceFromFirst) << "the new object builds its own faces";

    shutDownLikeTheHost();
}
