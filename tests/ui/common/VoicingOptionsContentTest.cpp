/*
 * Tests VoicingOptionsContent, the dialog body that edits AppState's equalVoices, dupBass and
 * dupBassOct. Clicks reach the body through mouseUp and flip a flag only inside that row's hit
 * area. Each real change sends one model change message, which ChangeCounter counts once the
 * message loop has run. The octave box is enabled only while bass doubling is on.
 * showVoicingOptionsDialog wraps the body in a HarvaneDialogOverlay, and Escape closes it without
 * undoing edits.
 */
#include "ui/UiTestSupport.h"

#include "ui/common/HarvaneDialogOverlay.h"
#include "ui/common/VoicingOptionsContent.h"

namespace harvane::test
{
namespace
{
/** Counts the model's change messages once they are delivered. */
struct ChangeCounter  : juce::ChangeListener
{
    explicit ChangeCounter (AppState& m) : model (m)    { model.addChangeListener (this); }
    ~ChangeCounter() override                           { model.removeChangeListener (this); }
    void changeListenerCallback (juce::ChangeBroadcaster*) override    { ++count; }

    /** The messages delivered after letting the message loop run. */
    int settle()
    {
        // Change messages are delivered asynchronously; 30 ms of message loop lets pending ones
        // arrive before the count is read.
        runMessagesFor (30);
        return count;
    }

    AppState& model;
    int count = 0;
};

class VoicingOptionsContentTest  : public UiTest
{
protected:
    VoicingOptionsContentTest()
    {
        folder.createDirectory();
    }

    ~VoicingOptionsContentTest() override
    {
        // Dialogs left open are deleted before the model is reset and its folder removed.
        for (auto* overlay : HarvaneDialogOverlay::getOpenOverlays())
            delete overlay;

        model.reset();
        folder.deleteRecursively();
    }

    static void click (juce::Component& body, juce::Point<int> position)
    {
        // mouseUp is called directly; the body acts on the release alone.
        body.mouseUp (mouseEventAt (body, position));
    }

    // getNonexistentChildFile picks an unused name, and the constructor creates the folder.
    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("harvane-voicing", {}) };
    std::unique_ptr<AppState> model = std::make_unique<AppState> (folder.getChildFile ("saved_progressions.xml"));
};

TEST_F (VoicingOptionsContentTest, ClicksFlipTheOptionsOnlyInsideTheirRowsAndEachPostsOneChange)
{
    VoicingOptionsContent body (*model);
    ChangeCounter changes (*model);
    EXPECT_EQ (body.getBounds(), juce::Rectangle<int> (0, 0, 412, 82));
    EXPECT_EQ (body.octaveBox.getBounds(), juce::Rectangle<int> (128, 40, 64, 24));

    struct Row
    {
        juce::Point<int> position;
        bool equalVoices, dupBass;
    };

    // The rows run in order, and each leaves the state for the next. (411,0) turns equal voices on
    // and (0,27) turns them off. (119,38) turns doubling on and (10,65) turns it off. The other
    // clicks hit nothing.
    const Row rows[] = {
        { { 411, 0 },  true,  false },   // the whole first row, to the right edge
        { { 0, 27 },   false, false },
        { { 200, 28 }, false, false },   // between the rows
        { { 119, 38 }, false, true },
        { { 200, 50 }, false, true },    // right of the 120-pixel hit area of "Double bass"
        { { 10, 65 },  false, false },
        { { 10, 66 },  false, false },   // below it
    };

    auto expectedChanges = 0;

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.position.toString());
        // Only a click that changes a flag should add a change message.
        const auto changed = model->equalVoices != row.equalVoices || model->dupBass != row.dupBass;
        click (body, row.position);
        EXPECT_EQ (model->equalVoices, row.equalVoices);
        EXPECT_EQ (model->dupBass, row.dupBass);
        EXPECT_EQ (body.octaveBox.isEnabled(), row.dupBass);
        expectedChanges += changed ? 1 : 0;
        EXPECT_EQ (changes.settle(), expectedChanges);
    }
}

TEST_F (VoicingOptionsContentTest, TheOctaveBoxStoresOnlyARealChangeAndShowsTheClampedValue)
{
    model->dupBassOct = 5;
    model->dupBass = true;
    VoicingOptionsContent body (*model);
    // The stored octave 5 is outside the box's items, so it shows item 2. Item ids equal octave
    // numbers, as the later selections storing 1 and 2 show.
    EXPECT_EQ (body.octaveBox.getSelectedId(), 2);
    EXPECT_TRUE (body.octaveBox.isEnabled());

    ChangeCounter changes (*model);
    // sendNotificationSync runs onChange at once, before the model is checked.
    body.octaveBox.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (model->dupBassOct, 1);
    EXPECT_EQ (changes.settle(), 1);

    // A notification for the item already stored (a re-selection) stores and sends nothing.
    body.octaveBox.onChange();
    EXPECT_EQ (changes.settle(), 1);

    // Item 2 was on display before, but the model holds 1, so this is a real change and is stored.
    body.octaveBox.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (model->dupBassOct, 2);
    EXPECT_EQ (changes.settle(), 2);
}

TEST_F (VoicingOptionsContentTest, TheOctaveWordFadesWhileBassDoublingIsOff)
{
    VoicingOptionsContent body (*model);
    const auto octaveWordAlpha = [&body]
    {
        const auto image = paintToImage (body);
        auto strongest = 0;

        // Scans the strip right of the octave box, at its height, for the strongest alpha of the
        // drawn word.
        for (int y = 40; y < 64; ++y)
            for (int x = 200; x < 260; ++x)
                strongest = juce::jmax (strongest, (int) image.getPixelAt (x, y).getAlpha());

        return strongest;
    };

    // About half alpha while doubling is off; the click at (10,50) turns it on and the word is
    // drawn opaque.
    EXPECT_NEAR (octaveWordAlpha(), 128, 3);
    click (body, { 10, 50 });
    EXPECT_EQ (octaveWordAlpha(), 255);
}

TEST_F (VoicingOptionsContentTest, EscapeClosesTheDialogAndKeepsEveryChange)
{
    juce::Component top;
    top.setSize (1280, 860);
    auto* overlay = showVoicingOptionsDialog (&top, *model);
    ASSERT_NE (overlay, nullptr);
    ASSERT_EQ (overlay->getNumButtons(), 1);

    auto* body = dynamic_cast<VoicingOptionsContent*> (overlay->getContent());
    ASSERT_NE (body, nullptr);
    // The first click turns equal voices on; the second turns bass doubling on, which enables the
    // octave box.
    click (*body, { 10, 10 });
    click (*body, { 10, 50 });
    body->octaveBox.setSelectedId (2, juce::sendNotificationSync);

    // The overlay is deleted through the message loop, and the SafePointer turns null when that
    // happens.
    juce::Component::SafePointer<HarvaneDialogOverlay> safeOverlay (overlay);
    overlay->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (runMessagesUntil ([&safeOverlay] { return safeOverlay == nullptr; }));
    EXPECT_TRUE (model->equalVoices);
    EXPECT_TRUE (model->dupBass);
    EXPECT_EQ (model->dupBassOct, 2);

    // Reopening shows the model as it is now.
    VoicingOptionsContent reopened (*model);
    EXPECT_EQ (reopened.octaveBox.getSelectedId(), 2);
    EXPECT_TRUE (reopened.octaveBox.isEnabled());
}
} // namespace
} // namespace harvane::test
