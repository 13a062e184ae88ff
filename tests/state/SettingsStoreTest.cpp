// The per-user settings store as construction opens it: first run, migration from the two
// older locations, precedence, unreadable and unwritable files, the stored defaults, and
// the writes that the delayed save and the processor's deletion make.

#include "tests/state/IsolatedHome.h"

#include "processor/Algo.h"
#include "processor/JucePlugin.h"
#include "processor/SettingsKeys.h"
#include "processor/SettingsStoreLocations.h"

#include <limits>
#include <vector>

// Reaches the processor's owned engine and store, so that a test can put recording
// stand-ins in their place and watch the order in which the destructor deletes them.
struct JucePluginTestAccess
{
    // Both accessors hand out references to the owning pointers, not to the objects, so a test can
    // assign a replacement. The assignment deletes the object that the constructor made, at once,
    // along with whatever its destructor does.
    static std::unique_ptr<Algo>& algo (JucePlugin& p) { return p.algo; }
    static std::unique_ptr<juce::PropertiesFile>& settings (JucePlugin& p) { return p.settings; }
};

namespace
{
    using Pairs = std::vector<std::pair<juce::String, juce::String>>;

    // The store files as JUCE writes them, built by hand so that the tests do not lean on
    // the code under test to make their fixtures.
    void writeStore (const juce::File& file, const Pairs& pairs)
    {
        // Keys and values go into the attributes unescaped, so callers must not pass quotes,
        // ampersands or angle brackets. Pairs are written in the given order, which later
        // comparisons rely on.
        juce::String text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n";

        for (const auto& [key, value] : pairs)
            text << "  <VALUE name=\"" << key << "\" val=\"" << value << "\"/>\n";

        text << "</PROPERTIES>\n";

        // A failed ASSERT in a helper returns from the helper only; the calling test runs on
        // without its fixture file and fails later as well. The parent folder has to be made first
        // because replaceWithText does not create missing folders.
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithText (text));
    }

    // What a store file on disk holds, in file order. Empty when it holds no store.
    Pairs readStore (const juce::File& file)
    {
        Pairs pairs;

        // parseXML gives null for a missing or malformed file, so both read back as no pairs, just
        // like a valid store with no keys. Where the difference matters, a test must check
        // separately that the file exists.
        if (auto xml = juce::parseXML (file))
            for (auto* e : xml->getChildWithTagNameIterator ("VALUE"))
                pairs.emplace_back (e->getStringAttribute ("name"), e->getStringAttribute ("val"));

        return pairs;
    }

    // Pairs is a vector, so comparing with it checks the order of the keys as well as their
    // values: the processor must set these four in exactly this order.
    Pairs firstRunValues()
    {
        return { { SettingsKeys::defaultDitherType, "0" },
                 { SettingsKeys::defaultNoiseShaping, "0" },
                 { SettingsKeys::defaultBitDepth, "0" },
                 { SettingsKeys::showTooltips, "1" } };
    }

    // The key and value arrays run in parallel, so index i of one belongs to index i of the other.
    // Reading them side by side keeps the store's insertion order, which makes the result
    // comparable with readStore.
    Pairs inMemory (juce::PropertiesFile& store)
    {
        Pairs pairs;
        const auto& all = store.getAllProperties();

        for (int i = 0; i < all.size(); ++i)
            pairs.emplace_back (all.getAllKeys()[i], all.getAllValues()[i]);

        return pairs;
    }

    // A file's exact bytes and modification time, to prove that nothing wrote it.
    struct FileSnapshot
    {
        // Take the snapshot only once the file exists: unchanged() also requires existence, so a
        // snapshot of a missing file can never compare as unchanged. The time is kept next to the
        // bytes because rewriting a file with identical content would leave the bytes equal.
        explicit FileSnapshot (const juce::File& f) : file (f)
        {
            file.loadFileAsData (bytes);
            modified = file.getLastModificationTime();
        }

        bool unchanged() const
        {
            juce::MemoryBlock now;
            file.loadFileAsData (now);
            return file.exists() && now == bytes && file.getLastModificationTime() == modified;
        }

        juce::File file;
        juce::MemoryBlock bytes;
        juce::Time modified;
    };

    // JUCE timers fire only while the message loop is being dispatched. A test that doesn't call
    // this can therefore rely on the delayed save not happening, however long its body takes.
    void runMessageLoopFor (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    class SettingsStoreTest : public ::testing::Test
    {
    protected:
        juce::File current() const     { return home.configHome().getChildFile ("Dither/Dither.settings"); }
        juce::File olderFirst() const  { return home.configHome().getChildFile ("Telvaro_Dither/Telvaro_Dither.settings"); }
        juce::File olderSecond() const { return home.dataHome().getChildFile ("Telvaro_Dither/Telvaro_Dither.settings"); }

        void expectDefaults (const JucePlugin& p, int32_t dither, int32_t shaping, int32_t depth)
        {
            EXPECT_EQ (p.ditherType.load(), dither);
            EXPECT_EQ (p.noiseShaping.load(), shaping);
            EXPECT_EQ (p.bitDepth.load(), depth);
        }

        // The fixture builds this member before the test body starts and destroys it after the
        // body's locals are gone. Processors created in a body thus open their store, and write it
        // on deletion, while the isolated home is still in place.
        IsolatedHome home;
    };
}

//==============================================================================
TEST_F (SettingsStoreTest, LocationsFollowTheXdgFolders)
{
    using SettingsStoreLocations::Location;
    using SettingsStoreLocations::fileFor;

    // The current store has a fixed folder and file name, while both older ones use the passed
    // name with its blank turned into an underscore. The older two differ only in their base
    // folder, configuration against data.
    EXPECT_EQ (fileFor (Location::current, "Telvaro Dither"), current());
    EXPECT_EQ (fileFor (Location::olderFirst, "Telvaro Dither"), olderFirst());
    EXPECT_EQ (fileFor (Location::olderSecond, "Telvaro Dither"), olderSecond());

    // Unset, empty or relative variables mean the defaults under the home folder.
    for (const char* value : { (const char*) nullptr, "", "relative/path" })
    {
        // The null entry stands for a variable that is absent, which differs from one set to an
        // empty string. Its cast is needed because a braced list in a range-for must have one
        // element type, and a bare nullptr has its own.
        if (value == nullptr)
        {
            home.unset ("XDG_CONFIG_HOME");
            home.unset ("XDG_DATA_HOME");
        }
        else
        {
            home.set ("XDG_CONFIG_HOME", value);
            home.set ("XDG_DATA_HOME", value);
        }

        EXPECT_EQ (fileFor (Location::current, "Telvaro Dither"),
                   home.folder().getChildFile (".config/Dither/Dither.settings"));
        EXPECT_EQ (fileFor (Location::olderSecond, "Telvaro Dither"),
                   home.folder().getChildFile (".local/share/Telvaro_Dither/Telvaro_Dither.settings"));
    }

    // An absolute path is taken as it stands. The folder is never created here, so these checks
    // compare computed paths only and need nothing on disk.
    const auto elsewhere = home.folder().getChildFile ("elsewhere");
    home.set ("XDG_CONFIG_HOME", elsewhere.getFullPathName());
    EXPECT_EQ (fileFor (Location::current, "Telvaro Dither"), elsewhere.getChildFile ("Dither/Dither.settings"));
    EXPECT_EQ (fileFor (Location::olderFirst, "Telvaro Dither"),
               elsewhere.getChildFile ("Telvaro_Dither/Telvaro_Dither.settings"));
}

TEST_F (SettingsStoreTest, StoreOptionsAreThePerUserXmlStoreWithADelayedSave)
{
    const auto options = SettingsStoreLocations::optionsFor (SettingsStoreLocations::Location::current, "Telvaro Dither");

    EXPECT_EQ (options.applicationName, "Dither");
    EXPECT_EQ (options.folderName, "Dither");
    EXPECT_EQ (options.filenameSuffix, ".settings");
    EXPECT_EQ (options.osxLibrarySubFolder, "Application Support");
    EXPECT_FALSE (options.commonToAllUsers);
    // Key lookup is case-sensitive, so a stored key that differs only in case counts as missing
    // and its parameter starts at 0.
    EXPECT_FALSE (options.ignoreCaseOfKeyNames);
    EXPECT_FALSE (options.doNotSave);
    // JUCE restarts this countdown on a change and writes when it runs out. The delayed-save test
    // below depends on the value: it accepts a write no earlier than 2500 ms and gives up at 10000
    // ms, so a different delay means adjusting both limits.
    EXPECT_EQ (options.millisecondsBeforeSaving, 3000);
    EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_EQ (options.processLock, nullptr);

    const auto older = SettingsStoreLocations::optionsFor (SettingsStoreLocations::Location::olderSecond, "Telvaro Dither");
    EXPECT_EQ (older.applicationName, "Telvaro_Dither");
    EXPECT_EQ (older.osxLibrarySubFolder, "Preferences");
}

TEST_F (SettingsStoreTest, FirstRunSetsValuesThatReachTheFileWhenTheProcessorGoes)
{
    // Held by pointer so that the test chooses the moment of deletion and can look at the disk on
    // either side of it.
    auto plugin = std::make_unique<JucePlugin>();

    expectDefaults (*plugin, 0, 0, 0);
    ASSERT_NE (plugin->getPropertiesFile(), nullptr);
    EXPECT_EQ (plugin->getPropertiesFile()->getFile(), current());
    EXPECT_EQ (inMemory (*plugin->getPropertiesFile()), firstRunValues());
    EXPECT_FALSE (current().exists()) << "the first-run values wait for the delayed save";

    // No message loop has run, so the save timer can't have fired. The write checked next can come
    // only from deletion, where the store saves a pending change.
    plugin.reset();

    EXPECT_EQ (readStore (current()), firstRunValues());
    EXPECT_FALSE (olderFirst().exists());
    EXPECT_FALSE (olderSecond().exists());
}

TEST_F (SettingsStoreTest, FirstRunValuesAreWrittenByTheDelayedSave)
{
    // Taken before construction, so the measured time can't come out shorter than the store's own
    // wait. The counter is an unsigned 32-bit value and the subtraction survives its wrap: started
    // at 4294967000 and read again at 500, it gives 796.
    const auto started = juce::Time::getMillisecondCounter();
    JucePlugin plugin;

    // The message loop runs the store's save timer; give up well after its 3000 ms.
    while (! current().exists() && juce::Time::getMillisecondCounter() - started < 10000)
        runMessageLoopFor (50);

    const auto elapsed = juce::Time::getMillisecondCounter() - started;

    ASSERT_TRUE (current().exists());
    // The lower bound rules out a write made by the constructor. It sits 500 ms under the nominal
    // delay to leave room for timer inaccuracy; the polling in 50 ms slices can only make the
    // elapsed time longer.
    EXPECT_GE (elapsed, 2500u) << "written before the save delay";
    EXPECT_EQ (readStore (current()), firstRunValues());
    EXPECT_FALSE (plugin.getPropertiesFile()->needsToBeSaved());
}

TEST_F (SettingsStoreTest, OnlyTheSecondOlderStoreIsCopiedWholeAndSavedAtOnce)
{
    // One known key and one that the processor doesn't use, with the other three first-run keys
    // left out. Dropping unknown keys or filling in missing ones would both make the copy differ
    // from this list.
    const Pairs older { { SettingsKeys::defaultDitherType, "2" }, { "someKeyOfAnotherVersion", "x y" } };
    writeStore (olderSecond(), older);
    const FileSnapshot olderBefore (olderSecond());

    auto plugin = std::make_unique<JucePlugin>();

    // Read while the processor still lives and before any message loop has run, so the copy must
    // have been saved inside the constructor and not by the timer or by deletion.
    EXPECT_EQ (readStore (current()), older) << "on disk as the constructor returns, nothing added";
    EXPECT_EQ (inMemory (*plugin->getPropertiesFile()), older);
    EXPECT_FALSE (plugin->getPropertiesFile()->containsKey (SettingsKeys::showTooltips));
    expectDefaults (*plugin, 2, 0, 0);

    // The second snapshot is taken after the migration's own write, so it tests deletion alone: a
    // store with no pending change must not touch its file again.
    const FileSnapshot currentBefore (current());
    plugin.reset();

    EXPECT_TRUE (olderBefore.unchanged());
    EXPECT_TRUE (currentBefore.unchanged()) << "nothing was pending after the copy";
}

TEST_F (SettingsStoreTest, TheFirstOlderStoreWinsOverTheSecond)
{
    // The two stores share no key, so a merge would be visible. With the first store alone the
    // parameters start as 0, 3, 0; values leaking in from the second would give 2, 3, 1.
    const Pairs first { { SettingsKeys::defaultNoiseShaping, "3" }, { SettingsKeys::showTooltips, "0" } };
    const Pairs second { { SettingsKeys::defaultDitherType, "2" }, { SettingsKeys::defaultBitDepth, "1" } };
    writeStore (olderFirst(), first);
    writeStore (olderSecond(), second);
    const FileSnapshot firstBefore (olderFirst()), secondBefore (olderSecond());

    {
        JucePlugin plugin;
        expectDefaults (plugin, 0, 3, 0);
        EXPECT_EQ (readStore (current()), first);
    }

    // Checked after the inner scope has closed, so that the processor's destructor has also had
    // its chance to write to the older files.
    EXPECT_TRUE (firstBefore.unchanged());
    EXPECT_TRUE (secondBefore.unchanged());
}

TEST_F (SettingsStoreTest, AnExistingCurrentStoreIsUsedAsItIs)
{
    // Tooltips come first here, the reverse of the first-run order, so adding or rewriting keys
    // would show in the comparison. The older store holds a bit depth of 2 that this one lacks;
    // the expected 0 proves that a missing key isn't looked up there.
    const Pairs stored { { SettingsKeys::showTooltips, "0" }, { SettingsKeys::defaultDitherType, "1" } };
    writeStore (current(), stored);
    writeStore (olderFirst(), { { SettingsKeys::defaultDitherType, "2" }, { SettingsKeys::defaultBitDepth, "2" } });
    const FileSnapshot currentBefore (current()), olderBefore (olderFirst());

    {
        JucePlugin plugin;
        expectDefaults (plugin, 1, 0, 0);
        EXPECT_EQ (inMemory (*plugin.getPropertiesFile()), stored) << "no default keys are added";
        EXPECT_FALSE (plugin.getPropertiesFile()->needsToBeSaved());
    }

    EXPECT_TRUE (currentBefore.unchanged());
    EXPECT_TRUE (olderBefore.unchanged());
}

TEST_F (SettingsStoreTest, StoredDefaultsBecomeTheStartingParameters)
{
    // Three different values, so that a default loaded into the wrong parameter can't go
    // unnoticed.
    writeStore (current(), { { SettingsKeys::defaultDitherType, "1" },
                             { SettingsKeys::defaultNoiseShaping, "3" },
                             { SettingsKeys::defaultBitDepth, "2" } });

    JucePlugin plugin;

    expectDefaults (plugin, 1, 3, 2);
    EXPECT_FALSE (plugin.bypass.load());
    EXPECT_FALSE (plugin.abState.load());
    // Construction leaves 5 in both markers, the same value as a successful restore of a state
    // chunk. Tests that want to observe a restore must clear the markers first.
    EXPECT_EQ (plugin.getEngineChangeIndex(), 5);
    EXPECT_EQ (plugin.getEditorChangeIndex(), 5);

    // The stores were filled while every parameter was still Off.
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (plugin.aBuf[i].load(), 0.0f);
        EXPECT_EQ (plugin.bBuf[i].load(), 0.0f);
    }
}

namespace
{
    // The name becomes the suffix of the test's name, so it may hold only letters, digits and
    // underscores and must be unique in the table. The expected value concerns the dither type
    // alone.
    struct StoredValueCase
    {
        const char* name;
        const char* key;
        const char* value;
        int32_t expected;
    };

    // Reading skips leading blanks and stops at the first character that can't continue an
    // integer: \"2.9\" and \"2 bits\" both give 2, and text without leading digits gives 0.
    // Nothing is clamped, so 7 and -1 pass through, and both ends of the 32-bit range arrive
    // intact.
    const StoredValueCase storedValueCases[] = {
        { "OutOfRangeKept",       SettingsKeys::defaultDitherType, "7", 7 },
        { "NoLeadingDigits",      SettingsKeys::defaultDitherType, "abc", 0 },
        { "Empty",                SettingsKeys::defaultDitherType, "", 0 },
        { "FractionDropped",      SettingsKeys::defaultDitherType, "2.9", 2 },
        { "Negative",             SettingsKeys::defaultDitherType, "-1", -1 },
        { "LeadingBlank",         SettingsKeys::defaultDitherType, " 2", 2 },
        { "TrailingText",         SettingsKeys::defaultDitherType, "2 bits", 2 },
        { "SmallestInteger",      SettingsKeys::defaultDitherType, "-2147483648", std::numeric_limits<int32_t>::min() },
        { "LargestInteger",       SettingsKeys::defaultDitherType, "2147483647", std::numeric_limits<int32_t>::max() },
        { "KeyCaseMatters",       "GVXTX8PF8CL", "2", 0 },
    };

    class StoredDefaultValues : public SettingsStoreTest,
                                public ::testing::WithParamInterface<StoredValueCase> {};
}

TEST_P (StoredDefaultValues, AreReadAsLeadingIntegers)
{
    const auto& c = GetParam();
    // The file holds a single key, so the other two parameters must read as 0 through their
    // absence; an existing file gets no first-run values added.
    writeStore (current(), { { c.key, c.value } });

    JucePlugin plugin;

    EXPECT_EQ (plugin.ditherType.load(), c.expected);
    EXPECT_EQ (plugin.noiseShaping.load(), 0);
    EXPECT_EQ (plugin.bitDepth.load(), 0);
}

INSTANTIATE_TEST_SUITE_P (Cases, StoredDefaultValues, ::testing::ValuesIn (storedValueCases),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

//==============================================================================
TEST_F (SettingsStoreTest, AnUnreadableCurrentFileStartsAnEmptyStoreWithoutMigration)
{
    ASSERT_TRUE (current().getParentDirectory().createDirectory());
    ASSERT_TRUE (current().replaceWithText ("this is not a settings store"));
    writeStore (olderFirst(), { { SettingsKeys::defaultDitherType, "2" } });
    const FileSnapshot olderBefore (olderFirst());

    // A current file that exists but can't be parsed still counts as the current store. The older
    // store's 2 is therefore not picked up, and the first-run values aren't set either, which
    // leaves the store with no keys at all.
    auto plugin = std::make_unique<JucePlugin>();

    expectDefaults (*plugin, 0, 0, 0);
    EXPECT_TRUE (inMemory (*plugin->getPropertiesFile()).empty());

    // The next write replaces the file with what the store then holds.
    plugin->getPropertiesFile()->setValue (SettingsKeys::showTooltips, "0");
    plugin.reset();

    // The extra parentheses around the braced list keep the preprocessor from splitting it into
    // several macro arguments at its commas.
    EXPECT_EQ (readStore (current()), (Pairs { { SettingsKeys::showTooltips, "0" } }));
    EXPECT_TRUE (olderBefore.unchanged());
}

TEST_F (SettingsStoreTest, AnUnreadableOlderFileStillCountsAsFound)
{
    ASSERT_TRUE (olderFirst().getParentDirectory().createDirectory());
    ASSERT_TRUE (olderFirst().replaceWithText ("\x01\x02 garbage"));
    // A readable second store waits behind the unreadable first one. A dither type of 2 would mean
    // that the search had moved on instead of stopping at the first file it found.
    writeStore (olderSecond(), { { SettingsKeys::defaultDitherType, "2" } });
    const FileSnapshot firstBefore (olderFirst()), secondBefore (olderSecond());

    {
        JucePlugin plugin;

        expectDefaults (plugin, 0, 0, 0);
        // This has to be checked before the next line, because readStore returns an empty list for
        // a missing file too. Together they show a real file that holds an empty store.
        EXPECT_TRUE (current().existsAsFile()) << "written at once";
        EXPECT_TRUE (readStore (current()).empty()) << "holding no keys, not the first-run values";
        EXPECT_TRUE (inMemory (*plugin.getPropertiesFile()).empty());
    }

    EXPECT_TRUE (firstBefore.unchanged());
    EXPECT_TRUE (secondBefore.unchanged());
}

TEST_F (SettingsStoreTest, AFolderInPlaceOfTheCurrentFileIsSurvived)
{
    // Creates a folder at the very path where the settings file belongs. The path then exists, so
    // the older store's 2 is not migrated and the parameters start at 0.
    ASSERT_TRUE (current().createDirectory());
    writeStore (olderFirst(), { { SettingsKeys::defaultDitherType, "2" } });

    {
        JucePlugin plugin;
        expectDefaults (plugin, 0, 0, 0);
        // Leaves a change pending, so that the destructor really attempts a write onto a path that
        // is a folder. The attempt must fail quietly and leave the folder where it is.
        plugin.getPropertiesFile()->setValue (SettingsKeys::defaultBitDepth, "1");
    }

    EXPECT_TRUE (current().isDirectory());
}

TEST_F (SettingsStoreTest, AnUnwritableFolderKeepsTheValuesInMemoryAndTriesAgainNextTime)
{
    // A regular file where the configuration folder should be: nothing below it can be made.
    const auto blocked = home.folder().getChildFile ("blocked");
    ASSERT_TRUE (blocked.replaceWithText ("a file, not a folder"));
    home.set ("XDG_CONFIG_HOME", blocked.getFullPathName());

    // The second round meets the same conditions as the first, as nothing could be written. It
    // must again treat this as a first run and fill all four values in memory.
    for (int instance = 0; instance < 2; ++instance)
    {
        JucePlugin plugin;
        expectDefaults (plugin, 0, 0, 0);
        EXPECT_EQ (inMemory (*plugin.getPropertiesFile()), firstRunValues()) << "instance " << instance;
    }

    EXPECT_TRUE (blocked.existsAsFile());
}

//==============================================================================
TEST_F (SettingsStoreTest, APendingChangeReachesTheFileWhenTheProcessorIsDeleted)
{
    // All four keys exist from the start, so each setValue below replaces a value in place and the
    // order in the file stays that of the first run.
    writeStore (current(), firstRunValues());

    auto plugin = std::make_unique<JucePlugin>();
    plugin->getPropertiesFile()->setValue (SettingsKeys::defaultDitherType, juce::String (2));
    plugin->getPropertiesFile()->setValue (SettingsKeys::showTooltips, "0");
    EXPECT_EQ (readStore (current()), firstRunValues()) << "not yet written";

    plugin.reset();

    EXPECT_EQ (readStore (current()), (Pairs { { SettingsKeys::defaultDitherType, "2" },
                                               { SettingsKeys::defaultNoiseShaping, "0" },
                                               { SettingsKeys::defaultBitDepth, "0" },
                                               { SettingsKeys::showTooltips, "0" } }));

    // A second processor opens the file that the first one left, which closes the loop: the
    // changed default of 2 becomes its starting dither type.
    JucePlugin next;
    expectDefaults (next, 2, 0, 0);
}

namespace
{
    // Shared by the two recording types and outliving each test, so it must be cleared before the
    // deletion that is to be observed.
    std::vector<juce::String> teardown;

    struct RecordingAlgo : Algo
    {
        using Algo::Algo;
        // The entry is made before Algo's own destructor runs. The override compiles only while
        // Algo has a virtual destructor, which deleting through the processor's pointer to the
        // base type needs anyway.
        ~RecordingAlgo() override { teardown.push_back ("engine"); }
    };

    struct RecordingStore : juce::PropertiesFile
    {
        using juce::PropertiesFile::PropertiesFile;

        ~RecordingStore() override
        {
            // The base destructor writes the pending change after this line.
            teardown.push_back ("store");
        }
    };
}

TEST_F (SettingsStoreTest, TheDestructorDeletesTheEngineAndThenTheStore)
{
    using SettingsStoreLocations::Location;

    auto plugin = std::make_unique<JucePlugin>();
    auto& algo = JucePluginTestAccess::algo (*plugin);
    auto& settings = JucePluginTestAccess::settings (*plugin);

    algo = std::make_unique<RecordingAlgo> (plugin.get());
    // The new store is built before the assignment deletes the old one, so it opens without a file
    // and starts empty. The old store then writes its pending first-run values on deletion. The
    // last writer replaces the whole file, which is why only the bit depth is left in it at the
    // end.
    settings = std::make_unique<RecordingStore> (current(), SettingsStoreLocations::optionsFor (Location::current, plugin->getName()));
    settings->setValue (SettingsKeys::defaultBitDepth, "2");

    teardown.clear();
    // The references algo and settings point into the processor and dangle from here on; the
    // checks below use only the recorded list and the file.
    plugin.reset();

    EXPECT_EQ (teardown, (std::vector<juce::String> { "engine", "store" }));
    EXPECT_EQ (readStore (current()), (Pairs { { SettingsKeys::defaultBitDepth, "2" } }));
}
