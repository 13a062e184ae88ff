// The state chunk: its exact bytes, the round trip, and what a restore does with every kind
// of input a host or a settings file may hand it.

#include "tests/state/IsolatedHome.h"
#include "tests/state/ProcessorFields.h"

#include "processor/StateChunk.h"

#include <cmath>
#include <limits>
#include <random>

namespace
{
    // The A and B entries alternate by index instead of forming two runs. The chunk tests compare
    // exact bytes, so the order of the attributes and the single blanks between them are part of
    // the expectation.
    constexpr const char* allZeroText =
        "<1414288964 fxBypass=\"0\" fxDitherType=\"0\" fxNoiseShaping=\"0\" fxBitDepth=\"0\" fxEnaAB=\"0\""
        " A_Buf0=\"0\" B_Buf0=\"0\" A_Buf1=\"0\" B_Buf1=\"0\" A_Buf2=\"0\" B_Buf2=\"0\" A_Buf3=\"0\" B_Buf3=\"0\"/>";

    // Neither fraction has an exact binary form, so a chunk that saved too few digits would bring
    // back a neighbouring float. The single-precision result of the first is
    // 0.3333333432674407959, as the chunk text below spells it out.
    float third()     { return 1.0f / 3.0f; }
    float twoThirds() { return 2.0f / 3.0f; }

    ProcessorFields firstBase()
    {
        ProcessorFields f;
        f.bypass = false;
        f.ditherType = 1;
        f.noiseShaping = 2;
        f.bitDepth = 1;
        f.abState = true;
        const float a[] = { 0.25f, 0.5f, third(), 0.75f };
        const float b[] = { 0.125f, 1.0f, twoThirds(), 0.0625f };
        std::copy (a, a + 4, f.aBuf);
        std::copy (b, b + 4, f.bBuf);
        return f;
    }

    // Keep every field different from firstBase. If a field is added to ProcessorFields, give it
    // two distinct values here as well, or a restore that wrongly keeps or sets it would pass
    // unnoticed.
    ProcessorFields secondBase()
    {
        ProcessorFields f;
        f.bypass = true;
        f.ditherType = 2;
        f.noiseShaping = 3;
        f.bitDepth = 2;
        f.abState = false;
        const float a[] = { 1.0f, 0.0f, twoThirds(), 0.5f };
        const float b[] = { 0.0f, 0.5f, third(), 1.0f };
        std::copy (a, a + 4, f.aBuf);
        std::copy (b, b + 4, f.bBuf);
        return f;
    }

    juce::MemoryBlock stateChunkOf (JucePlugin& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        return block;
    }

    // The processor takes the size as a signed int, hence the cast. The tests that need a null
    // pointer or a negative size call setStateInformation directly.
    void restore (JucePlugin& p, const juce::MemoryBlock& block)
    {
        p.setStateInformation (block.getData(), (int) block.getSize());
    }

    // A processor may already carry 5 in both markers from construction, so without this step a
    // restore that did nothing would look like one that succeeded. Call it after the fields have
    // been applied, so that any marker set on the way is cleared too.
    void clearMarkers (JucePlugin& p)
    {
        p.clearEngineChangeIndex();
        p.clearEditorChangeIndex();
        ASSERT_EQ (p.getEngineChangeIndex(), -1);
        ASSERT_EQ (p.getEditorChangeIndex(), -1);
    }

    // All four callbacks feed one counter. A test that expects exactly five calls therefore also
    // excludes gesture notices or a general change notice on top of the five value changes.
    struct CountingListener : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++calls; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { ++calls; }
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++calls; }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++calls; }
        int calls = 0;
    };

    class StateChunkTest : public ::testing::Test
    {
    protected:
        IsolatedHome home;
        // Must stay below home: members are built in the order of declaration and destroyed in
        // reverse. The processor then opens its settings store inside the isolated home, and its
        // closing write happens before that home goes away.
        std::unique_ptr<JucePlugin> plugin = std::make_unique<JucePlugin>();
    };
}

//==============================================================================
TEST_F (StateChunkTest, AllZeroStateIsTheKnownChunk)
{
    const auto block = stateChunkOf (*plugin);

    juce::MemoryOutputStream expected;
    // The first four bytes identify the chunk, and the next four give the text length with the low
    // byte first: 0xB1 is 177. Eight bytes of header, 177 of text and one closing zero make the
    // 186 bytes expected below.
    const uint8_t header[] = { 0x56, 0x43, 0x32, 0x21, 0xB1, 0x00, 0x00, 0x00 };
    expected.write (header, sizeof (header));
    expected.write (allZeroText, std::strlen (allZeroText));
    expected.writeByte (0);

    // Checks the expectation itself before it is used: editing the literal without also changing
    // the length byte in the header stops the test here and not with a puzzling mismatch of bytes.
    ASSERT_EQ (std::strlen (allZeroText), 177u);
    ASSERT_EQ (block.getSize(), 186u);
    EXPECT_EQ (block, expected.getMemoryBlock());
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, 177), allZeroText);
}

TEST_F (StateChunkTest, ChunkFollowsTheFieldsInAttributeOrder)
{
    auto f = firstBase();
    // These replace some of the plain values with ones that stress the formatting: a negative
    // number, the smallest integer, a fraction with no exact binary form and one small enough to
    // be written with an exponent.
    f.ditherType = -7;
    f.bitDepth = std::numeric_limits<int32_t>::min();
    f.aBuf[3] = 0.7f;
    f.bBuf[3] = 0.00001f;
    f.applyTo (*plugin);

    const auto block = stateChunkOf (*plugin);
    // The text starts after the eight header bytes, and the nine taken off the size are that
    // header plus the closing zero byte.
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);

    // Floats appear with up to 20 significant digits and without trailing zeros: 0.25 stays short,
    // while 0.7f shows the value it really holds, 0.69999998807907104492. Integers aren't limited
    // to the range of their parameter, so -7 is saved as it is.
    EXPECT_EQ (text, "<1414288964 fxBypass=\"0\" fxDitherType=\"-7\" fxNoiseShaping=\"2\" fxBitDepth=\"-2147483648\""
                     " fxEnaAB=\"1\" A_Buf0=\"0.25\" B_Buf0=\"0.125\" A_Buf1=\"0.5\" B_Buf1=\"1\""
                     " A_Buf2=\"0.3333333432674407959\" B_Buf2=\"0.6666666865348815918\""
                     " A_Buf3=\"0.69999998807907104492\" B_Buf3=\"9.9999997473787516356e-06\"/>");

    // memcpy reads the four bytes without assuming any alignment, and the swap takes effect on
    // big-endian machines only, since the field is stored low byte first. The length covers the
    // text alone, not the header or the closing zero.
    uint32_t length = 0;
    std::memcpy (&length, static_cast<const char*> (block.getData()) + 4, 4);
    EXPECT_EQ (juce::ByteOrder::swapIfBigEndian (length), (uint32_t) block.getSize() - 9);
    EXPECT_EQ (static_cast<const char*> (block.getData())[block.getSize() - 1], 0);
}

TEST_F (StateChunkTest, GetStateReplacesWhatTheBlockHeld)
{
    // The block starts out much larger than a chunk and filled with other bytes, so appending to
    // it, or overwriting its front without shrinking it, would both show.
    juce::MemoryBlock block (4000, true);
    block.fillWith (0x5a);

    plugin->getStateInformation (block);

    EXPECT_EQ (block, stateChunkOf (*plugin));
    EXPECT_EQ (block.getSize(), 186u);
}

TEST_F (StateChunkTest, CreateStateXmlMatchesTheChunkText)
{
    firstBase().applyTo (*plugin);
    const auto xml = plugin->createStateXml();
    const auto block = stateChunkOf (*plugin);

    EXPECT_TRUE (xml.hasTagName ("1414288964"));
    // Five parameters plus four entries in each of the two stores make 13 attributes.
    EXPECT_EQ (xml.getNumAttributes(), 13);
    EXPECT_EQ (xml.getNumChildElements(), 0);
    EXPECT_EQ (StateChunk::textOf (xml),
               juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9));
}

TEST_F (StateChunkTest, SaveAndRestoreGiveEveryFieldBackBitForBit)
{
    // Finite floats of every magnitude and sign, denormals and the extremes included.
    std::mt19937 random (20240611);
    // Drawing whole 32-bit patterns spreads the floats evenly over all exponents, where drawing
    // from a range of values would hardly ever produce tiny ones. The generator has a fixed seed,
    // so a failure comes back on the next run.
    std::uniform_int_distribution<uint32_t> bits;

    const auto randomFiniteFloat = [&]
    {
        for (;;)
        {
            const auto pattern = bits (random);
            float v;
            std::memcpy (&v, &pattern, sizeof (v));

            // Patterns with all exponent bits set are infinities or NaN, one in 256, and are drawn
            // again. A restore keeps the old value for such numbers, so they couldn't make the
            // round trip.
            if (std::isfinite (v))
                return v;
        }
    };

    std::vector<float> values { 0.0f, 0.5f, 1.0f, third(), twoThirds(), 0.7f, 0.00001f,
                                std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                                std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                                1.0e-40f, 123456789.0f, -2.5f };

    for (int i = 0; i < 4000; ++i)
        values.push_back (randomFiniteFloat());

    JucePlugin other;

    // Each round uses eight values, four per store. There are 14 chosen and 4000 random ones, 4014
    // in all, so the last round starts at 4008 and needs indices up to 4015; the modulo below
    // wraps the final two to 0 and 1.
    for (size_t start = 0; start < values.size(); start += 8)
    {
        ProcessorFields f;
        // Bit 3 of start flips every round and bit 4, used for abState, every second one. Four
        // successive rounds thus cover all combinations of the two switches.
        f.bypass = (start & 8) != 0;
        // The step parameters take any 32-bit value here, negative ones and ones far outside their
        // choices included, because saving and restoring must not clamp.
        f.ditherType = (int32_t) bits (random);
        f.noiseShaping = (int32_t) bits (random);
        f.bitDepth = (int32_t) bits (random);
        f.abState = (start & 16) != 0;

        for (int i = 0; i < 4; ++i)
        {
            f.aBuf[i] = values[(start + (size_t) i) % values.size()];
            f.bBuf[i] = values[(start + 4 + (size_t) i) % values.size()];
        }

        f.applyTo (*plugin);
        // The same receiving processor serves all rounds. Whatever the previous round left in a
        // field must be overwritten, so an attribute missing from the chunk would be caught as a
        // stale value.
        restore (other, stateChunkOf (*plugin));

        ASSERT_EQ (ProcessorFields::of (other), f);
    }
}

TEST_F (StateChunkTest, ChunksWrittenByJucesOwnWriterLoad)
{
    // JUCE's copyXmlToBinary adds an XML declaration, and its double attributes use the
    // shortest text that reads back as the same double; both forms load.
    const auto f = secondBase();
    f.applyTo (*plugin);

    juce::MemoryBlock withDeclaration;
    juce::AudioProcessor::copyXmlToBinary (plugin->createStateXml(), withDeclaration);

    // The five integers repeat the values of secondBase by hand, while the store entries below
    // come from f. A change to the parameters in secondBase has to be repeated here.
    juce::XmlElement juceNumbers ("1414288964");
    juceNumbers.setAttribute ("fxBypass", 1);
    juceNumbers.setAttribute ("fxDitherType", 2);
    juceNumbers.setAttribute ("fxNoiseShaping", 3);
    juceNumbers.setAttribute ("fxBitDepth", 2);
    juceNumbers.setAttribute ("fxEnaAB", 0);

    for (int i = 0; i < 4; ++i)
    {
        // The cast selects the overload that writes doubles. A third, for instance, becomes
        // 0.3333333432674408, shorter than the plugin's own text, yet it reads back as the same
        // double and so as the same float.
        juceNumbers.setAttribute ("A_Buf" + juce::String (i), (double) f.aBuf[i]);
        juceNumbers.setAttribute ("B_Buf" + juce::String (i), (double) f.bBuf[i]);
    }

    juce::MemoryBlock shortestNumbers;
    juce::AudioProcessor::copyXmlToBinary (juceNumbers, shortestNumbers);

    for (const auto* block : { &withDeclaration, &shortestNumbers })
    {
        JucePlugin other;
        // Starts from the state that differs in every field, so equality with f afterwards means
        // that each attribute was really read and not just left alone.
        firstBase().applyTo (other);
        clearMarkers (other);

        restore (other, *block);

        EXPECT_EQ (ProcessorFields::of (other), f);
        EXPECT_EQ (other.getEngineChangeIndex(), 5);
        EXPECT_EQ (other.getEditorChangeIndex(), 5);
    }
}

//==============================================================================
// Attribute-level cases. Each runs from two starting states that differ in every field, so
// that "kept" and "set" can be told apart whatever the value.
namespace
{
    // The expect function turns a copy of the starting state into the state that should follow the
    // restore. It is a plain function pointer, so the lambdas in the table can't capture anything.
    struct AttributeCase
    {
        const char* name;
        const char* element;   // a whole element, or the attributes of the state element
        void (*expect) (ProcessorFields&);
    };

    // For cases where the fields stay as they were although the chunk itself is accepted. The
    // markers and the host notices are still expected, unlike in the rejected cases further down.
    void nothing (ProcessorFields&) {}

    // Steps are read as a number and truncated toward zero, so -1.9 gives -1 and 2147483647.99
    // still fits. Text that isn't a number sets 0, whereas NaN, infinities and results beyond 32
    // bits keep the old value. A switch is true when its first character after blanks is 1, t or y
    // in either case; \"2\" and \"on\" therefore mean false, not unchanged.
    const AttributeCase attributeCases[] = {
        { "OnlyDitherType",          "fxDitherType=\"2\"",         [] (ProcessorFields& f) { f.ditherType = 2; } },
        { "DitherTypeTruncates",     "fxDitherType=\"1.9\"",       [] (ProcessorFields& f) { f.ditherType = 1; } },
        { "DitherTypeNegative",      "fxDitherType=\"-1.9\"",      [] (ProcessorFields& f) { f.ditherType = -1; } },
        { "DitherTypeOutOfRange",    "fxDitherType=\"7\"",         [] (ProcessorFields& f) { f.ditherType = 7; } },
        { "DitherTypeNotANumber",    "fxDitherType=\"abc\"",       [] (ProcessorFields& f) { f.ditherType = 0; } },
        { "DitherTypeEmpty",         "fxDitherType=\"\"",          [] (ProcessorFields& f) { f.ditherType = 0; } },
        { "DitherTypeLeadingBlank",  "fxDitherType=\" 2\"",        [] (ProcessorFields& f) { f.ditherType = 2; } },
        { "DitherTypeTrailingText",  "fxDitherType=\"2abc\"",      [] (ProcessorFields& f) { f.ditherType = 2; } },
        { "DitherTypeExponent",      "fxDitherType=\"1e1\"",       [] (ProcessorFields& f) { f.ditherType = 10; } },
        { "DitherTypeEntity",        "fxDitherType=\"&#50;\"",     [] (ProcessorFields& f) { f.ditherType = 2; } },
        { "StepLargestThatFits",     "fxNoiseShaping=\"2147483647.99\"",  [] (ProcessorFields& f) { f.noiseShaping = 2147483647; } },
        { "StepSmallestThatFits",    "fxNoiseShaping=\"-2147483648.99\"", [] (ProcessorFields& f) { f.noiseShaping = std::numeric_limits<int32_t>::min(); } },
        { "StepTooLarge",            "fxNoiseShaping=\"2147483648\"",     nothing },
        { "StepTooSmall",            "fxNoiseShaping=\"-2147483649\"",    nothing },
        { "StepNaN",                 "fxBitDepth=\"nan\"",         nothing },
        { "StepInfinite",            "fxBitDepth=\"inf\"",         nothing },
        { "StepMinusInfinite",       "fxBitDepth=\"-inf\"",        nothing },
        { "StepBeyondDouble",        "fxBitDepth=\"1e999\"",       nothing },
        { "StepHugeExponent",        "fxBitDepth=\"1e99999999999\"",      nothing },
        { "StepHugeNegativeExponent","fxBitDepth=\"1e-99999999999\"",     [] (ProcessorFields& f) { f.bitDepth = 0; } },
        { "BypassTrue",              "fxBypass=\"true\"",          [] (ProcessorFields& f) { f.bypass = true; } },
        { "BypassYes",               "fxBypass=\"yes\"",           [] (ProcessorFields& f) { f.bypass = true; } },
        { "BypassT",                 "fxBypass=\"T\"",             [] (ProcessorFields& f) { f.bypass = true; } },
        { "BypassBlankOne",          "fxBypass=\" 1\"",            [] (ProcessorFields& f) { f.bypass = true; } },
        { "BypassTabOne",            "fxBypass=\"\t1\"",           [] (ProcessorFields& f) { f.bypass = true; } },
        { "BypassZero",              "fxBypass=\"0\"",             [] (ProcessorFields& f) { f.bypass = false; } },
        { "BypassFalse",             "fxBypass=\"false\"",         [] (ProcessorFields& f) { f.bypass = false; } },
        { "BypassTwo",               "fxBypass=\"2\"",             [] (ProcessorFields& f) { f.bypass = false; } },
        { "BypassOn",                "fxBypass=\"on\"",            [] (ProcessorFields& f) { f.bypass = false; } },
        { "BypassEmpty",             "fxBypass=\"\"",              [] (ProcessorFields& f) { f.bypass = false; } },
        { "AttributeNameCaseMatters","FXBYPASS=\"1\" fxdithertype=\"2\"", nothing },
        { "EnaAB",                   "fxEnaAB=\"Y\"",              [] (ProcessorFields& f) { f.abState = true; } },
        { "StoreEntryThird",         "A_Buf2=\"0.3333333432674407959\"", [] (ProcessorFields& f) { f.aBuf[2] = third(); } },
        { "StoreEntryOutOfRange",    "B_Buf0=\"2.5\"",             [] (ProcessorFields& f) { f.bBuf[0] = 2.5f; } },
        { "StoreEntryRoundsToFloat", "B_Buf3=\"0.7\"",             [] (ProcessorFields& f) { f.bBuf[3] = 0.7f; } },
        { "StoreEntryNotANumber",    "A_Buf1=\"abc\"",             [] (ProcessorFields& f) { f.aBuf[1] = 0.0f; } },
        { "StoreEntryNaN",           "A_Buf1=\"NaN\"",             nothing },
        { "StoreEntryInfinite",      "A_Buf1=\"-Inf\"",            nothing },
        { "StoreEntryBeyondFloat",   "A_Buf1=\"1e39\"",            nothing },
        { "StoreEntryLargestFloat",  "A_Buf1=\"3.4028235e38\" B_Buf1=\"-3.4028235e38\"",
                                     [] (ProcessorFields& f) { f.aBuf[1] = std::numeric_limits<float>::max();
                                                               // 3.4028235e38 lies slightly above the largest float
                                                               // but rounds to it, so it is accepted, while 1e39 in
                                                               // the case before is out of reach and keeps the old
                                                               // entry. At the other end, 1e-50 is too small for
                                                               // any float and is stored as 0.
                                                               f.bBuf[1] = -std::numeric_limits<float>::max(); } },
        { "StoreEntryUnderflows",    "A_Buf3=\"1e-50\"",           [] (ProcessorFields& f) { f.aBuf[3] = 0.0f; } },
        { "EveryAttribute",
          "fxBypass=\"1\" fxDitherType=\"0\" fxNoiseShaping=\"1\" fxBitDepth=\"0\" fxEnaAB=\"1\" A_Buf0=\"0.5\""
          " B_Buf0=\"1\" A_Buf1=\"0\" B_Buf1=\"0.25\" A_Buf2=\"1\" B_Buf2=\"0\" A_Buf3=\"0.5\" B_Buf3=\"0\"",
          [] (ProcessorFields& f)
          {
              f.bypass = true; f.ditherType = 0; f.noiseShaping = 1; f.bitDepth = 0; f.abState = true;
              // The attribute text alternates between the stores, while these arrays list each
              // store on its own: A is 0.5, 0, 1, 0.5 and B is 1, 0.25, 0, 0.
              const float a[] = { 0.5f, 0.0f, 1.0f, 0.5f }, b[] = { 1.0f, 0.25f, 0.0f, 0.0f };
              std::copy (a, a + 4, f.aBuf);
              std::copy (b, b + 4, f.bBuf);
          } },
        { "NoAttributes",            "",                           nothing },
        { "ChildrenAndOthersIgnored",
          "<1414288964 fxDitherType=\"2\" other=\"5\"><child fxBypass=\"1\" fxEnaAB=\"1\"/>text</1414288964>",
          [] (ProcessorFields& f) { f.ditherType = 2; } },
        { "DeclarationAndComments",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- saved --> <1414288964 fxNoiseShaping=\"3\"/>",
          [] (ProcessorFields& f) { f.noiseShaping = 3; } },
        { "TrailingContentIgnored",  "<1414288964 fxBitDepth=\"1\"/> and then <some junk",
          [] (ProcessorFields& f) { f.bitDepth = 1; } },
    };

    class RestoreAttributes : public StateChunkTest,
                              public ::testing::WithParamInterface<AttributeCase> {};
}

TEST_P (RestoreAttributes, SetsWhatIsPresentAndKeepsTheRest)
{
    const auto& c = GetParam();
    // Text that begins with an angle bracket is used whole; anything else is wrapped as attributes
    // of the state element. The empty case thus becomes an element without attributes, which is
    // still a valid state that changes no field.
    const juce::String element = juce::String (c.element).trimStart().startsWithChar ('<')
                                     ? juce::String (c.element)
                                     : "<1414288964 " + juce::String (c.element) + "/>";

    for (const auto& base : { firstBase(), secondBase() })
    {
        base.applyTo (*plugin);
        clearMarkers (*plugin);

        CountingListener listener;
        // Registered after the starting state is applied, so only notices from the restore are
        // counted. It must be removed before the end of the loop body, because the processor keeps
        // a bare pointer and outlives the listener.
        plugin->addListener (&listener);
        restore (*plugin, chunkAround (element));
        plugin->removeListener (&listener);

        auto expected = base;
        c.expect (expected);

        EXPECT_EQ (ProcessorFields::of (*plugin), expected) << element;
        // Both markers are set by every accepted chunk, even one that changes no field, as the
        // case without attributes shows.
        EXPECT_EQ (plugin->getEngineChangeIndex(), 5);
        EXPECT_EQ (plugin->getEditorChangeIndex(), 5);
        EXPECT_EQ (listener.calls, 5) << "a restore tells the host the five restored values, once each";
    }
}

INSTANTIATE_TEST_SUITE_P (Cases, RestoreAttributes, ::testing::ValuesIn (attributeCases),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

//==============================================================================
// Chunk-level cases that must leave every field and both markers as they were.
namespace
{
    // Its dither type of 0 differs from both starting states, so if one of the damaged copies
    // below were accepted after all, at least that field would change.
    juce::MemoryBlock validChunk()
    {
        return chunkAround ("<1414288964 fxDitherType=\"0\" fxBypass=\"0\"/>");
    }

    juce::MemoryBlock withByte (juce::MemoryBlock block, size_t index, uint8_t value)
    {
        static_cast<uint8_t*> (block.getData())[index] = value;
        return block;
    }

    // Alters only the stated length; the real size of the block stays the same. That lets the
    // cases below claim more or less text than is there.
    juce::MemoryBlock withLength (juce::MemoryBlock block, uint32_t length)
    {
        const auto le = juce::ByteOrder::swapIfBigEndian (length);
        std::memcpy (static_cast<char*> (block.getData()) + 4, &le, 4);
        return block;
    }

    // Blocks are made by a function at the time of the test, so the table holds no JUCE objects
    // that would have to be built during static initialisation.
    struct RejectedCase
    {
        const char* name;
        juce::MemoryBlock (*make)();
    };

    // The length cases sit around the real end of the block. The true text length is the size
    // minus 9; the size minus 7 is two more, so header and text together would end one byte past
    // the block. 0x80000000 and 0xffffffff turn negative when read as signed integers, and
    // 0x7fffffff overflows a signed sum once the header is added.
    const RejectedCase rejectedCases[] = {
        { "Empty",              [] { return juce::MemoryBlock(); } },
        { "HeaderOnly",         [] { juce::MemoryBlock b (validChunk()); b.setSize (8); return b; } },
        { "OtherMagic",         [] { return withByte (validChunk(), 0, 0x57); } },
        { "MagicBigEndian",     [] { auto b = validChunk();
                                     // The same four bytes as in a real header, in reverse order.
                                     const uint8_t be[] = { 0x21, 0x32, 0x43, 0x56 };
                                     b.copyFrom (be, 0, 4); return b; } },
        { "LengthZero",         [] { return withLength (validChunk(), 0); } },
        { "LengthNegative",     [] { return withLength (validChunk(), 0x80000000u); } },
        { "LengthAllOnes",      [] { return withLength (validChunk(), 0xffffffffu); } },
        { "LengthPastTheEnd",   [] { auto b = validChunk(); return withLength (b, (uint32_t) b.getSize() - 7); } },
        { "LengthFarPastTheEnd",[] { return withLength (validChunk(), 0x7fffffffu); } },
        { "NotXml",             [] { return chunkAround ("hello, host"); } },
        { "OnlyADeclaration",   [] { return chunkAround ("<?xml version=\"1.0\"?>"); } },
        { "ForeignTag",         [] { return chunkAround ("<1414288965 fxDitherType=\"2\" fxBypass=\"1\"/>"); } },
        { "ForeignTagPrefix",   [] { return chunkAround ("<14142889640 fxDitherType=\"2\"/>"); } },
        { "UnmatchedQuote",     [] { return chunkAround ("<1414288964 fxDitherType=\"2/>"); } },
        { "UnclosedChildren",   [] { return chunkAround ("<1414288964 fxDitherType=\"2\"><x>"); } },
        { "MissingEquals",      [] { return chunkAround ("<1414288964 fxBypass fxDitherType=\"2\"/>"); } },
        { "InvalidUtf8",        [] { return chunkAroundBytes ("\xff\xfe<1414288964 fxDitherType=\"2\"/>"); } },
        { "ZeroFirst",          [] { return chunkAroundBytes ("\0<1414288964 fxDitherType=\"2\"/>"); } },
        { "TruncatedMultiByte", [] { return chunkAroundBytes ("<1414288964 fxDitherType=\"2\xf0"); } },
    };

    class RestoreRejected : public StateChunkTest,
                            public ::testing::WithParamInterface<RejectedCase> {};
}

TEST_P (RestoreRejected, ChangesNothing)
{
    const auto block = GetParam().make();

    for (const auto& base : { firstBase(), secondBase() })
    {
        base.applyTo (*plugin);
        clearMarkers (*plugin);

        restore (*plugin, block);

        EXPECT_EQ (ProcessorFields::of (*plugin), base);
        // Markers that stay at -1 show that the restore gave up before announcing anything;
        // unchanged fields alone couldn't tell this from a restore that wrote back equal values.
        EXPECT_EQ (plugin->getEngineChangeIndex(), -1);
        EXPECT_EQ (plugin->getEditorChangeIndex(), -1);
    }
}

INSTANTIATE_TEST_SUITE_P (Cases, RestoreRejected, ::testing::ValuesIn (rejectedCases),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST_F (StateChunkTest, EveryShortOrTruncatedChunkChangesNothing)
{
    secondBase().applyTo (*plugin);
    // The chunk comes from the other starting state, so if a cut version were applied even in
    // part, some field of firstBase would change.
    const auto whole = stateChunkOf (*plugin);

    firstBase().applyTo (*plugin);
    clearMarkers (*plugin);

    // Every cut that loses part of the text is refused; only the trailing zero byte may go.
    for (size_t size = 0; size + 1 < whole.getSize(); ++size)
    {
        // A copy of exactly the cut size, so that a read past it would be caught.
        juce::HeapBlock<char> cut (size);
        std::memcpy (cut.get(), whole.getData(), size);

        // A cut to nothing is passed as a null pointer with size 0. The other sizes run up to two
        // bytes short of the whole, so the last one has lost the zero byte and one character of
        // the text.
        plugin->setStateInformation (size > 0 ? cut.get() : nullptr, (int) size);

        ASSERT_EQ (ProcessorFields::of (*plugin), firstBase()) << "cut to " << size << " bytes";
        ASSERT_EQ (plugin->getEngineChangeIndex(), -1) << "cut to " << size << " bytes";
    }

    // One byte short of the whole, the text is complete and only the closing zero is missing. The
    // reader has to go by the length in the header and not search for that zero.
    juce::MemoryBlock withoutZero (whole.getData(), whole.getSize() - 1);
    restore (*plugin, withoutZero);
    EXPECT_EQ (ProcessorFields::of (*plugin), secondBase());
}

TEST_F (StateChunkTest, NullDataChangesNothing)
{
    firstBase().applyTo (*plugin);
    clearMarkers (*plugin);

    plugin->setStateInformation (nullptr, 0);
    plugin->setStateInformation (nullptr, 186);
    // The temporary block lives until the end of the full statement, so the pointer is valid
    // during the call and the negative size is the only thing wrong.
    plugin->setStateInformation (validChunk().getData(), -5);

    EXPECT_EQ (ProcessorFields::of (*plugin), firstBase());
    EXPECT_EQ (plugin->getEngineChangeIndex(), -1);
}

TEST_F (StateChunkTest, BytesAfterTheChunkAreIgnored)
{
    secondBase().applyTo (*plugin);
    auto block = stateChunkOf (*plugin);
    // 37 is the length of the literal without its own terminating zero. The added element would
    // set the dither type to 0; the expected state has 2, so reading must stop where the header's
    // length says.
    block.append ("<1414288964 fxDitherType=\"0\"/>garbage", 37);

    firstBase().applyTo (*plugin);
    restore (*plugin, block);

    EXPECT_EQ (ProcessorFields::of (*plugin), secondBase());
}

TEST_F (StateChunkTest, RestoreLeavesTheSettingsStoreAlone)
{
    auto* store = plugin->getPropertiesFile();
    // These are copies, since auto drops the reference. A reference into the live store would
    // follow any change and make the comparison at the end meaningless.
    const auto keysBefore = store->getAllProperties().getAllKeys();
    const auto valuesBefore = store->getAllProperties().getAllValues();

    secondBase().applyTo (*plugin);
    const auto block = stateChunkOf (*plugin);
    firstBase().applyTo (*plugin);
    restore (*plugin, block);

    EXPECT_EQ (store->getAllProperties().getAllKeys(), keysBefore);
    EXPECT_EQ (store->getAllProperties().getAllValues(), valuesBefore);
}

//==============================================================================
// Texts built to exhaust a reader: each must be survived, quickly, and refused or applied
// like any other chunk.
namespace
{
    // A well-formed text whose only problem is its depth. At 100000 levels it is about 700000
    // characters long, small for a text but one level of recursion per element for a reader that
    // descends.
    juce::String deeplyNested (int depth)
    {
        return "<1414288964 fxDitherType=\"2\">" + juce::String::repeatedString ("<a>", depth)
             + juce::String::repeatedString ("</a>", depth) + "</1414288964>";
    }

    // Without closing tags a reader can find out that the text is malformed only after descending
    // through every level, so the depth has to be noticed beforehand.
    juce::String unclosedNesting (int depth)
    {
        return "<1414288964 fxDitherType=\"2\">" + juce::String::repeatedString ("<a>", depth);
    }

    juce::String expandingEntities()
    {
        // Each entity refers to the previous one ten times over.
        juce::String dtd = "<!DOCTYPE s [<!ENTITY e0 \"ha\">";

        // Nine steps of ten references each turn less than a kilobyte of text into a billion
        // copies of \"ha\", two billion characters, if e9 were fully expanded.
        for (int i = 1; i < 10; ++i)
            dtd << "<!ENTITY e" << i << " \"" << juce::String::repeatedString ("&e" + juce::String (i - 1) + ";", 10) << "\">";

        // The bit depth is an ordinary attribute that would change firstBase from 1 to 2. It shows
        // whether the element was refused as a whole or only its dither type was skipped.
        return dtd + "]><1414288964 fxDitherType=\"&e9;\" fxBitDepth=\"2\"/>";
    }

    juce::String selfReferringEntity()
    {
        // The entity contains itself, so expanding it would never end; unlike the case above, no
        // amount of memory or time would be enough.
        return "<!DOCTYPE s [<!ENTITY e \"&e;\">]><1414288964 fxDitherType=\"&e;\" fxBitDepth=\"2\"/>";
    }
}

TEST_F (StateChunkTest, HostileTextsAreSurvived)
{
    struct Hostile
    {
        const char* what;
        juce::String text;
        // Tells the two outcomes apart: true expects the dither type to become 2 and the marker 5,
        // false expects firstBase untouched and the marker still at -1.
        bool applies;
    };

    const Hostile texts[] = {
        // Deep enough to overflow any thread's stack inside JUCE's reader: refused unread.
        { "deeply nested", deeplyNested (100000), false },
        { "unclosed nesting", unclosedNesting (100000), false },
        // A document type lets the reader parse entity text again: never a state.
        { "expanding entities", expandingEntities(), false },
        { "self-referring entity", selfReferringEntity(), false },
        // Shallow children and large texts are only slow to read; the element applies.
        { "a few nested children", deeplyNested (100), true },
        { "huge attribute", "<1414288964 fxDitherType=\"2\" x=\"" + juce::String::repeatedString ("x", 20000000) + "\"/>", true },
    };

    for (const auto& hostile : texts)
    {
        // The state is reset for each text, so the result of one that applies can't pass for the
        // result of the next.
        firstBase().applyTo (*plugin);
        clearMarkers (*plugin);

        restore (*plugin, chunkAround (hostile.text));

        auto expected = firstBase();

        // The dither type is the only field that an accepted text here may alter. It starts at 1
        // in firstBase, so a restore that was silently dropped would be noticed too.
        if (hostile.applies)
            expected.ditherType = 2;

        EXPECT_EQ (ProcessorFields::of (*plugin), expected) << hostile.what;
        EXPECT_EQ (plugin->getEngineChangeIndex(), hostile.applies ? 5 : -1) << hostile.what;
    }
}
