/*
 * Tests the create-pattern dialog body, built from a tempo, a meter, the chord to play, whether a
 * DAW is there to record from and whether the meter is fixed. Layout is checked as row positions
 * and areas, and clicks and hovers go in as bare mouse events. The length, meter and grouping
 * menus are real popup windows, so those tests put the body in a window on the desktop and drive
 * each menu with the keys. The last test shows the body inside a dialog overlay and reads the
 * values back through the overlay's result callback.
 */
#include "ui/PopupMenuTestSupport.h"

#include "support/BeatGroupings.h"
#include "ui/common/CreatePatternContent.h"
#include "ui/common/HarvaneDialogOverlay.h"

#include <optional>

namespace harvane::test
{
namespace
{
class CreatePatternContentTest  : public UiTest
{
protected:
    ~CreatePatternContentTest() override
    {
        // Closes any menu still open and lets it go, then deletes every overlay still open, so
        // none outlives its test.
        juce::PopupMenu::dismissAllActiveMenus();
        runMessagesFor (20);

        for (auto* overlay : HarvaneDialogOverlay::getOpenOverlays())
            delete overlay;
    }

    static void click (juce::Component& body, juce::Point<int> position)
    {
        body.mouseUp (mouseEventAt (body, position));
    }

    static void hover (juce::Component& body, juce::Point<int> position)
    {
        body.mouseMove (mouseEventAt (body, position));
    }

    /** Puts the body in a window on screen, where its menus can open. */
    void showOnScreen (juce::Component& body)
    {
        ASSERT_TRUE (displayReady);
        window.setSize (600, 500);
        window.addAndMakeVisible (body);
        // Menus open only for a body that is on screen, so the window goes onto the desktop;
        // displayReady is asserted first because on a bare X server this needs the prepared atoms.
        window.addToDesktop (0);
        window.setVisible (true);
    }

    /** Opens the menu of the chip at a point and chooses its n-th item. */
    static void chooseFromChip (juce::Component& body, juce::Point<int> chip, int n)
    {
        click (body, chip);
        // The click opens the menu through posted messages, so its window is waited for before
        // keys go to it.
        auto* menu = waitForMenuWindow();
        ASSERT_NE (menu, nullptr);
        chooseMenuItem (*menu, n);
        // Return closes the menu through posted messages; the extra 20 ms lets calls posted after
        // it closed run before the body is read.
        ASSERT_TRUE (runMessagesUntil ([] { return findMenuWindow() == nullptr; }));
        runMessagesFor (20);
    }

    // Points in the body's own coordinates, one inside each chip.
    static constexpr juce::Point<int> lengthChip { 120, 60 }, meterChip { 120, 110 }, groupingChip { 200, 110 };

    juce::Component window;
};

TEST_F (CreatePatternContentTest, TheDawRowMovesTheOtherRowsTheInfoTextAndTheBodyHeight)
{
    struct Row
    {
        bool dawAvailable;
        int height, softQuantize, metronome, preCount;
        juce::Rectangle<int> info;
    };

    // The DAW row pushes the three option rows and the info area down by 38 and makes the info
    // area 48 taller, 60 to 108, so the body grows by 86; the tempo chip stays put.
    const Row rows[] = {
        { false, 314, 150, 182, 214, { 0, 254, 412, 60 } },
        { true,  400, 188, 220, 252, { 0, 292, 412, 108 } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.dawAvailable ? "plug-in" : "standalone");
        CreatePatternContent body (120.0f, 4, 4, "C", row.dawAvailable, false);
        EXPECT_EQ (body.getBounds(), juce::Rectangle<int> (0, 0, 412, row.height));
        EXPECT_EQ (body.getSoftQuantizeRowY(), row.softQuantize);
        EXPECT_EQ (body.getMetronomeRowY(), row.metronome);
        EXPECT_EQ (body.getPreCountRowY(), row.preCount);
        EXPECT_EQ (body.getInfoTextArea(), row.info);
        EXPECT_EQ (body.bpmChip.getBounds(), juce::Rectangle<int> (88, 0, 110, 36));
    }
}

TEST_F (CreatePatternContentTest, TheTempoFieldClampsWhenItLosesTheFocusAndRecordReadsItAsItStands)
{
    CreatePatternContent body (127.6f, 4, 4, "C", false, false);
    // 127.6 shows as 128.
    EXPECT_EQ (body.bpmChip.field.getText(), "128");

    struct Row
    {
        const char* typed;
        const char* afterFocusLoss;
        int readWhileFocused;
    };

    // While focused, Record reads an empty field or 0 as 120 and clamps the rest into 20 to 300,
    // so 7 reads as 20. Losing the focus writes the clamped value back, with empty becoming 20.
    const Row rows[] = {
        { "",    "20",  120 },     // emptied: a commit clamps 0 up, Record falls back to 120
        { "0",   "20",  120 },
        { "7",   "20",  20 },
        { "96",  "96",  96 },
        { "450", "300", 300 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.typed);
        body.bpmChip.field.setText (row.typed, false);
        EXPECT_EQ (body.getBpm(), row.readWhileFocused);

        body.bpmChip.field.onFocusLost();
        EXPECT_EQ (body.bpmChip.field.getText(), row.afterFocusLoss);
        // After the commit, Record reads just what the field shows.
        EXPECT_EQ (body.getBpm(), body.bpmChip.field.getText().getIntValue());
    }
}

TEST_F (CreatePatternContentTest, ClicksOnEachRowToggleOnlyItsOwnOption)
{
    using Flags = std::tuple<bool, bool, bool, bool>;
    const auto flagsOf = [] (const CreatePatternContent& b)
    {
        return Flags (b.softQuantize, b.metronome, b.preCount, b.recordFromDaw);
    };

    for (const bool dawAvailable : { false, true })
    {
        SCOPED_TRACE (dawAvailable ? "plug-in" : "standalone");
        CreatePatternContent body (120.0f, 4, 4, "C", dawAvailable, false);
        // Every body starts with the three recording options on and recording from the DAW off.
        EXPECT_EQ (flagsOf (body), Flags (true, true, true, false));

        struct Row
        {
            int y;
            Flags afterClick;
        };

        // Rows are 22 pixels tall at 32-pixel steps: metronome+21 is still its row, while soft
        // quantize+25 lands in the gap and toggles nothing.
        const Row rows[] = {
            { body.getSoftQuantizeRowY(),     { false, true,  true,  false } },
            { body.getMetronomeRowY() + 21,   { true,  false, true,  false } },   // the row's last pixel line
            { body.getPreCountRowY(),         { true,  true,  false, false } },
            { body.getSoftQuantizeRowY() + 25, { true, true,  true,  false } },   // between two rows
        };

        for (const auto& row : rows)
        {
            SCOPED_TRACE (row.y);
            click (body, { 300, row.y });
            EXPECT_EQ (flagsOf (body), row.afterClick);
            // A second click on the same spot must undo the first, so each row hands the next one
            // a default body.
            click (body, { 300, row.y });
            EXPECT_EQ (flagsOf (body), Flags (true, true, true, false));
        }
    }
}

TEST_F (CreatePatternContentTest, RecordingFromTheDawHidesTheOtherOptionsAndTheirPlacesTakeNoClicks)
{
    CreatePatternContent body (120.0f, 7, 8, "Am7", true, false);
    click (body, { 10, CreatePatternContent::recordFromDawRowY + 10 });
    ASSERT_TRUE (body.recordFromDaw);
    EXPECT_TRUE (body.getRecordFromDaw());
    EXPECT_FALSE (body.showsRecordingOptions());
    EXPECT_FALSE (body.showsGroupingChip());

    // With recording from the DAW on, clicks where the option rows sit change nothing, which is
    // checked at the end together with the chips.
    for (const auto y : { body.getSoftQuantizeRowY(), body.getMetronomeRowY(), body.getPreCountRowY() })
        click (body, { 10, y + 5 });

    hover (body, meterChip);
    EXPECT_FALSE (body.meterHovered);
    click (body, meterChip);
    click (body, groupingChip);
    runMessagesFor (20);
    EXPECT_EQ (findMenuWindow(), nullptr);
    EXPECT_TRUE (body.softQuantize && body.metronome && body.preCount);

    body.bars = 2;
    // The two bars are spelled out, and the chord name comes from the constructor.
    EXPECT_EQ (body.createInfoText().getText(),
               "Choose Record to arm the plugin, then start the DAW transport. Recording begins at the next bar and "
               "captures exactly two bars of chord tones from Am7.");

    // The standalone program never records from the DAW, whatever the flag says.
    CreatePatternContent standalone (120.0f, 4, 4, "C", false, false);
    standalone.recordFromDaw = true;
    EXPECT_FALSE (standalone.getRecordFromDaw());
    click (standalone, { 10, CreatePatternContent::recordFromDawRowY + 2 });   // the Soft Quantize row here
    EXPECT_FALSE (standalone.softQuantize);
}

TEST_F (CreatePatternContentTest, TheInfoTextNamesTheChordToPlayInItsOwnRun)
{
    struct Row
    {
        const char* chordName;
        const char* named;
    };

    for (const auto& row : { Row { "Cmaj7", "chord tones from Cmaj7" }, Row { "", "chord tones from the first chord" } })
    {
        // An empty chord name falls back to the first chord.
        CreatePatternContent body (120.0f, 4, 4, row.chordName, false, false);
        const auto text = body.createInfoText();
        ASSERT_EQ (text.getNumAttributes(), 3);
        EXPECT_EQ (text.getText(), juce::String ("When ready, choose Record and play your pattern using the ") + row.named + ".");
        // Attribute 1 covers exactly the chord phrase and is primary text; attribute 2, the text
        // after it, is secondary.
        EXPECT_EQ (text.getText().substring (text.getAttribute (1).range.getStart(), text.getAttribute (1).range.getEnd()),
                   row.named);
        EXPECT_EQ (text.getAttribute (1).colour, palette::primaryText.get());
        EXPECT_EQ (text.getAttribute (2).colour, palette::secondaryText.get());
    }
}

TEST_F (CreatePatternContentTest, AFixedMeterIsShownFadedAndIgnoresClicks)
{
    CreatePatternContent body78Fixed (120.0f, 7, 8, "C", false, true);
    showOnScreen (body78Fixed);
    EXPECT_TRUE (body78Fixed.showsGroupingChip());

    hover (body78Fixed, meterChip);
    EXPECT_FALSE (body78Fixed.meterHovered);
    click (body78Fixed, meterChip);
    runMessagesFor (50);
    EXPECT_EQ (findMenuWindow(), nullptr);

    // The meter chip's fill at 55 % opacity; the length chip beside it at full opacity.
    const auto image = paintToImage (body78Fixed);
    // 55 % of 255 is about 140, with 3 allowed for rounding; 100,104 is on the meter chip and
    // 100,54 on the length chip.
    EXPECT_NEAR (image.getPixelAt (100, 104).getAlpha(), 140, 3);
    EXPECT_EQ (image.getPixelAt (100, 54).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (190, 104).getAlpha(), 255) << "the grouping chip is not faded";

    // The grouping stays choosable: 7/8 offers 2+2+3, 3+2+2 and 2+3+2.
    chooseFromChip (body78Fixed, groupingChip, 3);
    EXPECT_EQ (body78Fixed.grouping, grouping ({ 2, 3, 2 }));
    EXPECT_EQ (std::pair (body78Fixed.meterNumerator, body78Fixed.meterDenominator), std::pair (7, 8));
}

TEST_F (CreatePatternContentTest, TheMenusSetTheLengthAndTheMeterAndANewMeterResetsTheGrouping)
{
    CreatePatternContent body (120.0f, 7, 8, "C", false, false);
    showOnScreen (body);

    chooseFromChip (body, lengthChip, 2);
    EXPECT_EQ (body.bars, 2);

    chooseFromChip (body, groupingChip, 2);
    EXPECT_EQ (body.grouping, grouping ({ 3, 2, 2 }));

    // A new meter drops the grouping to groupCount 0, and 4/4 shows no grouping chip, so hovering
    // or clicking where it was does nothing.
    chooseFromChip (body, meterChip, 4);    // 2/2, then 2/4, 3/4, 4/4: the separator is skipped
    EXPECT_EQ (std::pair (body.meterNumerator, body.meterDenominator), std::pair (4, 4));
    EXPECT_EQ (body.grouping.groupCount, 0);
    EXPECT_FALSE (body.showsGroupingChip());

    hover (body, groupingChip);
    EXPECT_FALSE (body.groupingHovered);
    click (body, groupingChip);
    runMessagesFor (50);
    EXPECT_EQ (findMenuWindow(), nullptr);
}

TEST_F (CreatePatternContentTest, HoverFlagsFollowThePointerAndTheHelpMarkAsksForTheIntroduction)
{
    CreatePatternContent body (120.0f, 5, 4, "C", false, false);
    auto helpCalls = 0;
    body.onHelp = [&helpCalls] { ++helpCalls; };

    struct Row
    {
        juce::Point<int> position;
        bool length, meter, grouping, help;
    };

    // The edges traced: the length chip takes x 88 to 177 and the help mark x 392 to 411 and y 0
    // to 19, with x 178 and 391 outside.
    const Row rows[] = {
        { { 88, 50 },   true,  false, false, false },
        { { 177, 85 },  true,  false, false, false },
        { { 178, 85 },  false, false, false, false },
        { { 167, 135 }, false, true,  false, false },
        { { 261, 100 }, false, false, true,  false },
        { { 392, 0 },   false, false, false, true },
        { { 411, 19 },  false, false, false, true },
        { { 391, 10 },  false, false, false, false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.position.toString());
        hover (body, row.position);
        EXPECT_EQ (std::make_tuple (body.lengthHovered, body.meterHovered, body.groupingHovered, body.helpHovered),
                   std::make_tuple (row.length, row.meter, row.grouping, row.help));
    }

    hover (body, { 400, 10 });
    // Leaving the body clears the help hover even though the last move was on the mark.
    body.mouseExit (mouseEventAt (body, { 500, 10 }));
    EXPECT_FALSE (body.helpHovered);

    click (body, { 401, 10 });
    EXPECT_EQ (helpCalls, 1);
}

TEST_F (CreatePatternContentTest, ReturnInTheDialogRecordsWithTheValuesTheBodyHolds)
{
    juce::Component top;
    top.setSize (1280, 860);

    std::optional<std::tuple<int, int, int, int, bool, BeatGrouping>> recorded;
    auto body = std::make_unique<CreatePatternContent> (300.0f, 7, 8, "C", true, false);
    body->bars = 2;
    body->grouping = grouping ({ 3, 2, 2 });
    body->recordFromDaw = true;

    // Declared before show so the callback, which runs on the Return below after show has filled
    // it in, can reach the content through it.
    HarvaneDialogOverlay* overlay = nullptr;
    overlay = HarvaneDialogOverlay::show (&top, "Create Pattern", std::move (body),
                                          { { "Cancel" }, { "Clear" }, { "Record", true } },
                                          [&] (int result)
    {
        // Return presses Record, the third button, which gives result 2.
        if (result != 2)
            return;

        auto& shown = *dynamic_cast<CreatePatternContent*> (overlay->getContent());
        recorded = std::tuple (shown.getBpm(), shown.meterNumerator, shown.meterDenominator, shown.getBars(),
                               shown.getRecordFromDaw(), shown.grouping);
    });

    ASSERT_NE (overlay, nullptr);
    overlay->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (recorded.has_value());
    // The tempo 300.0 comes back as 300, and the bars, meter, grouping and DAW flag come back as
    // set before showing.
    EXPECT_EQ (*recorded, std::tuple (300, 7, 8, 2, true, grouping ({ 3, 2, 2 })));
}
} // namespace
} // namespace harvane::test
