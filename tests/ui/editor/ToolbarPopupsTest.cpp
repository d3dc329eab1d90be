/*
 * Tests the popups the toolbar opens and the results they act on. These are the
 * set-key-or-transpose question, the key picker, the meter and output menus, the velocity panel,
 * the main menu with its submenus and item-ID ranges, and the about card. The fixture builds the
 * bar over a known C, Am progression whose key is left to detection. Its helpers flatten a
 * juce::PopupMenu into comparable strings of texts, separators, column breaks and ticks. Menus are
 * tested by building them and feeding chosen item IDs into the handle…Result methods, so no menu
 * is ever shown.
 */
#include "ui/editor/ToolbarTestSupport.h"

#include "ui/common/HarvaneDialogOverlay.h"
#include "ui/common/KeyChangePopup.h"
#include "ui/editor/ManualPage.h"
#include "state/PrivateTempFolder.h"

namespace harvane::test
{
namespace
{

/** A toolbar with a two-chord progression in (detected) C major, C then Am. */
class ToolbarPopupsTest  : public ToolbarTest
{
protected:
    // The override is cleared so that the key comes from detection. For the default chords that
    // gives C major with "(auto)".
    ToolbarComponent& buildWithProgression (std::vector<Chord> chords = { Chord ("C", "maj"), Chord ("A", "min") })
    {
        auto& bar = build();
        state().clearProgression();
        state().setKeyOverride (std::nullopt);

        for (const auto& chord : chords)
            state().addChord (chord);

        pump();
        return bar;
    }

    // Lists each chord's display text in progression order, e.g. "C", "Am".
    juce::StringArray roots()
    {
        juce::StringArray result;

        for (const auto& chord : state().progression)
            result.add (chord.display);

        return result;
    }

    // Returns the most recently opened overlay, or null when none is open.
    static HarvaneDialogOverlay* openDialog()
    {
        auto open = HarvaneDialogOverlay::getOpenOverlays();
        return open.isEmpty() ? nullptr : open.getLast();
    }

    /** Presses a button of the open question and waits until it has gone. */
    static void answer (int button)
    {
        // The ASSERT only ends this helper on failure. The calling test carries on, but it has
        // already recorded the failure.
        auto* dialog = openDialog();
        ASSERT_NE (dialog, nullptr);

        // A negative button dismisses the question as if closed. Any other value presses that
        // button by index.
        if (button < 0)
            dialog->dismiss (-1);
        else
            dialog->triggerButton (button);

        runMessagesUntil ([] { return HarvaneDialogOverlay::getOpenOverlays().isEmpty(); });
    }

    /** The top-level items of a menu, or of the submenu with that text. */
    static std::vector<juce::PopupMenu::Item> itemsOf (const juce::PopupMenu& menu, const juce::String& submenu = {})
    {
        std::vector<juce::PopupMenu::Item> items;

        // Looking for a named submenu iterates recursively, so a submenu nested in another, such
        // as a sound list under Sound, is found. When the name matches nothing, the result is
        // empty.
        for (juce::PopupMenu::MenuItemIterator it (menu, ! submenu.isEmpty()); it.next();)
        {
            const auto& item = it.getItem();

            if (submenu.isEmpty())
                items.push_back (item);
            else if (item.text == submenu && item.subMenu != nullptr)
                return itemsOf (*item.subMenu);
        }

        return items;
    }

    /** Texts of a menu's items in order, a separator as "-", a column break after an item as "|". */
    static juce::String layoutOf (const juce::PopupMenu& menu, const juce::String& submenu = {})
    {
        juce::StringArray texts;

        // A column break shows as " |" after the item's text, as in "7/4 |".
        for (const auto& item : itemsOf (menu, submenu))
            texts.add ((item.isSeparator ? juce::String ("-") : item.text) + (item.shouldBreakAfter ? " |" : ""));

        return texts.joinIntoString (", ");
    }

    // Joins the texts of the ticked items with commas, or returns an empty string if none is
    // ticked.
    static juce::String tickedIn (const std::vector<juce::PopupMenu::Item>& items)
    {
        juce::StringArray ticked;

        for (const auto& item : items)
            if (item.isTicked)
                ticked.add (item.text);

        return ticked.joinIntoString (",");
    }
};

//==============================================================================
TEST_F (ToolbarPopupsTest, ADifferentKeyAsksWhetherToSetTheKeyOrTransposeAndEachAnswerDoesItsOwnThing)
{
    struct Case { KeyInfo chosen; int button; juce::String expectedChords; juce::String expectedKey; };
    // Button 1 transposes, button 2 only sets the key, and button 0 or a dismissal does nothing. C
    // to Eb is up 3, so C, Am becomes Eb, Cm, spelt with flats.
    const Case cases[] = {
        { { "Eb", "major", 1.0 },  1, "Eb, Cm", "Eb major" },   // flats of a flat key
        { { "A", "major", 1.0 },   1, "A, F#m", "A major" },    // up 9 folds to down 3
        { { "Eb", "major", 1.0 },  2, "C, Am",  "Eb major" },   // "Set Key": chords stay
        { { "Eb", "major", 1.0 },  0, "C, Am",  "C major (auto)" },
        { { "Eb", "major", 1.0 }, -1, "C, Am",  "C major (auto)" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chosen.getDisplayName() + " answered " + juce::String (c.button));
        auto& bar = buildWithProgression();

        bar.askSetKeyOrTranspose (c.chosen);
        auto* dialog = openDialog();
        ASSERT_NE (dialog, nullptr);
        ASSERT_EQ (dialog->getNumButtons(), 3);
        answer (c.button);
        pump();

        EXPECT_EQ (roots().joinIntoString (", "), c.expectedChords);
        EXPECT_EQ ((bar.keyChip.valueText + " " + bar.keyChip.detailText).trim(), c.expectedKey);
        // Each case starts from a fresh toolbar. buildWithProgression also resets the chords and
        // the override.
        toolbar.reset();
    }
}

TEST_F (ToolbarPopupsTest, TheKeyInForceOrAnEmptyProgressionSetsTheKeyWithoutAsking)
{
    auto& bar = buildWithProgression();
    EXPECT_EQ (bar.keyChip.detailText, "(auto)");

    // Choosing the key already in force, the detected C major, skips the question but still stores
    // it as an override. That is why "(auto)" disappears.
    bar.askSetKeyOrTranspose (KeyInfo { "C", "major", 1.0 });
    pump();
    EXPECT_EQ (openDialog(), nullptr);
    ASSERT_TRUE (state().keyOverride.has_value());
    EXPECT_EQ (bar.keyChip.detailText, "");

    state().clearProgression();
    // With no chords there is nothing to transpose, so the new key is set directly.
    bar.askSetKeyOrTranspose (KeyInfo { "F#", "minor", 1.0 });
    pump();
    EXPECT_EQ (openDialog(), nullptr);
    EXPECT_EQ (state().keyOverride->getDisplayName(), "F# minor");
}

TEST_F (ToolbarPopupsTest, TheKeyPickerStartsAtTheEffectiveKeyAndItsResetReturnsToTheDetectedKey)
{
    auto& bar = buildWithProgression();
    state().setKeyOverride (KeyInfo { "D", "minor", 1.0 });

    auto content = bar.createKeyPopup();
    auto* picker = dynamic_cast<KeyChangePopup*> (content.get());
    ASSERT_NE (picker, nullptr);
    EXPECT_TRUE (picker->isSetKeyMode());
    EXPECT_EQ (picker->getKeyDisplayName(), "D minor");

    // Reset clears the override, so the chip goes back to the detected key with "(auto)".
    picker->onReset();
    pump();
    EXPECT_FALSE (state().keyOverride.has_value());
    EXPECT_EQ (bar.keyChip.detailText, "(auto)");

    // Without an override the reset still tells every view, and changes nothing else.
    struct Counter : juce::ChangeListener { int calls = 0; void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; } } counter;
    state().addChangeListener (&counter);
    picker->onReset();
    pump();
    state().removeChangeListener (&counter);
    // Even with nothing to clear, a reset broadcasts at least once, and the chords stay as they
    // were.
    EXPECT_GE (counter.calls, 1);
    EXPECT_EQ (roots().joinIntoString (", "), "C, Am");
}

//==============================================================================
TEST_F (ToolbarPopupsTest, TheMeterMenuListsFreeAndFourteenMetersInTwoColumnsAndTicksTheOneInForce)
{
    auto& bar = buildWithProgression();
    state().setMeter (6, 8);

    const auto menu = bar.buildMeterMenu();
    // Free comes first and 2/2 stands alone between separators. The quarter-note meters fill one
    // column and the eighth-note meters the next.
    EXPECT_EQ (layoutOf (menu), "Free, -, 2/2, -, 2/4, 3/4, 4/4, 5/4, 6/4, 7/4 |, 3/8, 4/8, 5/8, 6/8, 7/8, 9/8, 12/8");
    EXPECT_EQ (tickedIn (itemsOf (menu)), "6/8");

    state().setMeter (0, 0);
    EXPECT_EQ (tickedIn (itemsOf (bar.buildMeterMenu())), "Free");

    // Item ID 1 is Free, and meterChoices[i] has ID i + 2. The fourteen meters therefore span IDs
    // 2 to 15.
    for (size_t i = 0; i < meterChoices.size(); ++i)
    {
        bar.handleMeterMenuResult ((int) i + 2);
        EXPECT_EQ (state().meterNum, meterChoices[i].first);
        EXPECT_EQ (state().meterDen, meterChoices[i].second);
    }

    // ID 0, a dismissed menu, and ID 16, one past the last meter, are both ignored. The meter
    // stays at 12/8, the last one set.
    bar.handleMeterMenuResult (0);
    bar.handleMeterMenuResult (16);
    EXPECT_EQ (state().meterNum, 12);
}

TEST_F (ToolbarPopupsTest, ChoosingFreeClearsTheMeterOnceAndAgainChangesNothing)
{
    auto& bar = buildWithProgression();
    state().setMeter (3, 4);
    pump();

    struct Counter : juce::ChangeListener { int calls = 0; void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; } } counter;
    state().addChangeListener (&counter);

    // ID 1 is Free, which clears the meter to 0/0.
    bar.handleMeterMenuResult (1);
    pump();
    EXPECT_EQ (state().meterNum, 0);
    EXPECT_EQ (state().meterDen, 0);
    EXPECT_EQ (bar.meterChip.valueText, "Free");
    const auto afterFirst = counter.calls;
    EXPECT_GE (afterFirst, 1);

    // Choosing Free when the meter is already free must not broadcast at all.
    bar.handleMeterMenuResult (1);
    pump();
    EXPECT_EQ (counter.calls, afterFirst);
    state().removeChangeListener (&counter);
}

TEST_F (ToolbarPopupsTest, TheOutputMenuSetsTheModeAsOneGestureAndDismissingChangesNothing)
{
    auto& bar = build();
    EXPECT_EQ (layoutOf (bar.buildOutputMenu()), "MIDI only, Synth only, Both");
    // Nothing is ticked in this menu on a fresh toolbar.
    EXPECT_EQ (tickedIn (itemsOf (bar.buildOutputMenu())), "");

    GestureCounter gestures (parameter (ParameterIds::outputMode));

    // Item IDs 1 to 3 set output modes 0 to 2 (mode = ID - 1). The chip text follows each choice.
    for (const auto& [result, mode, chip] : { std::tuple { 1, 0.0f, "MIDI only" }, { 3, 2.0f, "Both" }, { 2, 1.0f, "Synth only" } })
    {
        bar.handleOutputMenuResult (result);
        EXPECT_EQ (rawValue (ParameterIds::outputMode), mode);
        EXPECT_EQ (bar.outputChip.valueText, chip);
    }

    EXPECT_EQ (gestures.gestures, 3);
    // A dismissed menu (ID 0) starts no gesture and keeps the last mode.
    bar.handleOutputMenuResult (0);
    EXPECT_EQ (gestures.gestures, 3);
    EXPECT_EQ (rawValue (ParameterIds::outputMode), 1.0f);
}

//==============================================================================
TEST_F (ToolbarPopupsTest, TheVelocityPanelHasAMelodySliderOnlyWithAMelodyAndItsSlidersSetTheVelocities)
{
    auto& bar = buildWithProgression();
    std::vector<int> chordReports, melodyReports;
    bar.onChordVelocity = [&] (int v) { chordReports.push_back (v); };
    bar.onMelodyVelocity = [&] (int v) { melodyReports.push_back (v); };

    // Collects the panel's visible sliders in child order.
    const auto sliders = [] (juce::Component& panel)
    {
        std::vector<juce::Slider*> found;

        for (auto* child : panel.getChildren())
            if (auto* slider = dynamic_cast<juce::Slider*> (child); slider != nullptr && slider->isVisible())
                found.push_back (slider);

        return found;
    };

    {
        auto panel = bar.createVolumePopup();
        // Without a melody note, the panel is 52 by 220 and holds only the chord slider, which
        // runs from 0 to 127.
        EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (0, 0, 52, 220));
        auto found = sliders (*panel);
        ASSERT_EQ (found.size(), 1u);
        EXPECT_EQ (found[0]->getMaximum(), 127.0);
        EXPECT_EQ (found[0]->getValue(), (double) state().chordVelocity);

        // A synchronous notification makes the slider write to the session and call
        // onChordVelocity before the next check.
        found[0]->setValue (0.0, juce::sendNotificationSync);
        EXPECT_EQ (state().chordVelocity, 0);
        EXPECT_EQ (chordReports, std::vector<int> { 0 });
        // Painting is run only to make sure it works with this layout.
        paintToImage (*panel);
    }

    // Keeps the first chord, whose velocity is now 0, and gives it a melody note. That adds the
    // second slider.
    auto withMelody = state().progression.front();
    withMelody.melodyNote = "E5";
    state().clearProgression();
    state().addChord (withMelody);
    state().setMelodyVelocity (90);

    auto panel = bar.createVolumePopup();
    // Two sliders widen the panel to 132 by 250, with 12 pixels between them. The chord slider
    // keeps the 0 set above.
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (0, 0, 132, 250));
    auto found = sliders (*panel);
    ASSERT_EQ (found.size(), 2u);
    EXPECT_EQ (found[0]->getValue(), 0.0);
    EXPECT_EQ (found[1]->getValue(), 90.0);
    EXPECT_EQ (found[1]->getX() - found[0]->getRight(), 12);

    found[1]->setValue (127.0, juce::sendNotificationSync);
    EXPECT_EQ (state().melodyVelocity, 127);
    EXPECT_EQ (melodyReports, std::vector<int> { 127 });
    paintToImage (*panel);
}

//==============================================================================
TEST_F (ToolbarPopupsTest, TheMainMenuListsItsEntriesForEachDeliverableWithExportEnabledOnlyWithChords)
{
    // An empty progression, so Export MIDI is built disabled.
    auto& bar = buildWithProgression ({});

    // The test program has no standalone wrapper, so neither "Audio / MIDI" nor "Quit" is listed.
    EXPECT_EQ (layoutOf (bar.buildKebabMenu()),
               "Import MIDI, Export MIDI, -, Scale UI, Theme, Sound, -, Settings, -, Manual, Watch Tour");

    // Capture MIDI is listed only when onCaptureMidi is set.
    bar.onCaptureMidi = [] {};
    const auto menu = bar.buildKebabMenu();
    EXPECT_EQ (layoutOf (menu),
               "Capture MIDI, -, Import MIDI, Export MIDI, -, Scale UI, Theme, Sound, -, Settings, -, Manual, Watch Tour");

    juce::StringArray ids;

    // Separators and submenu entries carry ID 0 here. Only the five direct commands are listed,
    // and 401 (export) is off while there are no chords.
    for (const auto& item : itemsOf (menu))
        if (item.itemID != 0)
            ids.add (juce::String (item.itemID) + (item.isEnabled ? "" : " off") + (item.isTicked ? " ticked" : ""));

    EXPECT_EQ (ids.joinIntoString (","), "402,400,401 off,501,500");

    state().addChord (Chord ("C", "maj"));
    auto exportEnabled = false;

    for (const auto& item : itemsOf (bar.buildKebabMenu()))
        exportEnabled = exportEnabled || (item.itemID == 401 && item.isEnabled);

    EXPECT_TRUE (exportEnabled);

    // With scaleMenuEnabled off, the Scale UI submenu is left out.
    bar.scaleMenuEnabled = false;
    EXPECT_FALSE (layoutOf (bar.buildKebabMenu()).contains ("Scale UI"));
}

TEST_F (ToolbarPopupsTest, TheMainMenusSubmenusTickTheCurrentScaleThemeSoundsAndOptions)
{
    auto& bar = buildWithProgression();
    bar.chordSoundIndex = 2;
    bar.melodySoundIndex = 0;
    bar.darkTheme = true;
    state().includeMelodyOnExport = true;
    state().autoChordToneFilter = false;
    state().splitVoiceTracksOnExport = false;
    state().autoTrimImportSilence = true;

    const auto menu = bar.buildKebabMenu();
    // The scale steps run from 50% to 150% in tens, and the step matching uiScale 1.0 is ticked.
    EXPECT_EQ (layoutOf (menu, "Scale UI"), "50%, 60%, 70%, 80%, 90%, 100%, 110%, 120%, 130%, 140%, 150%");
    EXPECT_EQ (tickedIn (itemsOf (menu, "Scale UI")), "100%");
    EXPECT_EQ (tickedIn (itemsOf (menu, "Theme")), "Dark");
    // Chord sounds use IDs 600 plus the index and melody sounds 650 plus the index.
    // chordSoundIndex 2 ticks Organ, and melodySoundIndex 0 ticks E-Piano.
    EXPECT_EQ (layoutOf (menu, "Chords"), "E-Piano, Warm Pad, Organ, Pluck");
    EXPECT_EQ (itemsOf (menu, "Chords")[2].itemID, 602);
    EXPECT_EQ (itemsOf (menu, "Melody")[0].itemID, 650);
    EXPECT_EQ (tickedIn (itemsOf (menu, "Chords")), "Organ");
    EXPECT_EQ (tickedIn (itemsOf (menu, "Melody")), "E-Piano");

    juce::StringArray options;

    for (const auto& item : itemsOf (menu, "Settings"))
        options.add (juce::String (item.itemID) + (item.isTicked ? "+" : ""));

    // Settings lists 701 first. 700 (melody on export) and 703 (trim import silence) are ticked
    // from the session flags set above.
    EXPECT_EQ (options.joinIntoString (","), "701,700+,702,703+");

    // 1.25 is not one of the listed steps, so no scale item is ticked.
    bar.uiScale = 1.25f;
    EXPECT_EQ (tickedIn (itemsOf (bar.buildKebabMenu(), "Scale UI")), "");
}

TEST_F (ToolbarPopupsTest, EveryMainMenuIdRangeReachesItsCallbackWithTheRightValue)
{
    auto& bar = buildWithProgression();
    juce::StringArray calls;
    bar.onImportMidi = [&] { calls.add ("import"); };
    bar.onExportMidi = [&] (const juce::String& what) { calls.add ("export " + what); };
    bar.onCaptureMidi = [&] { calls.add ("capture"); };
    bar.onScale = [&] (float scale) { calls.add ("scale " + juce::String (scale)); };
    bar.onTheme = [&] (bool dark) { calls.add (juce::String ("theme ") + (dark ? "dark" : "light")); };
    bar.onChordSound = [&] (int i) { calls.add ("chord sound " + juce::String (i)); };
    bar.onMelodySound = [&] (int i) { calls.add ("melody sound " + juce::String (i)); };
    bar.onIncludeMelodyOnExport = [&] (bool on) { calls.add ("melody on export " + juce::String ((int) on)); };
    bar.onAutoChordToneFilter = [&] (bool on) { calls.add ("tone filter " + juce::String ((int) on)); };
    bar.onSplitVoiceTracksOnExport = [&] (bool on) { calls.add ("split " + juce::String ((int) on)); };
    bar.onAutoTrimImportSilence = [&] (bool on) { calls.add ("trim " + juce::String ((int) on)); };
    bar.onWatchTour = [&] { calls.add ("tour"); };
    bar.openInBrowser = [&] (const juce::URL& url) { calls.add ("browse " + url.toString (false)); return true; };
    state().includeMelodyOnExport = false;
    state().autoChordToneFilter = true;
    state().splitVoiceTracksOnExport = true;
    state().autoTrimImportSilence = false;

    struct Case { int id; juce::String call; };
    // Each ID outside the ranges, including 300 and 502 just past used IDs, must call nothing. 50
    // to 150 give a scale of ID / 100, e.g. 125 gives 1.25. 201 and 202 pick the light or dark
    // theme. 600 to 649 and 650 to 699 give sound indices 0 to 49. 501 opens the manual's file URL
    // in the private temp folder.
    const Case cases[] = {
        { 0, "" }, { -3, "" }, { 49, "" }, { 151, "" }, { 299, "" }, { 300, "" }, { 502, "" }, { 704, "" },
        { 400, "import" }, { 401, "export MIDI file" }, { 402, "capture" },
        { 50, "scale 0.5" }, { 125, "scale 1.25" }, { 150, "scale 1.5" },
        { 202, "theme dark" }, { 201, "theme light" },
        { 600, "chord sound 0" }, { 649, "chord sound 49" }, { 650, "melody sound 0" }, { 699, "melody sound 49" },
        { 500, "tour" }, { 501, "browse " + juce::URL (privateTempFolder().getChildFile (manualFileName)).toString (false) },
        { 700, "melody on export 1" }, { 701, "tone filter 0" }, { 702, "split 0" }, { 703, "trim 1" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        calls.clear();
        bar.handleKebabMenuResult (c.id);
        EXPECT_EQ (calls.joinIntoString ("; "), c.call);
    }

    // The copies behind the ticks follow the last choice of each kind; the theme flag with them.
    EXPECT_EQ (bar.uiScale, 1.5f);
    EXPECT_FALSE (bar.darkTheme);
    EXPECT_EQ (bar.chordSoundIndex, 49);
    EXPECT_EQ (bar.melodySoundIndex, 49);
    // Choosing Dark also sets the fixture's darkMode flag.
    bar.handleKebabMenuResult (202);
    EXPECT_TRUE (darkMode);

    // Options toggle from AppState's value now, not from the menu's ticks.
    state().includeMelodyOnExport = true;
    calls.clear();
    // The session flag was flipped without rebuilding the menu. The toggle still reports the
    // opposite of the new value.
    bar.handleKebabMenuResult (700);
    EXPECT_EQ (calls.joinIntoString ("; "), "melody on export 0");

    // Without callbacks every item does nothing.
    auto& bare = build();
    for (const auto& c : cases)
        bare.handleKebabMenuResult (c.id);
}

//==============================================================================
TEST_F (ToolbarPopupsTest, TheAboutCardCoversTheWindowAndClosesOnAPressOutsideItOnly)
{
    for (const auto dark : bothThemes)
    {
        SCOPED_TRACE (dark ? "dark" : "light");
        darkMode = dark;
        auto& bar = build();
        juce::Component window;
        window.setSize (1000, 700);
        window.addAndMakeVisible (bar);

        bar.showAboutWindow();
        // The card goes into the toolbar's parent, not the toolbar. It fills the window and sits
        // on top as the last child.
        auto* card = bar.aboutOverlay.getComponent();
        ASSERT_NE (card, nullptr);
        EXPECT_EQ (card->getParentComponent(), &window);
        EXPECT_EQ (card->getBounds(), window.getLocalBounds());
        EXPECT_EQ (window.getChildren().getLast(), card);

        const auto image = paintToImage (*card);
        // Outside the panel the card paints a translucent black scrim.
        EXPECT_TRUE (closeColours (image.getPixelAt (5, 5), juce::Colour (0x59000000))) << hex (image.getPixelAt (5, 5));
        // The panel is 420 by 214, centred in 1000 by 700, so its top-left is (290, 243). A point
        // 200 across and 190 down lies inside it.
        EXPECT_TRUE (closeColours (image.getPixelAt (290 + 200, 243 + 190),
                                   juce::Colour (dark ? 0xFF22242Eu : 0xFFFAF6EEu))) << hex (image.getPixelAt (490, 433));

        // Presses on the panel's first and last pixels, (290, 243) and (709, 456), must keep the
        // card open.
        card->mouseDown (mouseEventAt (*card, { 290, 243 }));            // the card's top-left corner
        card->mouseDown (mouseEventAt (*card, { 290 + 419, 243 + 213 })); // and its bottom-right pixel
        pump();
        ASSERT_NE (bar.aboutOverlay.getComponent(), nullptr);

        // One pixel left of the panel counts as outside, and the card closes. Only the toolbar is
        // left in the window.
        card->mouseDown (mouseEventAt (*card, { 289, 243 }));
        pump();
        EXPECT_EQ (bar.aboutOverlay.getComponent(), nullptr);
        EXPECT_EQ (window.getNumChildComponents(), 1);

        window.removeChildComponent (&bar);
    }
}

TEST_F (ToolbarPopupsTest, AnAboutCardStillOpenGoesWithTheToolbar)
{
    auto& bar = build();
    juce::Component window;
    window.setSize (800, 600);
    window.addAndMakeVisible (bar);

    bar.showAboutWindow();
    ASSERT_EQ (window.getNumChildComponents(), 2);

    // A close already posted must not touch the card once it is gone.
    auto* card = bar.aboutOverlay.getComponent();
    // A press outside the panel starts a close, but the toolbar is destroyed before messages run.
    // The card goes with it, and the pump afterwards must find nothing left to act on.
    card->mouseDown (mouseEventAt (*card, { 0, 0 }));
    window.removeChildComponent (&bar);
    toolbar.reset();
    EXPECT_EQ (window.getNumChildComponents(), 0);
    pump();
}

} // namespace
} // namespace harvane::test
