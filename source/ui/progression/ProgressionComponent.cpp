// The progression panel: its header, the rebuild on every model change, the voicing toggles
// and voice-led voicings, the sounding-card timer, and writing the progression as MIDI for
// export and drag-out.

#include "ui/progression/ProgressionComponent.h"

#include "audio/ProgressionMidiFile.h"
#include "state/EffectiveKey.h"
#include "state/PrivateTempFolder.h"
#include "theory/ChordRealisation.h"
#include "theory/Glyphs.h"
#include "theory/VoiceLeading.h"
#include "ui/common/ThemeFonts.h"
#include "ui/progression/ChordCard.h"
#include "ui/progression/ProgressionHeaderButtons.h"
#include "ui/progression/ProgressionStrip.h"
#include "ui/progression/SaveProgressionDialog.h"

#include <cmath>
#include <tuple>
#include <utility>

namespace harvane
{

namespace
{
// Panel colours are read through get() each time they are used, not cached, so a theme change
// shows on the next paint or refreshTheme.
constexpr ColourPair panelFill { 0xFF22242E, 0xFFFAF6EE };
constexpr ColourPair countText { 0xFF7B7E8A, 0xFF8D847D };
constexpr ColourPair toggleOffFill { 0xFF2C2E39, 0xFFF7F3EB };
constexpr ColourPair toggleOffText { 0xFFB0B2BC, 0xFF564B42 };

// Export tempo used by tempoForExport while the editor has set no getTempo.
constexpr float defaultTempo = 96.0f;

// Restyles a voicing toggle for its state. When off, buttonOnColourId is removed rather than set,
// so the button falls back to the look-and-feel's own colour for that id. The repaint makes the
// change show at once, without waiting for a model rebuild.
void styleToggle (juce::TextButton& button, bool on)
{
    if (on)
    {
        button.setColour (juce::TextButton::buttonColourId, voicingAccent::fill.get());
        button.setColour (juce::TextButton::buttonOnColourId, voicingAccent::shade.get());
        button.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    }
    else
    {
        button.setColour (juce::TextButton::buttonColourId, toggleOffFill.get());
        button.removeColour (juce::TextButton::buttonOnColourId);
        button.setColour (juce::TextButton::textColourOffId, toggleOffText.get());
    }

    button.repaint();
}

// The connected edges square off the sides where Open Voicing, Voice Leading and the options
// button meet, so the three draw as one segmented group.
void setUpToggle (juce::TextButton& button, int connectedEdges)
{
    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    button.getProperties().set ("borderWidth", 1.0);
    button.getProperties().set ("hoverHighlight", true);
    button.setConnectedEdges (connectedEdges);
}
} // namespace

//==============================================================================
ProgressionComponent::ProgressionComponent (AppState& modelToShow, ChordCallback playChord, ChordCallback editChord)
    : model (modelToShow),
      onPlayChord (std::move (playChord)),
      onEditChord (std::move (editChord))
{
    model.addChangeListener (this);

    addAndMakeVisible (titleLabel);
    addAndMakeVisible (countLabel);
    // This runs before any header button exists, which is why refreshTheme and resized both check
    // for a null voicingOptionsButton.
    refreshTheme();

    saveButton = std::make_unique<SaveIconButton>();
    saveButton->onClick = [this] { showSaveDialog(); };
    addAndMakeVisible (*saveButton);

    midiDragHandle = std::make_unique<MidiDragHandle>();
    midiDragHandle->onDragStart = [this] { startMidiDrag(); };
    addAndMakeVisible (*midiDragHandle);

    reanalyzeButton = std::make_unique<ReanalyzeIconButton>();
    reanalyzeButton->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    reanalyzeButton->onClick = [this] { if (onReanalyze != nullptr) onReanalyze(); };
    // Added hidden. updateReanalyzeButton shows it only once canReanalyze, set later by the
    // editor, returns true.
    addChildComponent (*reanalyzeButton);

    openVoicingButton.setButtonText ("Open Voicing");
    setUpToggle (openVoicingButton, juce::Button::ConnectedOnRight);
    openVoicingButton.onClick = [this] { toggleOpenVoicing(); };
    addAndMakeVisible (openVoicingButton);

    voiceLeadingButton.setButtonText ("Voice Leading");
    setUpToggle (voiceLeadingButton, juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    voiceLeadingButton.onClick = [this] { toggleVoiceLeading(); };
    addAndMakeVisible (voiceLeadingButton);

    voicingOptionsButton = std::make_unique<VoicingOptionsIconButton>();
    // The gear button draws as lit while either equal voices or duplicated bass is on.
    voicingOptionsButton->isActive = [this] { return model.equalVoices || model.dupBass; };
    voicingOptionsButton->onClick = [this] { if (onVoicingOptions != nullptr) onVoicingOptions(); };
    addAndMakeVisible (*voicingOptionsButton);

    strip = std::make_unique<Strip> (model, onPlayChord, onEditChord);
    viewport = std::make_unique<juce::Viewport>();
    // False means the viewport does not own the strip; the unique_ptr does, which is why the
    // destructor detaches it before resetting.
    viewport->setViewedComponent (strip.get(), false);
    viewport->setScrollBarsShown (false, true, false, true);
    addAndMakeVisible (*viewport);

    // The first build goes through the same path as every later change message, so the header and
    // strip start in step with the model.
    changeListenerCallback (&model);
    startTimer (33);
}

ProgressionComponent::~ProgressionComponent()
{
    // The timer is stopped first so no tick reaches the strip while it is torn down below.
    stopTimer();
    model.removeChangeListener (this);

    // the strip goes before the viewport that shows it
    viewport->setViewedComponent (nullptr, false);
    strip.reset();
    viewport.reset();
}

//==============================================================================
void ProgressionComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    titleLabel.setText ("Your progression", juce::dontSendNotification);

    const auto count = (int) model.progression.size();

    // worked out from the whole progression, so once for the label and the strip; the
    // voice-led notes written below change no chord's root or quality
    const auto key = model.getEffectiveKey();

    if (count == 0)
    {
        countLabel.setText ("empty " + glyphs::fromCodePoint (0x2014) + " add a chord below", juce::dontSendNotification);
    }
    else
    {
        // For example, three chords read "3 chords", then the separator glyph, the key's root and
        // its mode; a single chord reads "1 chord".
        countLabel.setText (juce::String (count) + (count == 1 ? " chord" : " chords")
                                + " " + glyphs::fromCodePoint (0x00B7) + " " + key.root + " " + key.mode,
                            juce::dontSendNotification);
    }

    refreshOpenVoicingButton();
    refreshVoiceLeadingButton();
    voicingOptionsButton->repaint();

    // This fires on every model change, not only when the flag flips, so the listener must
    // tolerate repeated identical values.
    if (onOpenVoicingChanged != nullptr)
        onOpenVoicingChanged (model.openVoicingEnabled);

    updateReanalyzeButton();

    // While voice leading is on, voicings are recomputed on every change, so an added, removed or
    // edited chord is re-voiced against its neighbours. The snapshot is refreshed first so it
    // covers new chords too. These writes go straight into model.progression without
    // sendChangeMessage, so this callback does not trigger itself.
    if (model.voiceLeading)
    {
        snapshotVoicings();
        applyVoiceLeading();
    }
    else
    {
        // an undo can bring back notes written while voice leading was on; they would hide the
        // chords' own inversion and octave
        clearVoiceLedNotes();
    }

    // The strip is rebuilt after the voicing step so the cards show the notes just written.
    strip->rebuild (key);
    // Taken up here so the timer reacts only to later moves of the sounding index.
    lastSoundingIndex = model.soundingChordIndex;
    repaint();
}

void ProgressionComponent::timerCallback()
{
    const auto sounding = model.soundingChordIndex;

    if (sounding == lastSoundingIndex)
        return;

    // Only the card that stopped and the card that started sounding change: repainting every
    // card at each chord would make playing a long progression cost time that grows with the
    // square of its length.
    const auto previous = std::exchange (lastSoundingIndex, sounding);

    // If sounding moves from 2 to 5, card 2 gets playing false and card 5 gets true. From 5 to
    // nothing, only card 5 is touched. From nothing to 0, the empty previous value is skipped.
    for (const auto& index : { previous, sounding })
    {
        if (! index.has_value())
            continue;

        if (auto* card = strip->cards[*index])
        {
            // This is computed from the new sounding index, not from which index is being visited,
            // so the old card switches off and the new one on in the same loop.
            card->playing = sounding.has_value() && *sounding == card->index;
            card->repaint();
        }
    }
}

//==============================================================================
void ProgressionComponent::refreshTheme()
{
    titleLabel.setFont (displayFont (26.0f));
    titleLabel.setColour (juce::Label::textColourId, themeTextColour());
    countLabel.setFont (sansFont (13.0f, 0));
    countLabel.setColour (juce::Label::textColourId, countText.get());

    // the buttons exist only once construction got past the labels
    if (voicingOptionsButton != nullptr)
    {
        refreshOpenVoicingButton();
        refreshVoiceLeadingButton();
    }

    // A new title font changes the width resized measures for the title label, so the layout is
    // redone here.
    resized();
    repaint();
}

void ProgressionComponent::updateReanalyzeButton()
{
    const auto shouldShow = canReanalyze != nullptr && canReanalyze();

    // The header is laid out again only on a real change, because resized leaves room for this
    // button only while it is visible.
    if (shouldShow == reanalyzeButton->isVisible())
        return;

    reanalyzeButton->setVisible (shouldShow);
    resized();
}

void ProgressionComponent::refreshOpenVoicingButton()
{
    styleToggle (openVoicingButton, model.openVoicingEnabled);
}

void ProgressionComponent::refreshVoiceLeadingButton()
{
    styleToggle (voiceLeadingButton, model.voiceLeading);
}

void ProgressionComponent::toggleOpenVoicing()
{
    // The flag flips at once, but sendChangeMessage is asynchronous in JUCE, so the rebuild
    // follows later. The callback and button style are therefore updated here straight away.
    model.openVoicingEnabled = ! model.openVoicingEnabled;
    model.sendChangeMessage();

    if (onOpenVoicingChanged != nullptr)
        onOpenVoicingChanged (model.openVoicingEnabled);

    refreshOpenVoicingButton();
}

//==============================================================================
void ProgressionComponent::snapshotVoicings()
{
    // Holds one (inversion, octave) pair per chord, in the same order as the progression. resize
    // drops entries for chords removed from the end.
    voicingSnapshot.resize (model.progression.size());

    for (size_t i = 0; i < model.progression.size(); ++i)
        voicingSnapshot[i] = { model.progression[i].inversion, model.progression[i].octave };
}

bool ProgressionComponent::hasVoiceLedNotes (const Chord& chord) const
{
    // An empty note list means the chord uses its own realisation, so there is nothing to
    // recognise.
    if (chord.midiNotes.empty())
        return false;

    // The exact note list must match. If voice leading wrote {48, 52, 55} for a chord and it now
    // holds {48, 52, 56}, this returns false and the notes are kept.
    const auto written = voiceLedNotes.find (chordIdText (chord));
    return written != voiceLedNotes.end() && written->second.count (chord.midiNotes) > 0;
}

void ProgressionComponent::applyVoiceLeading()
{
    // With equal voices on, the voicer is given the largest voice count across the progression;
    // otherwise it is given 0.
    const auto voiceCount = model.equalVoices ? maxChordVoiceCount (model.progression, model.openVoicingEnabled) : 0;
    const auto voicings = voiceLeadingVoicer (model.progression, model.getEffectiveKey(), model.openVoicingEnabled, voiceCount);
    // Only indices present in both the progression and the voicer's result are touched.
    const auto count = std::min (voicings.size(), model.progression.size());

    for (size_t i = 0; i < count; ++i)
    {
        auto& chord = model.progression[i];

        if (voicings[i].empty())
        {
            // the chord keeps its own realisation: drop only notes voice leading once wrote,
            // never notes another workflow set
            if (hasVoiceLedNotes (chord))
                chord.midiNotes.clear();

            continue;
        }

        chord.midiNotes = voicings[i];
        // Every list ever written is remembered, not only the latest, so notes that an undo brings
        // back are still recognised.
        voiceLedNotes[chordIdText (chord)].insert (voicings[i]);
    }
}

void ProgressionComponent::clearVoiceLedNotes()
{
    for (auto& chord : model.progression)
        if (hasVoiceLedNotes (chord))
            chord.midiNotes.clear();
}

void ProgressionComponent::toggleVoiceLeading()
{
    // Switching off drops the flag, restores each chord's saved inversion and octave, and clears
    // the voice-led notes. The change message is delivered later, so the rebuild sees the finished
    // state with voice leading off.
    if (model.voiceLeading)
    {
        model.voiceLeading = false;
        model.sendChangeMessage();

        // If the progression now has more chords than the snapshot, the extra chords keep their
        // current inversion and octave.
        const auto restored = std::min (voicingSnapshot.size(), model.progression.size());

        for (size_t i = 0; i < restored; ++i)
            std::tie (model.progression[i].inversion, model.progression[i].octave) = voicingSnapshot[i];

        clearVoiceLedNotes();
        model.sendChangeMessage();
    }
    else
    {
        // The snapshot is taken before the flag turns on, so it records the voicing as it was
        // before voice leading touched it. The change callback then writes the voice-led notes.
        voicingSnapshot.clear();
        snapshotVoicings();
        model.voiceLeading = true;
        model.sendChangeMessage();
    }

    refreshVoiceLeadingButton();
}

//==============================================================================
void ProgressionComponent::paint (juce::Graphics& g)
{
    g.fillAll (panelFill.get());
}

void ProgressionComponent::resized()
{
    // the buttons exist only once construction got past the labels
    if (voicingOptionsButton == nullptr || viewport == nullptr)
        return;

    auto content = getLocalBounds().withTrimmedLeft (21).withTrimmedRight (21).withTrimmedTop (10).withTrimmedBottom (4);
    content.setWidth (std::max (0, content.getWidth()));

    // The header is 36 pixels high, or less in a shorter panel. centred places a control
    // vertically within that band; for example, a 22-pixel control sits at headerY + 7.
    auto header = content.removeFromTop (std::min (36, content.getHeight()));
    const auto headerY = header.getY();
    const auto centred = [headerY] (juce::Rectangle<int> area, int height) { return area.withY (headerY + (36 - height) / 2).withHeight (height); };
    // Controls are taken from the right (save, drag handle, re-analyze) and from the left (title,
    // toggle group). The count label gets what remains. Both helpers clamp, so they never take
    // more than the width left.
    const auto takeRight = [&header] (int width) { return header.removeFromRight (std::min (width, header.getWidth())); };
    const auto takeLeft = [&header] (int width) { return header.removeFromLeft (std::min (width, header.getWidth())); };

    saveButton->setBounds (centred (takeRight (26), 26));
    takeRight (6);
    midiDragHandle->setBounds (centred (takeRight (62), 22));
    takeRight (8);

    if (reanalyzeButton->isVisible())
    {
        reanalyzeButton->setBounds (centred (takeRight (26), 26));
        takeRight (8);
    }

    // The title's width is measured with its current font plus 14 pixels of padding.
    const auto titleWidth = (int) std::ceil (titleLabel.getFont().getStringWidthFloat ("Your progression")) + 14;
    titleLabel.setBounds (takeLeft (titleWidth));
    takeLeft (8);

    // Open Voicing spans 0..88, Voice Leading 87..183 and the gear 182..206, so each button
    // overlaps the previous one by a pixel and their shared borders draw once. If the group gets
    // only 100 pixels, within gives Voice Leading 13 pixels and the gear 0.
    const auto group = takeLeft (206);
    const auto within = [&group] (int offset, int width)
    {
        const auto left = std::min (group.getX() + offset, group.getRight());
        return juce::Rectangle<int> (left, 0, std::max (0, std::min (width, group.getRight() - left)), 0);
    };
    openVoicingButton.setBounds (centred (within (0, 88), 22));
    voiceLeadingButton.setBounds (centred (within (87, 96), 22));
    voicingOptionsButton->setBounds (centred (within (182, 24), 22));
    takeLeft (8);

    countLabel.setBounds (header.getX(), headerY + 8, header.getWidth(), std::max (0, header.getHeight() - 8));

    // There is a 12-pixel gap between the header and the viewport.
    content.removeFromTop (std::min (12, content.getHeight()));
    viewport->setBounds (content);
    // The strip starts at the viewport's size; only the horizontal scrollbar is ever offered.
    strip->setSize (viewport->getWidth(), viewport->getHeight());
}

//==============================================================================
float ProgressionComponent::tempoForExport() const
{
    return getTempo != nullptr ? getTempo() : defaultTempo;
}

bool ProgressionComponent::writeMidiTo (const juce::File& file)
{
    if (model.progression.empty())
        return false;

    // The pattern stays null when the editor has set no getter.
    const CapturedPattern* pattern = getCapturedPattern != nullptr ? getCapturedPattern() : nullptr;

    std::vector<SavedMelodyEvent> melody;

    // The melody is included only when the option is on and the model provides a getter. An empty
    // result is passed as nullptr.
    if (model.includeMelodyOnExport && model.getMelodyEvents != nullptr)
        melody = model.getMelodyEvents();

    // If either part of the meter is below 1, both parts fall back to 4/4. For example, 0/8 is
    // written as 4/4.
    const auto meterSet = model.meterNum >= 1 && model.meterDen >= 1;

    // When duplicated bass is off, its octave is passed as 0.
    return writeProgressionMidiFile (file, model.progression, tempoForExport(), model.openVoicingEnabled,
                                     model.chordVelocity, pattern, melody.empty() ? nullptr : &melody,
                                     meterSet ? model.meterNum : 4, meterSet ? model.meterDen : 4,
                                     model.splitVoiceTracksOnExport, model.equalVoices,
                                     model.dupBass ? model.dupBassOct : 0);
}

bool ProgressionComponent::exportMidiFile (const juce::File& file)
{
    return writeMidiTo (file);
}

void ProgressionComponent::showSaveDialog()
{
    showSaveProgressionDialog (model, saveButton.get());
}

juce::File ProgressionComponent::nextDragFile()
{
    const auto folder = privateTempFolder();

    if (folder == juce::File())
        return {};

    const auto first = folder.getChildFile ("Harvane_drag.mid");
    // A name held by a symbolic link is also skipped. exists() follows the link, so a link whose
    // target is missing would otherwise look free and the write would go through it.
    return first.exists() || first.isSymbolicLink() ? first.getNonexistentSibling (false) : first;
}

juce::File ProgressionComponent::writeDragFile()
{
    if (model.progression.empty())
        return {};

    const auto file = nextDragFile();

    // An unusable folder and a failed write both end in the same invalid file.
    if (file == juce::File() || ! writeMidiTo (file))
        return {};

    return file;
}

void ProgressionComponent::startMidiDrag()
{
    const auto file = writeDragFile();

    if (file == juce::File())
        return;

    // Outside a drag container nothing happens, and the file stays written. The true argument lets
    // the drop target move the file rather than copy it.
    if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (midiDragHandle.get()))
        container->performExternalDragDropOfFiles ({ file.getFullPathName() }, true, midiDragHandle.get());
}

} // namespace harvane
