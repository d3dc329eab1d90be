/*
 * Builds the toolbar's popups, its meter, output and main menus, the velocity panel and the About
 * card, and carries out what the user picks in them. Each show... function builds a fresh menu or
 * component and passes it to showMenuAt or launchScaledPopup. showMenuAt returns the chosen id to
 * the matching handle... function only while the toolbar still exists. The handlers change
 * AppState, a parameter through its attachment, or the toolbar's own menu-state fields, or they
 * call an editor callback. Menu ids fall in separate ranges, so one handler can sort them by range
 * and by exact value. The About card is added to the topmost component, and it deletes itself
 * asynchronously when closed.
 */
#include "ui/editor/ToolbarComponent.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include "BinaryData.h"
#include "audio/SynthPreset.h"
#include "state/PrivateTempFolder.h"
#include "ui/common/HarvaneDialogOverlay.h"
#include "ui/common/HarvaneLookAndFeel.h"
#include "ui/common/KeyChangePopup.h"
#include "ui/common/KeyboardConfinement.h"
#include "ui/common/ScaledPopupWrapper.h"
#include "ui/common/ThemeFonts.h"
#include "ui/editor/ManualPage.h"
#include "ui/editor/UnsavedLibraryOnQuit.h"

// The toolbar's popups, its main menu and the About card. The menus are built from the current
// state on every click and carry out their result through the handle... functions, so tests
// drive them without opening a menu.

namespace harvane
{
namespace
{
    /** The editor that holds the toolbar, or null when it stands alone (tests). */
    juce::Component* editorOf (juce::Component& component)
    {
        // findParentComponentOfClass walks up the parent chain. With no editor above the toolbar
        // it returns null, and the menu then opens without a parent component.
        return component.findParentComponentOfClass<juce::AudioProcessorEditor>();
    }

    /** Shows a menu at a control inside the editor and hands its result to one of the toolbar's
        handle... functions, unless the toolbar has gone by then. */
    void showMenuAt (ToolbarComponent& toolbar, juce::Component& target, juce::PopupMenu menu,
                     void (ToolbarComponent::*handle) (int))
    {
        // A menu takes no look from its parent component: it is given the editor's.
        menu.setLookAndFeel (&toolbar.getLookAndFeel());
        // The callback runs after the menu closes, so it captures a SafePointer rather than this.
        // If the toolbar was deleted in the meantime, getComponent gives null and the result is
        // dropped. The member-function pointer lets this one helper serve the meter, output and
        // main menus.
        menu.showMenuAsync (juce::PopupMenu::Options()
                                .withTargetComponent (&target)
                                .withParentComponent (editorOf (toolbar)),
                            [safeToolbar = juce::Component::SafePointer<ToolbarComponent> (&toolbar), handle] (int result)
                            {
                                // A dismissed menu passes 0, and every handler treats 0 as nothing
                                // to do.
                                if (auto* bar = safeToolbar.getComponent())
                                    (bar->*handle) (result);
                            });
    }

    //==============================================================================
    /** One or two vertical velocity sliders; the melody one only when the progression has a
        melody, else a speaker icon under the chord slider. */
    class VolumePopup  : public juce::Component
    {
    public:
        // The size depends on the melody. Two sliders get 132x250, and one slider with the speaker
        // icon gets 52x220. The speaker SVG is recoloured by replacing its "#000000" marker with
        // the caption colour as #rrggbb. For example, the colour (120, 130, 140) gives "#78828c".
        VolumePopup (bool withMelody, int chordVelocity, int melodyVelocity, const juce::String& speakerSvg)
            : hasMelody (withMelody)
        {
            // The lambda tests onChordChange when it fires, because the owner assigns the
            // callbacks after construction. setUpSlider sets the starting value without
            // notification, so nothing fires while the popup is being built.
            setUpSlider (chordSlider, chordVelocity, [this] (int v) { if (onChordChange) onChordChange (v); });

            if (hasMelody)
            {
                setUpSlider (melodySlider, melodyVelocity, [this] (int v) { if (onMelodyChange) onMelodyChange (v); });
                setSize (132, 250);
            }
            else
            {
                const auto tinted = speakerSvg.replace ("#000000", juce::String::formatted ("#%02x%02x%02x",
                                                        captionColour().getRed(), captionColour().getGreen(),
                                                        captionColour().getBlue()));
                // createFromImageData can return null for text it cannot parse, so paint checks
                // the pointer before drawing.
                speakerIcon = juce::Drawable::createFromImageData (tinted.toRawUTF8(), tinted.getNumBytesAsUTF8());
                setSize (52, 220);
            }
        }

        ~VolumePopup() override = default;

        void paint (juce::Graphics& g) override
        {
            const auto area = getLocalBounds().toFloat();
            g.setColour (palette::chipFill.get());
            g.fillRoundedRectangle (area, 10.0f);
            g.setColour (palette::outline.get());
            g.drawRoundedRectangle (area.reduced (0.5f), 10.0f, 1.0f);

            if (! hasMelody)
            {
                // The icon is 18x18, centred horizontally and 10 px above the bottom edge. At
                // width 52 it sits at x = 17.
                if (speakerIcon != nullptr)
                    speakerIcon->drawWithin (g, { (float) (getWidth() - 18) / 2.0f, (float) getHeight() - 28.0f, 18.0f, 18.0f },
                                             juce::RectanglePlacement::centred, 1.0f);
                return;
            }

            g.setFont (sansFont (11.0f, mediumWeight));
            g.setColour (captionColour());
            // With height 250, captionY is 216, which gives a 22-px caption row 12 px above the
            // bottom. This matches the 22 px that resized leaves below the sliders: they run from
            // y = 12 to 216.
            const auto captionY = getHeight() - 12 - 22;
            g.drawText ("Chords", juce::Rectangle<int> (chordSlider.getX(), captionY, chordSlider.getWidth(), 22),
                        juce::Justification::centred);
            g.drawText ("Melody", juce::Rectangle<int> (melodySlider.getX(), captionY, melodySlider.getWidth(), 22),
                        juce::Justification::centred);
        }

        void resized() override
        {
            // The margins are 10 px at the sides and 12 px top and bottom. jmax keeps every size
            // non-negative when the popup is tiny.
            const auto innerWidth = juce::jmax (0, getWidth() - 20);
            const auto innerHeight = juce::jmax (0, getHeight() - 24);

            if (! hasMelody)
            {
                // The single slider stops 28 px short of the inner bottom to make room for the
                // speaker. At height 220 it spans y = 12..180, and the icon sits at 192..210.
                chordSlider.setBounds (10, 12, innerWidth, juce::jmax (0, innerHeight - 28));
                return;
            }

            const auto sliderHeight = juce::jmax (0, innerHeight - 22);
            // Each slider is at most 50 wide, with up to 12 px between them. At width 132 the
            // inner width is 112, so the chord slider gets 50, the gap 12 and the melody slider 50
            // at x = 72. When the popup is narrower, the gap shrinks first and then the melody
            // slider.
            const auto chordWidth = juce::jmin (innerWidth, 50);
            chordSlider.setBounds (10, 12, chordWidth, sliderHeight);
            const auto gap = juce::jmin (12, innerWidth - chordWidth);
            const auto melodyWidth = juce::jmin (innerWidth - chordWidth - gap, 50);
            melodySlider.setBounds (10 + chordWidth + gap, 12, juce::jmax (0, melodyWidth), sliderHeight);
        }

        // This is fixed at construction. A melody added while the panel is open does not add a
        // slider.
        const bool hasMelody;
        juce::Slider chordSlider, melodySlider;
        std::function<void (int)> onChordChange, onMelodyChange;
        std::unique_ptr<juce::Drawable> speakerIcon;

    private:
        static juce::Colour captionColour()    { return palette::secondaryText.get(); }

        void setUpSlider (juce::Slider& slider, int value, std::function<void (int)> report)
        {
            slider.setSliderStyle (juce::Slider::LinearVertical);
            // The range is 0..127 in whole steps, the range of a MIDI velocity.
            slider.setRange (0.0, 127.0, 1.0);
            slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
            slider.setValue (value, juce::dontSendNotification);
            slider.setColour (juce::Slider::trackColourId, palette::secondaryText.get());
            slider.setColour (juce::Slider::backgroundColourId, palette::outline.get());
            slider.setColour (juce::Slider::thumbColourId, palette::accentGreen.get());
            // Capturing the slider by reference holds because the slider is a member of the popup,
            // and the popup outlives the callback stored in it. The value is rounded before it is
            // reported.
            slider.onValueChange = [&slider, report] { report (juce::roundToInt (slider.getValue())); };
            addAndMakeVisible (slider);
        }

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VolumePopup)
    };
} // namespace

//==============================================================================
void ToolbarComponent::showKeyMenu()
{
    launchScaledPopup (keyChip, createKeyPopup(), PopupTiming::nextMessage);
}

std::unique_ptr<juce::Component> ToolbarComponent::createKeyPopup()
{
    auto popup = std::make_unique<KeyChangePopup> (appState.getEffectiveKey(), true);
    popup->onKeySelected = [this] (const KeyInfo& key) { askSetKeyOrTranspose (key); };
    // When no override is set, a change message is still broadcast, so listeners refresh the key
    // they show even though nothing changed.
    popup->onReset = [this]
    {
        if (appState.keyOverride.has_value())
            appState.setKeyOverride (std::nullopt);
        else
            appState.sendChangeMessage();
    };
    return popup;
}

void ToolbarComponent::askSetKeyOrTranspose (const KeyInfo& key)
{
    const auto current = appState.getEffectiveKey();
    // Only root and mode are compared. Re-picking the effective key, or any key over an empty
    // progression, sets the override at once without asking.
    const auto changed = current.root != key.root || current.mode != key.mode;

    if (! changed || appState.progression.empty())
    {
        appState.setKeyOverride (key);
        return;
    }

    // The toolbar lives as long as the editor, and the dialog goes with the editor's window.
    HarvaneDialogOverlay::showMessage (this, "Set Key or Transpose",
                                       "Do you want to set the key for the start of the progression, "
                                       "or transpose the entire progression to the new key?",
                                       { { "Cancel" }, { "Transpose" }, { "Set Key", true } },
                                       [safeThis = juce::Component::SafePointer<ToolbarComponent> (this), key] (int result)
                                       {
                                           // Result 2 is the third button, Set Key, and 1 the
                                           // second, Transpose. Any other result changes nothing.
                                           if (safeThis == nullptr)
                                               return;

                                           if (result == 2)
                                               safeThis->appState.setKeyOverride (key);
                                           else if (result == 1)
                                               safeThis->appState.transposeToKey (key);
                                       });
}

//==============================================================================
void ToolbarComponent::showMeterMenu()
{
    showMenuAt (*this, meterChip, buildMeterMenu(), &ToolbarComponent::handleMeterMenuResult);
}

juce::PopupMenu ToolbarComponent::buildMeterMenu() const
{
    // A meter with either part below 1 counts as free. "Free" is then ticked and no meter entry
    // is.
    const auto num = appState.meterNum;
    const auto den = appState.meterDen;

    juce::PopupMenu menu;
    menu.addItem (1, "Free", true, num < 1 || den < 1);
    menu.addSeparator();

    for (size_t i = 0; i < meterChoices.size(); ++i)
    {
        const auto [choiceNum, choiceDen] = meterChoices[i];

        // A break goes in wherever the denominator differs from the previous entry. 2/2 to 2/4
        // gets a separator, and 7/4 to 3/8 starts the second column. Item ids are i + 2, so 6/8 at
        // i = 10 is id 12.
        if (i > 0 && choiceDen != meterChoices[i - 1].second)
        {
            if (choiceDen == 8)
                menu.addColumnBreak();
            else
                menu.addSeparator();
        }

        menu.addItem ((int) i + 2, juce::String (choiceNum) + "/" + juce::String (choiceDen), true,
                      num > 0 && den > 0 && num == choiceNum && den == choiceDen);
    }

    return menu;
}

void ToolbarComponent::handleMeterMenuResult (int itemId)
{
    if (itemId == 1)
    {
        // setMeter is called only when a meter is set, so picking "Free" again sends no change.
        if (appState.meterNum != 0 || appState.meterDen != 0)
            appState.setMeter (0, 0);

        return;
    }

    const auto index = itemId - 2;

    // Ids 2..15 map to indices 0..13. Every other id, the dismissal's 0 included, is ignored.
    if (index >= 0 && index < (int) meterChoices.size())
        appState.setMeter (meterChoices[(size_t) index].first, meterChoices[(size_t) index].second);
}

//==============================================================================
void ToolbarComponent::showVolumePopup()
{
    launchScaledPopup (volumeButton, createVolumePopup(), PopupTiming::nextMessage);
}

std::unique_ptr<juce::Component> ToolbarComponent::createVolumePopup()
{
    // The melody slider appears if any chord has a melody note. An empty progression gets the
    // chord slider only.
    const auto withMelody = std::any_of (appState.progression.begin(), appState.progression.end(),
                                         [] (const Chord& chord) { return chord.melodyNote.isNotEmpty(); });

    auto popup = std::make_unique<VolumePopup> (withMelody, appState.chordVelocity, appState.melodyVelocity,
                                                volumeIconText());
    // Each move updates AppState first and then tells the editor.
    popup->onChordChange = [this] (int velocity)
    {
        appState.setChordVelocity (velocity);

        if (onChordVelocity)
            onChordVelocity (velocity);
    };
    popup->onMelodyChange = [this] (int velocity)
    {
        appState.setMelodyVelocity (velocity);

        if (onMelodyVelocity)
            onMelodyVelocity (velocity);
    };
    return popup;
}

//==============================================================================
void ToolbarComponent::showOutputMenu()
{
    showMenuAt (*this, outputChip, buildOutputMenu(), &ToolbarComponent::handleOutputMenuResult);
}

juce::PopupMenu ToolbarComponent::buildOutputMenu() const
{
    juce::PopupMenu menu;
    menu.addItem (1, "MIDI only");
    menu.addItem (2, "Synth only");
    menu.addItem (3, "Both");
    return menu;
}

void ToolbarComponent::handleOutputMenuResult (int itemId)
{
    // The parameter value is the id minus 1, so "Synth only" (id 2) sets 1.0. It goes through the
    // attachment as one complete gesture, and without an attachment nothing happens.
    if (itemId >= 1 && itemId <= 3 && outputModeAttachment != nullptr)
        outputModeAttachment->setValueAsCompleteGesture ((float) (itemId - 1));
}

//==============================================================================
void ToolbarComponent::showKebabMenu()
{
    showMenuAt (*this, kebabButton, buildKebabMenu(), &ToolbarComponent::handleKebabMenuResult);
}

juce::PopupMenu ToolbarComponent::buildKebabMenu() const
{
    juce::PopupMenu scaleMenu;

    // Each scale item's id is its percentage: 11 items from 50 to 150 in steps of 10. The tick
    // compares against uiScale rounded to a percent, so a uiScale of 1.25 ticks none of them.
    // canUseScale is asked with 0.5..1.5.
    for (int percent = 50; percent <= 150; percent += 10)
        scaleMenu.addItem (percent, juce::String (percent) + "%",
                           canUseScale == nullptr || canUseScale ((float) percent / 100.0f),
                           percent == juce::roundToInt (uiScale * 100.0f));

    juce::PopupMenu themeMenu;
    themeMenu.addItem (201, "Light", true, ! darkTheme);
    themeMenu.addItem (202, "Dark", true, darkTheme);

    juce::PopupMenu chordSounds, melodySounds;
    const auto& presets = getSynthPresets();

    // A preset's index is its id minus the start of its range. handleKebabMenuResult decodes
    // 600..649 as chord sounds and 650..699 as melody sounds.
    for (int i = 0; i < (int) presets.size(); ++i)
    {
        chordSounds.addItem (600 + i, presets[(size_t) i].name, true, i == chordSoundIndex);
        melodySounds.addItem (650 + i, presets[(size_t) i].name, true, i == melodySoundIndex);
    }

    juce::PopupMenu soundMenu;
    soundMenu.addSubMenu ("Chords", chordSounds);
    soundMenu.addSubMenu ("Melody", melodySounds);

    juce::PopupMenu settingsMenu;
    // These items are ticked from AppState's flags, and their ids do not follow their order in the
    // menu.
    settingsMenu.addItem (701, "Enable auto chord tone filtering for melody harmonization", true, appState.autoChordToneFilter);
    settingsMenu.addItem (700, "Include melody on export", true, appState.includeMelodyOnExport);
    settingsMenu.addItem (702, "Split voices into individual MIDI tracks on export", true, appState.splitVoiceTracksOnExport);
    settingsMenu.addItem (703, "Auto-trim starting silence for capture and import MIDI", true, appState.autoTrimImportSilence);

    // The StandalonePluginHolder instance exists only in the standalone wrapper, so "Audio / MIDI"
    // and "Quit" appear only there.
    const auto standalone = juce::StandalonePluginHolder::getInstance() != nullptr;

    juce::PopupMenu menu;

    if (onCaptureMidi)
    {
        menu.addItem (402, "Capture MIDI");
        menu.addSeparator();
    }

    menu.addItem (400, "Import MIDI");
    // Export is greyed out while the progression is empty.
    menu.addItem (401, "Export MIDI", ! appState.progression.empty());
    menu.addSeparator();

    if (scaleMenuEnabled)
        menu.addSubMenu ("Scale UI", scaleMenu);

    menu.addSubMenu ("Theme", themeMenu);
    menu.addSubMenu ("Sound", soundMenu);
    menu.addSeparator();
    menu.addSubMenu ("Settings", settingsMenu);

    if (standalone)
        menu.addItem (300, "Audio / MIDI");

    menu.addSeparator();
    menu.addItem (501, "Manual");
    menu.addItem (500, "Watch Tour");

    if (standalone)
    {
        menu.addSeparator();
        menu.addItem (502, "Quit");
    }

    return menu;
}

void ToolbarComponent::handleKebabMenuResult (int itemId)
{
    // This calls a std::function only when it is set, forwarding the arguments, so an uninstalled
    // callback makes its item do nothing.
    const auto call = [] (const auto& callback, auto... arguments)
    {
        if (callback)
            callback (arguments...);
    };

    // The ranges are tested before the switch. Scales are 50..150, themes 201/202, chord sounds
    // 600..649 and melody sounds 650..699, and the single ids follow. For example, id 120 sets
    // uiScale to 1.2.
    if (itemId >= 50 && itemId <= 150)
    {
        uiScale = (float) itemId / 100.0f;
        call (onScale, uiScale);
    }
    else if (itemId == 201 || itemId == 202)
    {
        darkTheme = itemId == 202;
        // darkMode is also set before onTheme is called, so the choice is recorded even when no
        // callback is installed.
        darkMode = darkTheme;
        call (onTheme, darkTheme);
    }
    else if (itemId >= 600 && itemId <= 649)
    {
        chordSoundIndex = itemId - 600;
        call (onChordSound, chordSoundIndex);
    }
    else if (itemId >= 650 && itemId <= 699)
    {
        melodySoundIndex = itemId - 650;
        call (onMelodySound, melodySoundIndex);
    }
    else switch (itemId)
    {
        case 400:  call (onImportMidi); break;
        case 401:  call (onExportMidi, juce::String ("MIDI file")); break;
        case 402:  call (onCaptureMidi); break;
        case 500:  call (onWatchTour); break;
        case 501:  openManual(); break;
        // Each setting passes the opposite of AppState's current flag. The toolbar does not store
        // the new value itself, so with no callback the setting stays as it was.
        case 700:  call (onIncludeMelodyOnExport, ! appState.includeMelodyOnExport); break;
        case 701:  call (onAutoChordToneFilter, ! appState.autoChordToneFilter); break;
        case 702:  call (onSplitVoiceTracksOnExport, ! appState.splitVoiceTracksOnExport); break;
        case 703:  call (onAutoTrimImportSilence, ! appState.autoTrimImportSilence); break;

        case 300:
            // A window that has closed leaves a null SafePointer. Those are pruned before new
            // windows are added, so the array does not fill with dead entries.
            windowsWithEditorLook.removeIf ([] (auto& window) { return window == nullptr; });

            for (auto* window : openWindowsWithLookAndFeel (getLookAndFeel(), openAudioSettings))
                windowsWithEditorLook.add (window);
            break;

        case 502:
            // Quitting goes through the unsaved-library check first. The quit lambda captures
            // nothing, so it does not depend on the toolbar still existing. It saves the plugin
            // state before stopping the message loop.
            quitUnlessLibraryChangesAreLost (*this, appState, []
            {
                if (auto* holder = juce::StandalonePluginHolder::getInstance())
                {
                    holder->savePluginState();
                    juce::MessageManager::getInstance()->stopDispatchLoop();
                }
            });
            break;

        default:
            break;
    }
}

void ToolbarComponent::openManual()
{
    // The page ships with the program: no address on the network that someone else could own.
    const auto page = writeManualPage (privateTempFolder());

    // writeManualPage signals failure with an empty File. A file that cannot be written and a
    // browser that takes nothing show the same status text.
    if (page == juce::File())
    {
        appState.setStatusText ("Couldn't open the manual");
        return;
    }

    // If openInBrowser is empty, nothing opens and no message is shown.
    if (openInBrowser != nullptr && ! openInBrowser (juce::URL (page)))
        appState.setStatusText ("Couldn't open the manual");
}

void ToolbarComponent::showStandaloneAudioSettings()
{
    // Outside the standalone program there is no holder, so this does nothing.
    if (auto* holder = juce::StandalonePluginHolder::getInstance())
        holder->showAudioSettingsDialog();
}

//==============================================================================
namespace
{
    /** The About card over the whole window; a press outside the card closes it. Keeps the size
        it was given and is not scaled with the interface. */
    class AboutOverlay  : public juce::Component
    {
    public:
        // The card has a fixed size and is centred. In an 800x600 overlay, getCardBounds gives
        // (190, 193, 420, 214).
        static constexpr int cardWidth = 420;
        static constexpr int cardHeight = 214;

        AboutOverlay()
        {
            int size = 0;

            // getNamedResource fills in size. If the resource is missing, icon stays invalid and
            // paint skips it.
            if (const auto* data = BinaryData::getNamedResource ("harvane_icon_png", size))
                icon = juce::ImageCache::getFromMemory (data, size);
        }

        ~AboutOverlay() override = default;

        juce::Rectangle<int> getCardBounds() const
        {
            return { (getWidth() - cardWidth) / 2, (getHeight() - cardHeight) / 2, cardWidth, cardHeight };
        }

        void mouseDown (const juce::MouseEvent& event) override
        {
            // A press on the card itself is ignored, and only presses outside it close the card.
            if (! getCardBounds().contains (event.getPosition()))
                close();
        }

        /** Escape and Return close the card as a click outside it does. */
        bool keyPressed (const juce::KeyPress& key) override
        {
            if (! key.isKeyCode (juce::KeyPress::escapeKey) && ! key.isKeyCode (juce::KeyPress::returnKey))
                return false;

            close();
            return true;
        }

        void close()
        {
            // Removal and deletion wait for the next message. close runs inside the card's own
            // mouseDown or keyPressed, and deleting the object there would destroy it
            // mid-callback. The SafePointer covers a card deleted before then by showAboutWindow.
            // The card was created with new, hence delete.
            juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<juce::Component> (this)]
            {
                if (safeThis == nullptr)
                    return;

                if (auto* parent = safeThis->getParentComponent())
                    parent->removeChildComponent (safeThis.getComponent());

                delete safeThis.getComponent();
            });
        }

        void paint (juce::Graphics& g) override
        {
            const auto card = getCardBounds();
            const auto nameColour = palette::primaryText.get();

            g.fillAll (juce::Colour (0x59000000));
            juce::DropShadow (juce::Colour (0x40000000), 16, { 0, 4 }).drawForRectangle (g, card);
            g.setColour (palette::popupSurface.get());
            g.fillRoundedRectangle (card.toFloat(), 10.0f);

            // The icon is fitted into a 108x174 box at the card's left and is only ever shrunk,
            // never enlarged. The text column starts 144 px in.
            if (icon.isValid())
                g.drawImageWithin (icon, card.getX() + 20, card.getY() + 20, 108, 174,
                                   juce::RectanglePlacement::xMid | juce::RectanglePlacement::yMid
                                       | juce::RectanglePlacement::onlyReduceInSize);

            const auto textX = card.getX() + 144;
            g.setColour (nameColour);
            g.setFont (displayFont (31.0f));
            g.drawText ("Harvane", textX, card.getY() + 20, 256, 38, juce::Justification::topLeft, true);

            g.setColour (palette::secondaryText.get());
            g.setFont (monoFont (16.0f, 0));
            g.drawText ("Version 1.2.0", textX, card.getY() + 58, 256, 24, juce::Justification::topLeft, true);

            g.setColour (nameColour);
            g.setFont (sansFont (17.0f, 0));
            g.drawText ("Find the next chord.", textX, card.getY() + 111, 256, 22,
                        juce::Justification::topLeft, true);
        }

        juce::Image icon;

    private:
        KeyboardConfinement keyboard { *this };   // nothing behind the card takes a key

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutOverlay)
    };
} // namespace

void ToolbarComponent::showAboutWindow()
{
    // The walk reaches the topmost component, so the card covers the whole window and not just the
    // toolbar.
    auto* top = static_cast<juce::Component*> (this);

    while (top->getParentComponent() != nullptr)
        top = top->getParentComponent();

    // One card at a time: the card covers the title while it is shown, so only a call by
    // program can get here with one open.
    delete aboutOverlay.getComponent();

    auto* overlay = new AboutOverlay();
    // The look is set once here. The card is then sized to the top component as it is now, not to
    // any later size.
    overlay->setLookAndFeel (&getLookAndFeel());     // the window around the editor passes none down
    overlay->setBounds (0, 0, top->getWidth(), top->getHeight());
    top->addAndMakeVisible (overlay);
    // The card is raised above its siblings without taking keyboard focus.
    overlay->toFront (false);
    // The card is kept so that the next call can delete an open one and the toolbar can remove it
    // when it goes.
    aboutOverlay = overlay;
}

} // namespace harvane
