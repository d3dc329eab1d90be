/*
 * Tests the note value popup, the insert choice popup and the note value indicator on the
 * progression strip. Clicking an indicator opens a NoteValuePopup in a call-out box. Choosing a
 * row there sets that chord's duration in the state as one undo step and closes the call-out.
 * Without a call-out, both popups report their choice only through their callbacks. The StripTest
 * fixture supplies the strip, its state and the click, hover and paint helpers used here.
 */
#include "ui/progression/StripTestSupport.h"

namespace harvane::test
{

namespace
{
    using NoteValuePopup = Strip::NoteValuePopup;
    using InsertChoicePopup = Strip::InsertChoicePopup;
    using NoteValueIndicator = Strip::NoteValueIndicator;

    // x 85 is half of the popup's 170-pixel width. Rows are 40 pixels tall below an 8-pixel
    // margin, so the centre of row 1 is at y 8 + 40 + 20 = 68.
    juce::Point<int> rowCentre (int row)    { return { 85, 8 + 40 * row + 20 }; }

    /** The colour a row shows behind its text, left of the glyph. */
    juce::Colour rowBackground (NoteValuePopup& popup, int row)
    {
        // The whole popup is painted on every call, so the result reflects currentBeats and the
        // hover state at that moment.
        return paintToImage (popup).getPixelAt (5, 8 + 40 * row + 20);
    }
}

//==============================================================================
TEST (NoteValuePopupRows, EightValuesInBandsOf40PixelsBelowAnEightPixelMargin)
{
    // Pairs of y and expected row. Inside the bands the row is (y - 8) / 40, so y 287 gives 279 /
    // 40 = 6. Both 8-pixel margins give -1: y 0 to 7 at the top, and y 328 up to the height of 336
    // at the bottom.
    const std::pair<int, int> rowsByY[] = {
        { 0, -1 }, { 7, -1 }, { 8, 0 }, { 47, 0 }, { 48, 1 }, { 287, 6 }, { 288, 7 }, { 327, 7 }, { 328, -1 }, { 336, -1 },
    };

    for (const auto& [y, row] : rowsByY)
        EXPECT_EQ (NoteValuePopup::rowAt (y), row) << "y " << y;

    // Rows are not sorted by length: Dotted Whole (6 beats) sits after Whole (4 beats).
    const std::tuple<int, float, const char*> rows[] = {
        { 0, 8.0f, "Double Whole" }, { 1, 4.0f, "Whole" }, { 2, 6.0f, "Dotted Whole" }, { 3, 3.0f, "Dotted Half" },
        { 4, 2.0f, "Half" }, { 5, 1.5f, "Dotted Qtr" }, { 6, 1.0f, "Quarter" }, { 7, 0.5f, "Eighth" },
    };

    for (const auto& [row, beats, name] : rows)
    {
        EXPECT_EQ (NoteValuePopup::beatsForRow (row), beats) << "row " << row;
        EXPECT_EQ (NoteValuePopup::nameForRow (row), name) << "row " << row;
    }

    // A row outside the table falls back to 0.5 beats, the same value as Eighth.
    EXPECT_EQ (NoteValuePopup::beatsForRow (-1), 0.5f);
    EXPECT_EQ (NoteValuePopup::lengthTextForRow (6), "1 beat");
    // The length text is singular only for exactly one beat; row 5's 1.5 beats must match the
    // UTF-8 string given here.
    EXPECT_EQ (NoteValuePopup::lengthTextForRow (5), juce::String::fromUTF8 ("1\xc2\xbd beats"));
}

TEST_F (StripTest, ChoosingANoteValueSetsTheChordsDurationAndClosesThePopup)
{
    // Chord 2 of the fixture lasts 4 beats, which is the Whole row.
    auto* indicator = strip.indicators[2];
    EXPECT_EQ (indicator->beats, 4.0f);
    click (*indicator, indicator->getLocalBounds().getCentre());

    auto* popup = openedPopup<NoteValuePopup>();
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (popup->getWidth(), 170);
    // The expected height of 336 is 8 + 8 × 40 + 8: eight rows plus both margins.
    EXPECT_EQ (popup->getHeight(), 336);
    EXPECT_EQ (popup->currentBeats, 4.0f);

    // only "Whole" is marked as the current value
    const auto surface = rowBackground (*popup, 0);
    // Row 1 (Whole) is the only one painted differently; row 3 matches row 0, the plain surface.
    EXPECT_NE (rowBackground (*popup, 1), surface);
    EXPECT_EQ (rowBackground (*popup, 3), surface);

    // clicks in the margins choose nothing
    click (*popup, { 85, 4 });
    // y 4 and y 332 fall in the top and bottom margins, where rowAt gives -1, so the call-out
    // stays open.
    click (*popup, { 85, 332 });
    EXPECT_TRUE (callOutIsOpen());

    // the 4-pixel gap between two highlights still belongs to a row
    click (*popup, { 85, 8 + 40 * 3 + 1 });
    // y 129 gives (129 - 8) / 40 = 3, the Dotted Half row, so the chord takes 3 beats with exactly
    // one undo entry.
    EXPECT_EQ (state->progression[2].duration, 3.0f);
    EXPECT_EQ (state->undoStack.size(), 1u);
    EXPECT_FALSE (callOutIsOpen());

    state->undo();
    EXPECT_EQ (state->progression[2].duration, 4.0f);

    // Indicators are recreated from the state on rebuild, so the undone duration of 4 beats shows
    // again.
    rebuild();
    EXPECT_EQ (strip.indicators[2]->beats, 4.0f);
}

TEST_F (StripTest, ChoosingTheCurrentNoteValueChangesNothingButCloses)
{
    click (*strip.indicators[1], { 56, 10 });
    auto* popup = openedPopup<NoteValuePopup>();
    ASSERT_NE (popup, nullptr);

    // Chord 1 already lasts 4 beats, so choosing Whole closes the call-out without pushing an undo
    // step.
    click (*popup, rowCentre (1));
    EXPECT_EQ (state->progression[1].duration, 4.0f);
    EXPECT_TRUE (state->undoStack.empty());
    EXPECT_FALSE (callOutIsOpen());
}

TEST_F (StripTest, PopupsOpenInTheEditorAtItsScaleUnderWhatOpenedThem)
{
    host.setSize (1920, 1290);
    auto& indicator = *strip.indicators[1];
    click (indicator, { 56, 10 });

    auto* popup = openedPopup<NoteValuePopup>();
    ASSERT_NE (popup, nullptr);
    auto* wrapper = popup->getParentComponent();
    // The wrapper is 1.5 times the popup's 170 by 336, which gives 255 by 504.
    EXPECT_EQ (wrapper->getWidth(), 255);
    EXPECT_EQ (wrapper->getHeight(), 504);

    // the call-out's arrow points at the indicator's lower edge
    auto* box = popup->findParentComponentOfClass<juce::CallOutBox>();
    ASSERT_NE (box, nullptr);
    // The box is placed inside the host component, and its centre sits below the indicator's
    // bottom edge and within 2 pixels of its horizontal centre.
    EXPECT_EQ (box->getParentComponent(), &host);
    const auto indicatorInHost = host.getLocalArea (&indicator, indicator.getLocalBounds());
    EXPECT_GT (box->getBounds().getCentreY(), indicatorInHost.getBottom());
    EXPECT_NEAR (box->getBounds().getCentreX(), indicatorInHost.getCentreX(), 2);
}

TEST_F (StripTest, ADurationBetweenTheNoteValuesMarksNoRow)
{
    NoteValuePopup popup;
    // 2.5 beats equals no row's length, so every row must show the plain popup surface.
    popup.currentBeats = 2.5f;
    const auto surface = palette::popupSurface.get();

    for (int row = 0; row < NoteValuePopup::rowCount; ++row)
        EXPECT_EQ (hex (rowBackground (popup, row)), hex (surface)) << "row " << row;
}

TEST_F (StripTest, APopupOutsideACallOutStillReportsTheChoice)
{
    NoteValuePopup noteValues;
    std::vector<float> chosen;
    noteValues.onValueChosen = [&] (float beats) { chosen.push_back (beats); };
    // Row 7 is Eighth. Without a call-out the choice still reaches onValueChosen, and the popup
    // records it as currentBeats.
    click (noteValues, rowCentre (7));
    EXPECT_EQ (chosen, std::vector<float> { 0.5f });
    EXPECT_EQ (noteValues.currentBeats, 0.5f);

    InsertChoicePopup insert;
    // Insert rows are 36 pixels tall below an 8-pixel margin, so y 26 falls in row 0.
    insert.setSize (170, InsertChoicePopup::popupHeight);
    click (insert, { 20, 26 });    // no callback: nothing to report, nothing breaks
}

TEST_F (StripTest, TheIndicatorOpensOnlyForAReleaseInsideIt)
{
    auto& indicator = *strip.indicators[0];
    std::vector<float> opened;
    indicator.onOpen = [&] (float beats, juce::Component* opener)
    {
        EXPECT_EQ (opener, &indicator);
        opened.push_back (beats);
    };

    // A press at y 10 whose release is reported as a drag ending at y 40 opens nothing. A plain
    // click then opens once, passing the chord's 4 beats and the indicator itself.
    indicator.mouseDown (mouseEventAt (indicator, { 56, 10 }));
    indicator.mouseUp (dragEventAt (indicator, { 56, 40 }, { 56, 10 }));
    EXPECT_TRUE (opened.empty());

    click (indicator, { 56, 10 });
    EXPECT_EQ (opened, std::vector<float> { 4.0f });
}

TEST_F (StripTest, TheIndicatorsHoverPillWidensForAMelodyNote)
{
    // Each theme is tried with no melody note and with "E". The pill always fills beside the
    // glyph, but at x 5 near the edge it fills only when a note is shown.
    for (const auto dark : bothThemes)
    {
        darkMode = dark;

        for (const auto& melodyNote : { juce::String(), juce::String ("E") })
        {
            NoteValueIndicator indicator;
            indicator.setSize (Strip::cardWidth, Strip::indicatorHeight);
            indicator.melodyNote = melodyNote;
            hover (indicator, { 56, 10 });
            ASSERT_TRUE (indicator.hovered);

            const auto image = paintToImage (indicator);
            const auto pillAtTheEdge = image.getPixelAt (5, 10);
            const auto pillBesideTheGlyph = image.getPixelAt (Strip::cardWidth / 2 - 10, 10);

            EXPECT_EQ (hex (pillBesideTheGlyph), hex (palette::chipFillHover.get()));
            EXPECT_EQ (hex (pillAtTheEdge), melodyNote.isEmpty() ? hex (juce::Colours::transparentBlack)
                                                                 : hex (palette::chipFillHover.get()));

            // Leaving the indicator clears the hover, so the edge pixel turns transparent again.
            indicator.mouseExit (mouseEventAt (indicator, { -1, 10 }));
            EXPECT_EQ (hex (paintToImage (indicator).getPixelAt (5, 10)), hex (juce::Colours::transparentBlack));
        }
    }
}

TEST_F (StripTest, TheIndicatorsGlyphMovesLeftToMakeRoomForTheMelodyNote)
{
    NoteValueIndicator indicator;
    indicator.setSize (Strip::cardWidth, Strip::indicatorHeight);

    // Without a note the glyph's ink is centred within 2 pixels. With a note it moves to 30% of
    // the width, and a split at 45% separates the glyph from the note's ink.
    const auto glyphCentre = inkBounds (paintToImage (indicator)).toFloat().getCentreX();
    EXPECT_NEAR (glyphCentre, Strip::cardWidth * 0.5f, 2.0f);

    indicator.melodyNote = "E";
    const auto image = paintToImage (indicator);
    const auto glyphWithNote = inkBounds (image.getClippedImage ({ 0, 0, (int) (Strip::cardWidth * 0.45f), Strip::indicatorHeight }));
    const auto note = inkBounds (image.getClippedImage ({ (int) (Strip::cardWidth * 0.45f), 0, Strip::cardWidth, Strip::indicatorHeight }));
    EXPECT_NEAR (glyphWithNote.toFloat().getCentreX(), Strip::cardWidth * 0.3f, 2.0f);
    EXPECT_FALSE (note.isEmpty());
}

TEST_F (StripTest, ADisabledDuplicateRowNeitherHighlightsNorAnswers)
{
    InsertChoicePopup popup;
    popup.popupWidth = 170;
    popup.setSize (popup.popupWidth, InsertChoicePopup::popupHeight);
    std::vector<int> choices;
    popup.onChoice = [&] (int choice) { choices.push_back (choice); };

    // Samples row backgrounds at x 6, at the vertical centre of each 36-pixel insert row.
    const auto background = [&popup] (int row) { return paintToImage (popup).getPixelAt (6, 8 + 36 * row + 18); };
    const auto surface = palette::popupSurface.get();

    for (const auto enabled : { false, true })
    {
        SCOPED_TRACE (enabled);
        popup.duplicateEnabled = enabled;
        choices.clear();

        // y 62 gives (62 - 8) / 36 = 1, the duplicate row. It counts as hovered even when
        // disabled, but is painted highlighted only when enabled.
        popup.mouseMove (mouseEventAt (popup, { 20, 62 }));
        EXPECT_EQ (popup.hoverRow, 1);
        EXPECT_EQ (hex (background (1)), hex (enabled ? palette::chipFillHover.get() : surface));

        click (popup, { 20, 62 });
        click (popup, { 20, 4 });
        // y 4 is in the top margin and y 84 lies past the second row's band ending at 8 + 2 × 36 =
        // 80, so neither click chooses anything; y 26 is row 0.
        click (popup, { 20, 84 });
        click (popup, { 20, 26 });
        EXPECT_EQ (choices, (enabled ? std::vector<int> { 1, 0 } : std::vector<int> { 0 }));

        popup.mouseExit (mouseEventAt (popup, { -1, 0 }));
        // Leaving the popup resets hoverRow to -1, so the next pass starts without a hover.
        EXPECT_EQ (popup.hoverRow, -1);
    }
}

} // namespace harvane::test
