/*
 * Checks how ToastOverlay shows the model's status texts. Each test posts a text through AppState,
 * delivers the change message, then inspects the pill's message, bounds, pixels and hit testing.
 * The overlay listens to the shared AppState and takes each brief text out of it. It hides that
 * text when its timer fires, and keeps a lasting text underneath until its pill is clicked. The
 * fixture lays the toast over a panel across the whole 1280 by 860 content so that click routing
 * can be checked.
 */
#include "ui/UiTestSupport.h"

#include "ui/common/ToastOverlay.h"

#include <cmath>

namespace harvane::test
{
namespace
{
/** An editor's content stand-in with a panel under a toast that covers it all, on a model with a
    library of its own in a temporary folder. */
class ToastOverlayTest  : public UiTest
{
protected:
    ToastOverlayTest()
    {
        content.setSize (1280, 860);
        content.setVisible (true);
        content.addAndMakeVisible (panel);
        panel.setBounds (content.getLocalBounds());
        content.addAndMakeVisible (toast);
        // The toast covers the same area as the panel, so any point the panel receives proves the
        // toast let the click through.
        toast.setBounds (content.getLocalBounds());
    }

    ~ToastOverlayTest() override
    {
        // The model's library file lives in this per-test folder, which is removed here so runs
        // leave nothing behind.
        folder.deleteRecursively();
    }

    /** Sets a status text and lets the change message arrive. */
    void announce (const juce::String& text)
    {
        state.setStatusText (text);
        // Change messages are asynchronous; without dispatching them, the toast would not yet have
        // seen the text.
        state.dispatchPendingMessages();
    }

    static int textWidth (const juce::String& text)
    {
        // Measures as the toast is expected to, in 14-point sans rounded up, so that widths
        // compare exactly.
        return (int) std::ceil (sansFont (14.0f, 0).getStringWidthFloat (text));
    }

    // The Uuid in the name keeps repeated or parallel runs from sharing a library.
    const juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getChildFile ("harvane_toast_test_" + juce::Uuid().toString()) };
    AppState state { folder.getChildFile ("saved_progressions.xml") };
    juce::Component content, panel;
    // Declared after state, so it is built after and destroyed before the model it listens to.
    ToastOverlay toast { state };
};

TEST_F (ToastOverlayTest, APillAtLeast160WideSitsCentredAboveTheBottomEdge)
{
    const juce::String shortText ("Cmaj7 added");
    const juce::String longText ("Melody imported: 48 notes over 8 bars, harmonized in D minor");
    // The short text plus 32 stays under 160, so its pill takes the minimum width. The long text
    // is over 128, so its pill grows past that minimum.
    ASSERT_LT (textWidth (shortText) + 32, 160);
    ASSERT_GT (textWidth (longText), 128);

    announce (shortText);
    EXPECT_EQ (toast.getMessage(), shortText);
    // Centred: (1280 - 160) / 2 = 560. Kept 24 above the bottom: 860 - 24 - 32 = 804.
    EXPECT_EQ (toast.getPillBounds(), juce::Rectangle<int> (560, 804, 160, 32));
    EXPECT_EQ (toast.getHeight() - toast.getPillBounds().getBottom(), 24);

    announce (longText);
    EXPECT_EQ (toast.getPillBounds().getWidth(), textWidth (longText) + 32);
    EXPECT_EQ (toast.getPillBounds().getX(), (1280 - (textWidth (longText) + 32)) / 2);
}

TEST_F (ToastOverlayTest, EachTextIsTakenFromTheModelAndAChangeWithoutTextKeepsThePill)
{
    announce ("Chords detected");
    EXPECT_TRUE (state.takeStatusText().isEmpty()) << "shown once: the toast took it";

    // A change message with no new text must leave the shown message alone.
    state.sendChangeMessage();
    state.dispatchPendingMessages();
    EXPECT_EQ (toast.getMessage(), "Chords detected");

    // Calling the timer callback directly stands in for the display time running out, without
    // waiting for it.
    toast.timerCallback();
    EXPECT_TRUE (toast.getMessage().isEmpty());
    EXPECT_EQ (paintToImage (toast).getPixelAt (640, 820).getAlpha(), 0) << "hidden: nothing drawn";
}

TEST_F (ToastOverlayTest, ANewTextGetsTheFullTimeFromItsOwnArrival)
{
    announce ("First");
    // The first text has used 800 ms of its time when the second arrives and restarts the timer.
    runMessagesFor (800);
    announce ("Second");

    // The first text's time would have ended 800 ms after the second arrived.
    runMessagesFor (1100);
    EXPECT_EQ (toast.getMessage(), "Second");
    EXPECT_TRUE (runMessagesUntil ([&] { return toast.getMessage().isEmpty(); }, 1500));
}

TEST_F (ToastOverlayTest, ThePillTakesThePrimaryTextColourOfEachTheme)
{
    announce ("Melody imported");

    for (const bool dark : bothThemes)
    {
        darkMode = dark;
        const auto image = paintToImage (toast);
        const auto pill = toast.getPillBounds();
        // Sampled 20 px in from the pill's left edge at its centre height, where no text is drawn.
        EXPECT_EQ (hex (image.getPixelAt (pill.getX() + 20, pill.getCentreY())), dark ? "FFF1F0EC" : "FF281C13");
        EXPECT_EQ (image.getPixelAt (40, 40).getAlpha(), 0) << "nothing but the pill is drawn";

        // The text is drawn in the surface colour of the theme inside the pill.
        bool textFound = false;

        // Searches the whole pill for one pixel within 8 of the surface colour, since
        // anti-aliasing leaves few exact matches.
        for (int x = pill.getX(); x < pill.getRight() && ! textFound; ++x)
            for (int y = pill.getY(); y < pill.getBottom() && ! textFound; ++y)
                textFound = closeColours (image.getPixelAt (x, y), juce::Colour (dark ? 0xFF22242E : 0xFFFAF6EE), 8);

        EXPECT_TRUE (textFound);
    }
}

TEST_F (ToastOverlayTest, ClicksOnThePillReachThePanelUnderneath)
{
    announce ("Cmaj7 added");
    // The pill is showing, yet the panel under it is the one hit.
    EXPECT_EQ (content.getComponentAt (toast.getPillBounds().getCentre()), &panel);
}

TEST_F (ToastOverlayTest, ALastingTextStaysUnderBriefOnesUntilItsPillIsClicked)
{
    // A lasting text is set apart from the brief status text and stays in the model until it is
    // dismissed.
    state.setLastingStatusText ("Couldn't save library");
    state.dispatchPendingMessages();
    EXPECT_EQ (toast.getMessage(), "Couldn't save library");
    EXPECT_TRUE (toast.showsLastingText());

    announce ("Cmaj7 added");
    EXPECT_EQ (toast.getMessage(), "Cmaj7 added");
    EXPECT_EQ (content.getComponentAt (toast.getPillBounds().getCentre()), &panel) << "a brief text takes no click";

    toast.timerCallback();
    EXPECT_EQ (toast.getMessage(), "Couldn't save library") << "back once the brief text's time is over";

    const auto pill = toast.getPillBounds();
    // Only a lasting text's pill takes clicks; the rest of the toast still lets clicks through.
    EXPECT_EQ (content.getComponentAt (pill.getCentre()), &toast);
    EXPECT_EQ (content.getComponentAt (40, 40), &panel) << "everywhere else, clicks reach the panels";

    toast.mouseUp (mouseEventAt (toast, pill.getCentre()));
    // Lets the toast see the model's change after the click cleared the lasting text.
    state.dispatchPendingMessages();
    EXPECT_TRUE (toast.getMessage().isEmpty());
    EXPECT_TRUE (state.getLastingStatusText().isEmpty());
    EXPECT_EQ (paintToImage (toast).getPixelAt (pill.getCentreX(), pill.getCentreY()).getAlpha(), 0);
}

} // namespace
} // namespace harvane::test
