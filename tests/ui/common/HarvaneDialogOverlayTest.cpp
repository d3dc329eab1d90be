/*
 * Tests for the modal dialog overlay. The overlay is shown for an anchor component over that
 * anchor's top-level window, and it reports one result per dialog: a button index, or -1 for a
 * cancel. The tests cover Return, Escape, clicks and programmatic triggers; the overlay deletes
 * itself later through the message loop. They also cover the registry of open overlays, which can
 * be queried and closed per window. Other tests measure the card layout at several window scales
 * and probe painted pixels in both themes. The rest check keyboard focus and Tab order in a real
 * desktop window. Each test shows its dialogs over the Window member's panel and collects results
 * in the fixture.
 */
#include "ui/UiTestSupport.h"

#include "ui/common/HarvaneDialogOverlay.h"

#include <cmath>

namespace harvane::test
{
namespace
{
using Overlay = HarvaneDialogOverlay;
using SafeOverlay = juce::Component::SafePointer<Overlay>;

/** A window stand-in: a top-level component at the editor's logical size with a panel inside,
    which is what dialogs are anchored to. */
struct Window
{
    // The default size is the 1280 by 860 logical size that the scaling test divides by.
    explicit Window (int width = 1280, int height = 860)
    {
        top.setSize (width, height);
        top.addAndMakeVisible (panel);
        panel.setBounds (10, 10, 100, 100);
    }

    juce::Component top, panel;
};

class HarvaneDialogOverlayTest  : public UiTest
{
protected:
    // Runs before the Window member is destroyed, so every overlay is deleted while its parent
    // still exists.
    ~HarvaneDialogOverlayTest() override
    {
        // Whatever a test left open goes before the windows it was shown in.
        for (auto* overlay : Overlay::getOpenOverlays())
            delete overlay;
    }

    /** Shows a dialog with a 412 by 100 body and the given buttons, recording every result. */
    Overlay* showDialog (std::vector<DialogButtonSpec> specs)
    {
        auto body = std::make_unique<juce::Component>();
        body->setSize (412, 100);
        // The callback only appends, so a test can check both the result and how many times it was
        // reported.
        return Overlay::show (&window.panel, "Detect Chords", std::move (body), std::move (specs),
                              [this] (int result) { results.push_back (result); });
    }

    static void click (juce::Component& component, juce::Point<int> position)
    {
        // Calls the handlers directly rather than sending events through a peer, so these tests
        // need no desktop window.
        component.mouseDown (mouseEventAt (component, position));
        component.mouseUp (mouseEventAt (component, position));
    }

    Window window;
    std::vector<int> results;
};

TEST_F (HarvaneDialogOverlayTest, KeysAndClicksReportTheirResultOnceAndTheOverlayGoesAfterwards)
{
    using Action = std::function<void (Overlay&)>;
    const auto escape = [] (Overlay& o) { o.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); };
    const auto enter = [] (Overlay& o) { o.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); };
    const auto clickButton = [] (int index) -> Action
    {
        return [index] (Overlay& o) { auto* b = o.getButton (index); click (*b, b->getLocalBounds().getCentre()); };
    };

    struct Row
    {
        const char* what;
        std::vector<DialogButtonSpec> buttons;
        std::vector<Action> actions;
        std::vector<int> expected;
        bool stillOpen;
    };

    const std::vector<DialogButtonSpec> cancelOk { { "Cancel" }, { "Detect", true } };
    // Each row shows a fresh dialog and runs its actions in order. With cancelOk, Return gives 1
    // (the last button) and any cancel gives -1. Once a result has been reported, later actions
    // report nothing more.
    const Row rows[] = {
        { "Return presses the last button",            cancelOk, { enter },                         { 1 },  false },
        { "a click on a button reports its index",     cancelOk, { clickButton (0) },               { 0 },  false },
        { "Escape cancels even with a Cancel button",  cancelOk, { escape },                        { -1 }, false },
        { "a click outside the card cancels",          cancelOk, { [] (Overlay& o) { click (o, { 2, 2 }); } }, { -1 }, false },
        { "a click on the card itself does nothing",   cancelOk, { [] (Overlay& o) { click (o, o.getCardBounds().getTopLeft() + juce::Point<int> (5, 5)); } }, {}, true },
        { "a button then Escape: the button only",     cancelOk, { clickButton (1), escape, enter }, { 1 },  false },
        { "trigger by program, out of range ignored",  cancelOk, { [] (Overlay& o) { o.triggerButton (2); o.triggerButton (-1); o.triggerButton (0); } }, { 0 }, false },
        { "no buttons: Return does nothing",           {},       { enter },                         {},     true },
        { "no buttons: Escape cancels",                {},       { enter, escape },                 { -1 }, false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        results.clear();
        SafeOverlay overlay (showDialog (row.buttons));

        for (const auto& action : row.actions)
            action (*overlay);

        // The result arrives synchronously inside the action. The overlay is deleted only after
        // the message loop runs.
        EXPECT_EQ (results, row.expected);
        runMessagesFor (20);
        // A dialog that gave a result must be gone after the messages run. One that gave none,
        // such as after a click on the card, must still be open.
        EXPECT_EQ (overlay != nullptr, row.stillOpen);
        EXPECT_EQ (results, row.expected) << "no second result after the deferred deletion";
        // Deletes whatever is still open; the SafePointer reads null if the overlay already went.
        delete overlay.getComponent();
    }
}

TEST_F (HarvaneDialogOverlayTest, ADisabledLastButtonIgnoresReturnAndClicks)
{
    SafeOverlay overlay (showDialog ({ { "Cancel" }, { "Save", true } }));
    // Index 7 is past the two buttons and must change nothing.
    overlay->setButtonEnabled (1, false);
    overlay->setButtonEnabled (7, false);   // ignored

    // Return is still swallowed by the dialog, but with its last button disabled it gives no
    // result.
    EXPECT_TRUE (overlay->keyPressed (juce::KeyPress (juce::KeyPress::returnKey))) << "Return is consumed";
    auto* save = overlay->getButton (1);
    save->mouseEnter (mouseEventAt (*save, { 5, 5 }));
    // A disabled button must not show hover, so mouseEnter leaves it unhovered.
    EXPECT_FALSE (dynamic_cast<Overlay::DialogButton&> (*save).isHovered());
    click (*save, save->getLocalBounds().getCentre());
    overlay->triggerButton (1);
    EXPECT_TRUE (results.empty());

    // Keys with Shift, Ctrl or Alt go on to the window; other keys are not the dialog's either.
    EXPECT_FALSE (overlay->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FALSE (overlay->keyPressed (juce::KeyPress ('a')));

    // Re-enabling shows that the earlier ignores came from the disabled state alone.
    overlay->setButtonEnabled (1, true);
    overlay->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (results, std::vector<int> { 1 });
}

TEST_F (HarvaneDialogOverlayTest, TheContentIsAliveWhileTheResultIsRead)
{
    auto field = std::make_unique<juce::TextEditor>();
    field->setSize (412, 30);
    field->setText ("Verse");
    juce::String readBack;

    SafeOverlay overlay (Overlay::show (&window.panel, "Save Progression", std::move (field), { { "Cancel" }, { "Save", true } },
                                        [&] (int result)
                                        {
                                            ASSERT_EQ (result, 1);
                                            // The content is read inside the callback, which
                                            // proves it is still attached and alive at that point.
                                            // The overlay itself is deleted only afterwards.
                                            readBack = dynamic_cast<juce::TextEditor&> (*overlay->getContent()).getText();
                                        }));
    overlay->triggerButton (1);
    EXPECT_EQ (readBack, "Verse");
    EXPECT_TRUE (runMessagesUntil ([&] { return overlay == nullptr; }));
}

TEST_F (HarvaneDialogOverlayTest, ADialogOpenedFromAResultStaysWhenTheFirstGoes)
{
    SafeOverlay second;
    SafeOverlay first (showDialog ({ { "OK", true } }));
    results.clear();

    auto* firstOverlay = first.getComponent();
    firstOverlay->triggerButton (0);
    // Opened right after the first dialog's result, before the first is deleted. It must be the
    // topmost child of the window, and both must be counted as open.
    second = Overlay::show (&window.panel, "Next", nullptr, { { "OK", true } }, nullptr);
    EXPECT_EQ (Overlay::getOpenOverlays (&window.panel).size(), 2);
    EXPECT_EQ (window.top.getChildComponent (window.top.getNumChildComponents() - 1), second.getComponent());

    // The first dialog's deferred deletion must not take the second one with it.
    EXPECT_TRUE (runMessagesUntil ([&] { return first == nullptr; }));
    EXPECT_NE (second, nullptr);
    EXPECT_EQ (Overlay::getOpenOverlays (&window.panel).size(), 1);
}

TEST_F (HarvaneDialogOverlayTest, ClosingOneEditorsDialogsLeavesAnotherInstancesOpen)
{
    Window other;
    bool anyResult = false;
    const auto record = [&] (int) { anyResult = true; };

    // A null content and a null callback are both accepted. The second dialog has no buttons at
    // all.
    SafeOverlay mine (Overlay::show (&window.panel, "Mine", nullptr, { { "OK", true } }, record));
    SafeOverlay mineToo (Overlay::show (&window.panel, "Mine too", nullptr, {}, record));
    SafeOverlay theirs (Overlay::show (&other.panel, "Theirs", nullptr, { { "OK", true } }, record));

    // Closes both overlays of this window and neither reports a result. The other window's overlay
    // is untouched and can be found through that window's top component.
    Overlay::closeAll (&window.panel);
    EXPECT_EQ (mine, nullptr);
    EXPECT_EQ (mineToo, nullptr);
    ASSERT_NE (theirs, nullptr);
    EXPECT_EQ (Overlay::getOpenOverlays (&other.top).size(), 1);
    EXPECT_FALSE (anyResult);

    // A null anchor closes nothing.
    Overlay::closeAll (nullptr);
    EXPECT_NE (theirs, nullptr);
    Overlay::closeAll (&other.top);
    EXPECT_EQ (theirs, nullptr);
    EXPECT_TRUE (Overlay::getOpenOverlays().isEmpty());
}

TEST_F (HarvaneDialogOverlayTest, AnOverlayTakenOutOfItsWindowGoesWithoutAResultUnlessPutBack)
{
    SafeOverlay kept (showDialog ({ { "OK", true } }));
    SafeOverlay dropped (showDialog ({ { "OK", true } }));

    // Removing and re-adding straight away keeps the dialog working. The one left out of its
    // window is deleted once messages run, with no result reported.
    window.top.removeChildComponent (kept.getComponent());
    window.top.addChildComponent (kept.getComponent());
    window.top.removeChildComponent (dropped.getComponent());
    runMessagesFor (20);

    EXPECT_EQ (dropped, nullptr);
    ASSERT_NE (kept, nullptr);
    kept->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_EQ (results, std::vector<int> { -1 }) << "the overlay put back works on";
}

TEST_F (HarvaneDialogOverlayTest, ShownOverAResizableWindowsContentCoveringIt)
{
    juce::ResizableWindow host ("Harvane", false);
    auto* content = new juce::Component();
    content->setSize (1280, 860);
    host.setContentOwned (content, true);
    auto* anchor = new juce::Component();
    content->addAndMakeVisible (anchor);

    SafeOverlay overlay (Overlay::show (anchor, "Title", nullptr, {}, nullptr));
    // Over a ResizableWindow, the overlay is parented to the window's content component and fills
    // that component's bounds. It is still found through the host window.
    EXPECT_EQ (overlay->getParentComponent(), content);
    EXPECT_EQ (overlay->getBounds(), content->getLocalBounds());
    EXPECT_EQ (Overlay::getOpenOverlays (&host).size(), 1);

    Overlay::closeAll (anchor);
    EXPECT_EQ (overlay, nullptr);
    delete anchor;
}

TEST_F (HarvaneDialogOverlayTest, CardButtonsAndContentScaleWithTheWindow)
{
    for (const auto scale : { 0.5f, 1.0f, 1.5f })
    {
        SCOPED_TRACE (scale);
        Window scaledWindow (juce::roundToInt (1280 * scale), juce::roundToInt (860 * scale));
        auto body = std::make_unique<juce::Component>();
        body->setSize (412, 100);
        auto* bodyPtr = body.get();
        SafeOverlay overlay (Overlay::show (&scaledWindow.panel, "Title", std::move (body),
                                            { { "Cancel" }, { "Harmonize", false, true }, { "Detect", true } }, nullptr));

        // s is the window's width over 1280. At 0.5, for example, px (460) gives a 230 px card,
        // and 74 + 124 + 60 becomes 37 + 62 + 30, so the card is 129 px high.
        const auto s = (float) overlay->getWidth() / 1280.0f;
        const auto px = [s] (float logical) { return juce::roundToInt (logical * s); };
        const auto card = overlay->getCardBounds();
        const auto margin = px (24);

        EXPECT_EQ (card.getWidth(), px (460));
        EXPECT_EQ (card.getHeight(), px (74) + px (124) + px (60));
        EXPECT_EQ (card.getCentre().x, overlay->getWidth() / 2);

        // Buttons from the right: the last ends at the margin, each next 10 logical px left.
        auto right = card.getRight() - margin;

        for (int i = overlay->getNumButtons(); --i >= 0;)
        {
            const auto* button = overlay->getButton (i);
            const auto caption = juce::StringArray { "Cancel", "Harmonize", "Detect" }[i];
            const auto textWidth = (int) std::ceil (sansFont (16.0f * s, 0).getStringWidthFloat (caption));
            EXPECT_EQ (button->getRight(), right) << caption;
            // Each button is at least px (100) wide, or the caption plus a margin on each side if
            // that is wider. At scale 1 a 40 px caption gives max (100, 88), so the button is 100
            // px wide.
            EXPECT_EQ (button->getWidth(), juce::jmax (px (100), 2 * margin + textWidth)) << caption;
            EXPECT_EQ (button->getHeight(), px (36));
            // Buttons sit centred in the 60 px footer: at scale 1 that is card bottom - 60 + 12.
            EXPECT_EQ (button->getY(), card.getBottom() - px (60) + (px (60) - px (36)) / 2);
            right = button->getX() - px (10);
        }

        // The body keeps its logical size and lands below the header, inside the margin.
        const auto bodyArea = overlay->getLocalArea (bodyPtr, bodyPtr->getLocalBounds());
        EXPECT_EQ (bodyPtr->getWidth(), 412);
        EXPECT_NEAR (bodyArea.getX(), card.getX() + margin, 1);
        EXPECT_NEAR (bodyArea.getY(), card.getY() + px (74) + margin / 2, 1);
        EXPECT_NEAR (bodyArea.getWidth(), 412 * s, 1);
        EXPECT_LE (bodyArea.getRight(), card.getRight() - margin + 1);

        delete overlay.getComponent();
    }
}

TEST_F (HarvaneDialogOverlayTest, TinyContentIsLaidOutAsTwentyByTwenty)
{
    auto body = std::make_unique<juce::Component>();
    body->setSize (5, 3);
    auto* bodyPtr = body.get();
    SafeOverlay overlay (Overlay::show (&window.panel, "Tiny", std::move (body), {}, nullptr));

    // A 5 by 3 body is enlarged to 20 by 20. The expected 74 + 44 card height leaves no room for
    // the 60 px button row measured in the scaling test.
    EXPECT_EQ (bodyPtr->getWidth(), 20);
    EXPECT_EQ (bodyPtr->getHeight(), 20);
    EXPECT_EQ (overlay->getCardBounds().getHeight(), 74 + 44);
}

TEST_F (HarvaneDialogOverlayTest, ALongMessageIsSqueezedIntoFourLinesInsideTheCard)
{
    juce::String message;

    for (int i = 0; i < 12; ++i)
        message << "The progression has unsaved changes that would be lost. ";

    Overlay::showMessage (&window.panel, "Overwrite?", message, { { "Cancel" }, { "Overwrite", true } }, nullptr);
    auto* overlay = Overlay::getOpenOverlays (&window.panel).getFirst();
    ASSERT_NE (overlay, nullptr);
    const auto image = paintToImage (*overlay);
    const auto card = overlay->getCardBounds();
    // Text is found as pixels that differ from the card colour by more than the closeColours
    // tolerance.
    const auto cardColour = juce::Colour (0xFFF5EFE6);   // light theme

    // Count the bands of rows with text between the two separators; a line's own rows may
    // thin out, so only a gap of two blank rows ends a band.
    int lines = 0, blankRows = 2;

    // Scans from just below the separator at header height 74 to just above the 60 px button row,
    // keeping 2 px in from each side.
    for (int y = card.getY() + 75; y < card.getBottom() - 61; ++y)
    {
        bool rowHasInk = false;

        for (int x = card.getX() + 2; x < card.getRight() - 2 && ! rowHasInk; ++x)
            rowHasInk = ! closeColours (image.getPixelAt (x, y), cardColour, 40);

        if (rowHasInk && blankRows >= 2)
            ++lines;

        blankRows = rowHasInk ? 0 : blankRows + 1;
    }

    EXPECT_EQ (lines, 4);
}

TEST_F (HarvaneDialogOverlayTest, PaintsTheDimmedWindowCardHeaderAndButtonsInEachTheme)
{
    // Drawn over a white image, so the pixel at 5,5 shows the white window under the 45% black
    // dimming.
    window.top.setOpaque (true);

    for (const bool dark : bothThemes)
    {
        SCOPED_TRACE (dark ? "dark" : "light");
        darkMode = dark;
        SafeOverlay overlay (showDialog ({ { "Cancel" }, { "Detect", true } }));
        juce::Image image (juce::Image::ARGB, 1280, 860, true);
        {
            juce::Graphics g (image);
            g.fillAll (juce::Colours::white);
            overlay->paintEntireComponent (g, true);
        }

        const auto card = overlay->getCardBounds();
        const auto at = [&] (juce::Point<int> p) { return hex (image.getPixelAt (p.x, p.y)); };
        const auto* cancel = overlay->getButton (0);
        const auto* detect = overlay->getButton (1);

        EXPECT_TRUE (closeColours (image.getPixelAt (5, 5), juce::Colours::white.overlaidWith (juce::Colours::black.withAlpha (0.45f))))
            << at ({ 5, 5 });
        // The probes sample the card centre, two header points, the separator row at 74 px below
        // the card top, and the inside of each button.
        EXPECT_EQ (at (card.getCentre()), dark ? "FF282A34" : "FFF5EFE6");
        EXPECT_EQ (at (card.getTopRight() + juce::Point<int> (-40, 6)), dark ? "FF522814" : "FFFDE8D8");
        EXPECT_EQ (at (card.getTopLeft() + juce::Point<int> (26, 37)), dark ? "FFD37040" : "FFCC6633");
        EXPECT_EQ (at ({ card.getCentreX(), card.getY() + 74 }), dark ? "FF4A4D5A" : "FFDDD6CF");
        EXPECT_EQ (at (detect->getBounds().getTopLeft() + juce::Point<int> (4, 4)), dark ? "FF92F271" : "FF519160");
        EXPECT_EQ (at (cancel->getBounds().getTopLeft() + juce::Point<int> (4, 4)), dark ? "FF2C2E39" : "FFF7F3EB");

        delete overlay.getComponent();
    }
}

TEST_F (HarvaneDialogOverlayTest, ButtonsShowHoverAndFadeWhenDisabled)
{
    darkMode = true;
    SafeOverlay overlay (showDialog ({ { "Cancel" }, { "Harmonize", false, true }, { "Detect", true } }));
    const auto centreColour = [] (juce::Component& button)
    {
        return hex (paintToImage (button).getPixelAt (4, 4));
    };

    auto& alternate = *overlay->getButton (1);
    auto& primary = *overlay->getButton (2);
    EXPECT_EQ (centreColour (alternate), "FFB682ED");
    alternate.mouseEnter (mouseEventAt (alternate, { 4, 4 }));
    EXPECT_EQ (centreColour (alternate), "FFA274D3");
    alternate.mouseExit (mouseEventAt (alternate, { 4, 4 }));

    primary.mouseEnter (mouseEventAt (primary, { 4, 4 }));
    EXPECT_EQ (centreColour (primary), "FF70C855");

    overlay->setButtonEnabled (2, false);
    // Once disabled, the button must drop its hover and paint at its normal colour with alpha
    // multiplied by 0.38.
    primary.mouseExit (mouseEventAt (primary, { 4, 4 }));
    const auto faded = paintToImage (primary).getPixelAt (4, 4);
    EXPECT_TRUE (closeColours (faded, juce::Colour (0xFF92F271).withMultipliedAlpha (0.38f))) << hex (faded);
}

TEST_F (HarvaneDialogOverlayTest, TakesKeyboardFocusInARealWindowAlsoWhenTheWindowShowsOnlyLater)
{
    ASSERT_TRUE (displayReady);
    ScopedKeyboardFocusTurn focusTurn;

    // The dialog must get keyboard focus both when the window is already on screen and when the
    // window is shown only after the dialog opened.
    for (const auto shownFirst : { true, false })
    {
        SCOPED_TRACE (shownFirst ? "window shown first" : "dialog opened before the window shows");

        if (shownFirst)
        {
            window.top.addToDesktop (0);
            window.top.setVisible (true);
        }

        SafeOverlay overlay (showDialog ({ { "OK", true } }));

        if (! shownFirst)
        {
            window.top.addToDesktop (0);
            window.top.setVisible (true);
        }

        EXPECT_TRUE (runMessagesUntil ([&] { return overlay->hasKeyboardFocus (false); }, 10000));

        delete overlay.getComponent();
        // Takes the window off the desktop so that the next pass starts from a window that is not
        // shown.
        window.top.removeFromDesktop();
        window.top.setVisible (false);
    }
}

TEST_F (HarvaneDialogOverlayTest, TabCyclesTheBodysControlsAndEscapeAndReturnAnswerWhicheverHasTheFocus)
{
    ASSERT_TRUE (displayReady);
    ScopedKeyboardFocusTurn focusTurn;
    window.top.addToDesktop (0);
    window.top.setVisible (true);
    auto* peer = window.top.getPeer();
    ASSERT_NE (peer, nullptr);

    // Behind the dialog: a button that would take the focus and Return.
    juce::TextButton behind ("behind");
    auto behindPresses = 0;
    behind.onClick = [&behindPresses] { ++behindPresses; };
    window.top.addAndMakeVisible (behind);
    behind.setBounds (200, 10, 80, 30);

    struct Body  : public juce::Component
    {
        Body()
        {
            addAndMakeVisible (field);
            addAndMakeVisible (toggle);
            setSize (412, 100);
        }

        void resized() override
        {
            field.setBounds (0, 0, 200, 30);
            toggle.setBounds (0, 50, 200, 30);
        }

        juce::TextEditor field;
        juce::ToggleButton toggle { "toggle" };
    };

    struct Row { const char* what; int tabs; juce::KeyPress key; int result; };
    const Row rows[] {
        { "Return on the dialog itself",  0, juce::KeyPress (juce::KeyPress::returnKey), 1 },
        { "Return in the text field",     1, juce::KeyPress (juce::KeyPress::returnKey), 1 },
        { "Return on a toggle",           2, juce::KeyPress (juce::KeyPress::returnKey), 1 },
        { "Escape in the text field",     3, juce::KeyPress (juce::KeyPress::escapeKey), -1 },
        { "Escape on a toggle",           4, juce::KeyPress (juce::KeyPress::escapeKey), -1 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        results.clear();
        auto owned = std::make_unique<Body>();
        auto& body = *owned;
        SafeOverlay overlay (Overlay::show (&window.panel, "Keys", std::move (owned), { { "Cancel" }, { "OK", true } },
                                            [this] (int result) { results.push_back (result); }));
        ASSERT_TRUE (runMessagesUntil ([&] { return overlay->hasKeyboardFocus (false); }, 10000));

        // Tab goes field, toggle, field ...; never to the button behind
        for (int i = 0; i < row.tabs; ++i)
        {
            peer->handleKeyPress (juce::KeyPress (juce::KeyPress::tabKey));
            auto* expected = i % 2 == 0 ? static_cast<juce::Component*> (&body.field) : &body.toggle;
            ASSERT_EQ (juce::Component::getCurrentlyFocusedComponent(), expected) << "after Tab " << i + 1;
        }

        const auto toggled = body.toggle.getToggleState();
        // Return answers 1 (the last button) and Escape answers -1, whichever control has the
        // focus. The key must not reach the toggle or the button behind the dialog.
        peer->handleKeyPress (row.key);
        EXPECT_EQ (results, std::vector<int> { row.result });
        EXPECT_EQ (body.toggle.getToggleState(), toggled) << "the toggle never sees Return";
        EXPECT_EQ (behindPresses, 0);
        // Waits for the deferred deletion so that the next row opens into an empty window.
        runMessagesUntil ([&] { return overlay == nullptr; });
    }

    // Shift-Tab from the dialog goes to its last control
    SafeOverlay overlay (Overlay::show (&window.panel, "Keys", std::make_unique<Body>(), { { "OK", true } }, {}));
    ASSERT_TRUE (runMessagesUntil ([&] { return overlay->hasKeyboardFocus (false); }, 10000));
    // Shift-Tab from the overlay wraps to the body's second child, the toggle.
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0));
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), overlay->getContent()->getChildComponent (1));

    delete overlay.getComponent();
    window.top.removeFromDesktop();
}

} // namespace
} // namespace harvane::test
