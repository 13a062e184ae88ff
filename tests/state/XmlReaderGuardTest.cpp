// The check every state text passes before JUCE's XML reader sees it: texts the reader would
// read past the end of, or recurse or expand without bound on, are refused; anything a state
// element can hold is let through.

#include "tests/state/IsolatedHome.h"
#include "tests/state/ProcessorFields.h"

#include "processor/XmlReaderGuard.h"

#include <string>

namespace
{
    const std::string state = "<1414288964 fxDitherType=\"2\" fxBitDepth=\"1\"/>";

    struct GuardCase
    {
        const char* name;
        std::string text;
        bool safe;
    };

    const GuardCase guardCases[] = {
        { "PlainState",               state,                                                    true },
        { "WithDeclaration",          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + state,     true },
        { "DeclarationAfterSpace",    "\n <?xml version=\"1.0\"?>\n\n" + state,                 true },
        { "PredefinedEntities",       "<a b=\"&amp;&lt;&gt;&quot;&apos;\"/>",                   true },
        { "CharacterReferences",      "<a b=\"&#x32;&#50;&#X32;\"/>",                           true },
        { "HexReferenceCutInsideText", "<a b=\"&#x32\"/>",                                      true },
        { "TwoByteCharacter",         "<a b=\"\xc3\xa9\"/>",                                    true },
        { "FourByteCharacter",        "<a b=\"\xf0\x9f\x8e\xb5\"/>",                            true },
        { "MostBrackets",             std::string (XmlReaderGuard::maxOpeningBrackets, '<'),    true },
        { "Empty",                    "",                                                       true },

        { "DocumentType",             "<!DOCTYPE s []>" + state,                                false },
        { "DocumentTypeLater",        state + "<!DOCTYPE s []>",                                false },
        { "DeclarationLater",         state + "<?xml version=\"1.0\"?>",                       false },
        { "InstructionInFront",       "<?x?>" + state,                                          false },
        { "InstructionInsideElement", "<1414288964 fxBypass=\"1\"><?x?>a</1414288964>",         false },
        { "OneBracketTooMany",        std::string (XmlReaderGuard::maxOpeningBrackets + 1, '<'), false },
        { "EndsInsideTwoBytes",       "<a b=\"x\"/>\xc3",                                       false },
        { "EndsInsideFourBytes",      "<a b=\"x\"/>\xf0\x9f\x8e",                               false },
        { "StrayContinuationByte",    "<a b=\"\x80\"/>",                                        false },
        { "NoSuchLeadByte",           "<a b=\"\xff\"/>",                                        false },
        { "LeadByteWithoutFollower",  "<a b=\"\xc3\"/>",                                        false },
        { "EndsAfterHexMark",         "<a b=\"&#x",                                             false },
        { "EndsInsideHexDigits",      "<a b=\"&#x3",                                            false },
        { "EndsInsideUpperHexDigits", "<a b=\"&#XfF",                                           false },
    };

    class ReaderGuard : public ::testing::TestWithParam<GuardCase> {};
}

TEST_P (ReaderGuard, AdmitsOnlyWhatTheReaderSurvives)
{
    EXPECT_EQ (XmlReaderGuard::isSafeToRead (GetParam().text), GetParam().safe);
}

INSTANTIATE_TEST_SUITE_P (Cases, ReaderGuard, ::testing::ValuesIn (guardCases),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

//==============================================================================
// The same texts through a restore, as a host hands them over: the chunk ends where the
// text ends, with no zero byte after it, in a block of exactly that size, so a reader that
// steps past the text steps past the host's bytes (which AddressSanitizer reports).
namespace
{
    juce::MemoryBlock exactChunk (const std::string& text)
    {
        return chunkAround (text.data(), text.size(), -1, false);
    }

    ProcessorFields startingFields()
    {
        ProcessorFields f;
        f.ditherType = 1;
        f.noiseShaping = 3;
        f.bitDepth = 2;
        return f;
    }
}

TEST (ReaderGuardedRestore, TextsCutInsideACharacterOrReferenceChangeNothing)
{
    IsolatedHome home;
    JucePlugin plugin;

    for (const auto* tail : { "\xc3", "\xe2\x82", "\xf0\x9f\x8e", "&#x", "&#x3" })
    {
        startingFields().applyTo (plugin);
        plugin.clearEngineChangeIndex();

        const auto chunk = exactChunk ("<1414288964 fxDitherType=\"2\" fxBitDepth=\"" + std::string (tail));
        plugin.setStateInformation (chunk.getData(), (int) chunk.getSize());

        EXPECT_EQ (ProcessorFields::of (plugin), startingFields()) << tail;
        EXPECT_EQ (plugin.getEngineChangeIndex(), -1) << tail;
    }
}

TEST (ReaderGuardedRestore, AnInstructionBeforeTextInsideTheElementIsRefusedUnread)
{
    IsolatedHome home;
    JucePlugin plugin;
    startingFields().applyTo (plugin);
    plugin.clearEngineChangeIndex();

    // JUCE's reader never returns from this text.
    const auto chunk = exactChunk ("<1414288964 fxDitherType=\"2\"><a>\n<?x?>\na></a></1414288964>");
    plugin.setStateInformation (chunk.getData(), (int) chunk.getSize());

    EXPECT_EQ (ProcessorFields::of (plugin), startingFields());
    EXPECT_EQ (plugin.getEngineChangeIndex(), -1);
}

TEST (ReaderGuardedRestore, ReferencesAndNonAsciiTextStillRestore)
{
    IsolatedHome home;
    JucePlugin plugin;
    startingFields().applyTo (plugin);

    // "2" written as a character reference, and a foreign attribute with non-ASCII text.
    const auto chunk = exactChunk ("<1414288964 fxDitherType=\"&#x32;\" note=\"\xc3\xa9t\xc3\xa9\"/>");
    plugin.setStateInformation (chunk.getData(), (int) chunk.getSize());

    auto expected = startingFields();
    expected.ditherType = 2;
    EXPECT_EQ (ProcessorFields::of (plugin), expected);
    EXPECT_EQ (plugin.getEngineChangeIndex(), 5);
}
