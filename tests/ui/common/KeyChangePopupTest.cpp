/*
 * Exercises KeyChangePopup by building it from a KeyInfo and a mode flag, sending synthetic
 * mouse-ups at disc centres and fixed button points, and reading back its selection, labels and
 * painted pixels. The flag chooses between two modes. Setting a key makes the popup 488 tall with
 * room for the reset line; modulating from a key in force makes it 452 tall, and the key in force
 * is marked and cannot be chosen. Closing is checked through a real CallOutBox on a desktop
 * window, so that test needs a display and pumps messages until the box deletes the popup.
 */
#include "ui/UiTestSupport.h"

#include "ui/common/KeyChangePopup.h"

#include <optional>

namespace harvane::test
{
namespace
{
class KeyChangePopupTest  : public UiTest
{
protected:
    // Only mouseUp is sent, and every test here selects through release alone.
    static void clickAt (KeyChangePopup& popup, juce::Point<float> position)
    {
        popup.mouseUp (mouseEventAt (popup, position.roundToInt()));
    }

    // discCentre is static, so a disc sits at the same place in any popup, keyed only by its id.
    static void clickKey (KeyChangePopup& popup, int keyId)    { clickAt (popup, KeyChangePopup::discCentre (keyId)); }

    // Points in the popup's own coordinates. The reset line at y 458 lies below the 452-px
    // modulate height, so only the set-key layout has it.
    static juce::Point<float> actionButton()    { return { 170.0f, 414.0f }; }
    static juce::Point<float> resetLine()       { return { 170.0f, 458.0f }; }
};

TEST_F (KeyChangePopupTest, OpensOnTheGivenKeyOrAFifthAboveItWhenModulating)
{
    // A row gives the start key and mode, then the expected opening state: selection,
    // alternate-spelling flag, short label, display name and the id of the key in force.
    struct Row
    {
        const char* root; const char* mode; bool setKeyMode;
        int selectedId; bool alternate; const char* label; const char* displayName; int currentId;
    };
    const Row rows[] = {
        { "C",  "major", true,  0,  false, "C",   "C major",  -1 },
        { "E",  "minor", true,  13, false, "Em",  "E minor",  -1 },
        { "Eb", "minor", true,  18, false, "Ebm", "Eb minor", -1 },
        { "D#", "minor", true,  18, true,  "D#m", "D# minor", -1 },
        { "Ab", "minor", true,  17, true,  "Abm", "Ab minor", -1 },
        { "Gb", "major", true,  6,  true,  "Gb",  "Gb major", -1 },
        { "C#", "major", true,  7,  true,  "C#",  "C# major", -1 },
        { "A#", "major", true,  0,  false, "C",   "C major",  -1 },
        { "A#", "minor", true,  12, false, "Am",  "A minor",  -1 },
        { "G",  "major", false, 2,  false, "D",   "D major",  1 },
        { "F",  "major", false, 0,  false, "C",   "C major",  11 },
        { "A",  "major", false, 4,  false, "E",   "E major",  3 },
        // a minor key in force is marked as itself, and the preselection stays minor
        { "A",  "minor", false, 13, false, "Em",  "E minor",  12 },
        { "C",  "minor", false, 22, false, "Gm",  "G minor",  21 },
        // spellings the circle does not use are found by their pitch
        { "G#", "major", false, 9,  false, "Eb",  "Eb major", 8 },
        { "A#", "minor", false, 20, false, "Fm",  "F minor",  19 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.root) + " " + row.mode + (row.setKeyMode ? " set" : " modulate"));
        // The score has no effect on any of the expectations.
        KeyChangePopup popup ({ row.root, row.mode, 0.3 }, row.setKeyMode);
        // In these rows major keys have ids below 12 and minor keys 12 and up, so Em is 13 and Am
        // is 12.
        EXPECT_EQ (popup.getSelectedId(), row.selectedId);
        // D# minor, Ab minor, Gb major and C# major open on the disc shared with another spelling,
        // flagged as the alternate one. A# is not kept: it opens as C major or A minor in set
        // mode.
        EXPECT_EQ (popup.isAlternateSpelling(), row.alternate);
        EXPECT_EQ (popup.getKeyLabel(), row.label);
        EXPECT_EQ (popup.getKeyDisplayName(), row.displayName);
        // Set mode has no key in force (-1). In modulate mode the given key becomes current and
        // the selection moves a fifth up: G major (1) opens on D major (2), and A minor (12) on E
        // minor (13).
        EXPECT_EQ (popup.getCurrentId(), row.currentId);
        EXPECT_EQ (popup.getHeight(), row.setKeyMode ? 488 : 452);
    }
}

TEST_F (KeyChangePopupTest, ClicksOnTheDiscsSelectAndSwitchSpellings)
{
    // Each row lists disc ids clicked in order, then the selection and label expected after the
    // last click.
    struct Row { const char* what; KeyInfo start; bool setKeyMode; std::vector<int> clicks; int selectedId; const char* label; };
    const Row rows[] = {
        { "a click on another key selects it",           { "C", "major" },  true,  { 9 },           9,  "Eb" },
        { "a minor disc selects the minor key",          { "C", "major" },  true,  { 21 },          21, "Cm" },
        { "Gb clicked again reads F#",                   { "Gb", "major" }, true,  { 6 },           6,  "F#" },
        { "and once more Gb again",                      { "Gb", "major" }, true,  { 6, 6 },        6,  "Gb" },
        { "a new key drops the other spelling",          { "Gb", "major" }, true,  { 7 },           7,  "Db" },
        { "D#m from Ebm on the second click",            { "C", "major" },  true,  { 18, 18 },      18, "D#m" },
        { "a key without a second spelling stays put",   { "C", "major" },  true,  { 0, 0 },        0,  "C" },
        { "the key in force cannot be chosen",           { "G", "major" },  false, { 1 },           2,  "D" },
        { "but any other can",                           { "G", "major" },  false, { 0 },           0,  "C" },
        { "nor can a minor key in force",                { "A", "minor" },  false, { 12 },          13, "Em" },
        { "though its relative major can",               { "A", "minor" },  false, { 0 },           0,  "C" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        KeyChangePopup popup (row.start, row.setKeyMode);

        // Repeating a click on the selected disc toggles its spelling when it has two, as the Gb
        // and Ebm rows show.
        for (auto id : row.clicks)
            clickKey (popup, id);

        EXPECT_EQ (popup.getSelectedId(), row.selectedId);
        EXPECT_EQ (popup.getKeyLabel(), row.label);
    }

    // These misses hit the circle's middle, a gap and the corner. Each must leave the selection on
    // C.
    KeyChangePopup popup ({ "C", "major" }, true);

    for (const auto miss : { juce::Point<float> (170, 206), juce::Point<float> (200, 90), juce::Point<float> (5, 5) })
    {
        clickAt (popup, miss);
        EXPECT_EQ (popup.getSelectedId(), 0);
    }
}

TEST_F (KeyChangePopupTest, TheActionButtonHandsOutTheKeyAndTheResetLineResetsThenTheBoxCloses)
{
    // The popup has to sit in a real CallOutBox on a desktop window for closing to be observable.
    ASSERT_TRUE (displayReady);
    juce::Component window;
    window.setSize (800, 700);
    window.addToDesktop (0);
    window.setVisible (true);

    struct Row { const char* what; KeyInfo start; bool setKeyMode; std::vector<int> clicks; juce::Point<float> press;
                 std::optional<KeyInfo> handedOut; bool reset; };
    const Row rows[] = {
        { "D# minor keeps its spelling", { "D#", "minor" }, true, {}, actionButton(), KeyInfo { "D#", "minor", 1.0 }, false },
        { "a chosen major key",          { "C", "major" },  true, { 10 }, actionButton(), KeyInfo { "Bb", "major", 1.0 }, false },
        { "modulating to a minor key",   { "G", "major" },  false, { 16 }, actionButton(), KeyInfo { "C#", "minor", 1.0 }, false },
        { "reset to auto-detect",        { "E", "minor" },  true, { 3 }, resetLine(), std::nullopt, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // The box takes ownership. The SafePointer becomes null once the box deletes the popup,
        // and that is how closing is detected.
        auto owned = std::make_unique<KeyChangePopup> (row.start, row.setKeyMode);
        juce::Component::SafePointer<KeyChangePopup> popup (owned.get());
        std::optional<KeyInfo> handedOut;
        auto resets = 0;
        // The callbacks capture locals by reference. That holds because each row waits for the
        // popup to be gone before those locals leave scope.
        popup->onKeySelected = [&handedOut] (const KeyInfo& key) { handedOut = key; };
        popup->onReset = [&resets] { ++resets; };

        juce::CallOutBox::launchAsynchronously (std::move (owned), { 400, 10, 1, 1 }, &window);
        // The launch is asynchronous, so messages are pumped until the popup has a CallOutBox
        // ancestor before any click is sent.
        ASSERT_TRUE (runMessagesUntil ([&popup] { return popup->findParentComponentOfClass<juce::CallOutBox>() != nullptr; }));

        for (auto id : row.clicks)
            clickKey (*popup, id);

        clickAt (*popup, row.press);
        EXPECT_TRUE (runMessagesUntil ([&popup] { return popup == nullptr; })) << "the call-out box closes";

        ASSERT_EQ (handedOut.has_value(), row.handedOut.has_value());
        if (handedOut.has_value())
        {
            EXPECT_EQ (handedOut->root, row.handedOut->root);
            EXPECT_EQ (handedOut->mode, row.handedOut->mode);
            // In every row the handed-out score is 1.0, whatever score the start key had.
            EXPECT_EQ (handedOut->score, 1.0);
        }
        // The reset line fires onReset exactly once and hands out no key, and the box still
        // closes.
        EXPECT_EQ (resets, row.reset ? 1 : 0);
    }
}

TEST_F (KeyChangePopupTest, PaintsTheKeyInForceTheChoiceAndTheButtonInEitherTheme)
{
    const auto pixelNear = [] (const juce::Image& image, juce::Point<float> centre)
    {
        // Inside the disc, clear of its outline and its label.
        return image.getPixelAt ((int) centre.x - 14, (int) centre.y);
    };

    for (auto dark : bothThemes)
    {
        SCOPED_TRACE (dark ? "dark" : "light");
        darkMode = dark;
        // The selection blue and the popup surface colour for the current theme.
        const auto blue = juce::Colour (dark ? 0xFF88A7FD : 0xFF5194D5);
        const auto surface = juce::Colour (dark ? 0xFF22242E : 0xFFFAF6EE);

        KeyChangePopup modulate ({ "G", "major" }, false);
        const auto image = paintToImage (modulate);
        // With G major in force, disc 1 takes a fixed colour in both themes, disc 2 (the
        // preselected D major) is blue, and disc 3 is plain surface.
        EXPECT_TRUE (closeColours (pixelNear (image, KeyChangePopup::discCentre (1)), juce::Colour (0xFFE8A87C)));
        EXPECT_TRUE (closeColours (pixelNear (image, KeyChangePopup::discCentre (2)), blue));
        EXPECT_TRUE (closeColours (pixelNear (image, KeyChangePopup::discCentre (3)), surface));
        // (20, 396) lies on the action button, which is drawn in the selection blue.
        EXPECT_TRUE (closeColours (image.getPixelAt (20, 396), blue)) << "the action button";

        KeyChangePopup setKey ({ "E", "minor" }, true);
        const auto setKeyImage = paintToImage (setKey);
        // In set mode E minor (13) is selected, but disc 1 stays surface-coloured because nothing
        // is in force.
        EXPECT_TRUE (closeColours (pixelNear (setKeyImage, KeyChangePopup::discCentre (13)), blue));
        EXPECT_TRUE (closeColours (pixelNear (setKeyImage, KeyChangePopup::discCentre (1)), surface))
            << "no key is marked as in force";
    }
}
} // namespace
} // namespace harvane::test
