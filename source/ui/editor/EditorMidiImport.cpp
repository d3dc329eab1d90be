/*
 * Carries a MIDI file from a file chooser, a drop or a finished capture through the import dialogs
 * into the progression. showImportMidiChooser routes to Detect Chords or Harmonize Melody. Each
 * dialog's result builds a request from the dialog body; when the progression already has chords,
 * askAddOrOverwrite asks before detectChordsFromMidiFile or importMelodyFromMidiFile runs. Every
 * dialog callback holds the shared ImportUnderWay token from holdImport, and while any holder
 * lives, file drops are refused. Chord detection stores a MidiImportSession anchored at the first
 * new chord's id, which lets reanalyzeImport later redo the detection over the same notes with new
 * settings.
 */
#include "ui/editor/HarvaneAudioProcessorEditor.h"

#include <algorithm>
#include <cmath>

#include "audio/BeatEventOrder.h"
#include "audio/MelodyHarmonization.h"
#include "audio/MidiFileReading.h"
#include "theory/ChordDetection.h"
#include "ui/common/DetectChordsContent.h"
#include "ui/common/HarmonizeMelodyContent.h"
#include "ui/common/HarvaneDialogOverlay.h"

namespace harvane
{

int minimumSlicesForNoteValue (float beats)
{
    // Twice the note value in beats, rounded, at least 1. A quarter note (1 beat) gives 2; an
    // eighth (0.5) gives 1; a sixteenth gives 0.5, which lround takes to 1; anything smaller is
    // floored to 1.
    return juce::jmax (1, (int) std::lround (beats * 2.0f));
}

DetectChordsRequest makeDetectChordsRequest (HarvaneAudioProcessorEditor* editor, const juce::File& midiFile,
                                             const DetectChordsContent& body)
{
    DetectChordsRequest request;
    request.editor = editor;
    request.midiFile = midiFile;
    request.reading = body.reading;
    request.key = body.key;
    request.bpm = (float) body.getBpm();
    // In automatic mode the request carries a harmonic rhythm of 0.
    request.harmonicRhythm = body.autoMode ? 0.0f : body.harmonicRhythm;
    request.ignoreExtensions = body.ignoreExtensions;
    request.offsetBeats = body.getOffset();
    request.meterNumerator = body.meterNumerator;
    request.meterDenominator = body.meterDenominator;
    request.grouping = body.grouping;
    request.precision = body.precision;
    request.minimumSlices = minimumSlicesForNoteValue (body.minimumNoteValue);
    return request;
}

/** The detection settings of a request over material with that time format and end. */
static ChordDetectionSettings detectionSettingsFor (const DetectChordsRequest& request, int ticksPerQuarter, double endTime,
                                                    bool trimLeadingSilence)
{
    ChordDetectionSettings settings;
    settings.key = request.key;
    settings.ticksPerQuarter = ticksPerQuarter;
    settings.endTime = endTime;
    settings.harmonicRhythm = request.harmonicRhythm;
    settings.minimumSlices = request.minimumSlices;
    settings.offsetBeats = request.offsetBeats;
    settings.meterNumerator = request.meterNumerator;
    settings.meterDenominator = request.meterDenominator;
    settings.grouping = request.grouping;
    settings.ignoreExtensions = request.ignoreExtensions;
    // Precision 0 and 2 pass through; any other value becomes 1.
    settings.precision = (request.precision == 0 || request.precision == 2) ? request.precision : 1;
    settings.trimLeadingSilence = trimLeadingSilence;
    return settings;
}

/** A meter that no MIDI time signature can give is not taken over: the current one stays. */
static void setUsableMeter (AppState& model, const DetectChordsRequest& request)
{
    // Both parts must lie in 1..64. A zero, a negative value or anything above 64 leaves the
    // model's meter unchanged.
    if (juce::isPositiveAndNotGreaterThan (request.meterNumerator, 64)
         && juce::isPositiveAndNotGreaterThan (request.meterDenominator, 64))
        model.setMeter (request.meterNumerator, request.meterDenominator);
}

HarmonizeMelodyRequest makeHarmonizeMelodyRequest (HarvaneAudioProcessorEditor* editor, const juce::File& midiFile,
                                                   const HarmonizeMelodyContent& body)
{
    HarmonizeMelodyRequest request;
    request.editor = editor;
    request.midiFile = midiFile;
    request.reading = body.reading;
    request.key = body.key;
    request.bpm = (float) body.getBpm();
    request.harmonicRhythm = body.harmonicRhythm;
    request.offsetBeats = body.getOffset();
    return request;
}

/** The reading a request carries, or the file read now when it carries none. */
template <typename Request>
static std::shared_ptr<const MidiFileReading> readingOf (const Request& request)
{
    // A request that carries a reading reuses it; otherwise the file is read here, synchronously.
    return request.reading != nullptr ? request.reading
                                       : std::make_shared<const MidiFileReading> (readMidiFile (request.midiFile));
}

/** What a detection stopped at its chord limit took, in the words of the toast it replaces:
    "60 chords detected (bars 1–10)". */
static juce::String limitedDetectionMessage (const ChordDetectionOutcome& outcome, const char* what)
{
    // Example: 60 chords over bars 1 to 10 with " chords detected" gives the message above. what
    // must start with a space, because it is appended straight after the count.
    return juce::String ((int) outcome.chords.size()) + what + " (bars " + juce::String (outcome.firstBar)
         + juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x93")) + juce::String (outcome.lastBar) + ")";
}

/** Asks "Replace Progression" from a posted call (the workflow's own dialog has dismissed itself
    by then) and runs the import with append true for "Add", false for "Overwrite". The import
    under way lasts until the question is answered. "Cancel" comes last, so Return never
    overwrites: the recorded melody that an overwrite drops does not come back with undo. */
static void askAddOrOverwrite (juce::Component::SafePointer<HarvaneAudioProcessorEditor> editor, const juce::String& message,
                               std::shared_ptr<HarvaneAudioProcessorEditor::ImportUnderWay> underWay,
                               std::function<void (HarvaneAudioProcessorEditor&, bool)> import)
{
    // The editor is checked when the posted call runs, because it may have closed in between. The
    // copied underWay token keeps file drops refused while the question is open.
    juce::MessageManager::callAsync ([editor, message, underWay, import]
    {
        if (editor == nullptr)
            return;

        HarvaneDialogOverlay::showMessage (editor.getComponent(), "Replace Progression", message,
                                           { { "Overwrite", true }, { "Add" }, { "Cancel" } },
                                           [editor, underWay, import] (int choice)
                                           {
                                               // Overwrite is choice 0 and runs with append false;
                                               // Add is choice 1 and runs with append true. Cancel,
                                               // or a missing editor, runs nothing.
                                               if (editor != nullptr && (choice == 0 || choice == 1))
                                                   import (*editor, choice == 1);
                                           });
    });
}

/** Keeps a detection dialog's action button enabled exactly when its body allows detecting. */
static void enableDetectionWhenAllowed (HarvaneDialogOverlay* overlay, DetectChordsContent& body)
{
    // Button 1 is the action button, after Cancel, in both detection dialogs. Checking the button
    // count keeps that index in range.
    body.onChordCountChanged = [safeOverlay = juce::Component::SafePointer<HarvaneDialogOverlay> (overlay), &body] (int count)
    {
        if (safeOverlay != nullptr && safeOverlay->getNumButtons() >= 2)
            safeOverlay->setButtonEnabled (1, body.allowsDetection (count));
    };
    // Run once now, so the button starts in the right state before any setting changes.
    body.updateChordCountPreview();
}

std::unique_ptr<juce::FileChooser> chooseMidiFileToImport (const juce::File& startFolder)
{
    return std::make_unique<juce::FileChooser> ("Import MIDI file", startFolder, "*.mid;*.midi", true);
}

void HarvaneAudioProcessorEditor::importMidi()
{
    // Opens at the desktop, or at the home folder when there is no desktop directory.
    auto folder = juce::File::getSpecialLocation (juce::File::userDesktopDirectory);

    if (! folder.isDirectory())
        folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    // Kept in a member because launchAsync returns at once and the chooser has to stay alive until
    // it calls back.
    importChooser = chooseMidiFileToImport (folder);
    importChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                [safeThis = juce::Component::SafePointer<HarvaneAudioProcessorEditor> (this)] (const juce::FileChooser& chooser)
                                {
                                    const auto chosen = chooser.getResult();

                                    // A cancelled chooser gives an empty File, which is ignored.
                                    // So is a result that arrives after the editor is gone.
                                    if (safeThis != nullptr && chosen != juce::File())
                                        safeThis->showImportMidiChooser (chosen);
                                });
}

static bool isMidiFilePath (const juce::String& path)
{
    // Tests only the extension, case-insensitively; the content is not checked here.
    return juce::File (path).hasFileExtension ("mid;midi");
}

std::shared_ptr<HarvaneAudioProcessorEditor::ImportUnderWay> HarvaneAudioProcessorEditor::holdImport()
{
    // The editor keeps only a weak_ptr, so the token lives exactly as long as some callback holds
    // it. Every caller gets the same token while one exists, and a new one only after all holders
    // are gone.
    auto held = importUnderWay.lock();

    if (held == nullptr)
    {
        held = std::make_shared<ImportUnderWay>();
        importUnderWay = held;
    }

    return held;
}

bool HarvaneAudioProcessorEditor::isInterestedInFileDrag (const juce::StringArray& files)
{
    // No drop is accepted during capture, during recording, while an import dialog is open or
    // while any callback still holds the import token.
    if (captureOverlay != nullptr || recordingActive || importDialog != nullptr || ! importUnderWay.expired())
        return false;

    // One MIDI path among the dragged files is enough.
    return std::any_of (files.begin(), files.end(), isMidiFilePath);
}

void HarvaneAudioProcessorEditor::fileDragEnter (const juce::StringArray&, int, int)
{
    fileDragHighlight = true;
    repaint();
}

void HarvaneAudioProcessorEditor::fileDragExit (const juce::StringArray&)
{
    fileDragHighlight = false;
    repaint();
}

void HarvaneAudioProcessorEditor::filesDropped (const juce::StringArray& files, int, int)
{
    fileDragHighlight = false;
    repaint();

    // Checked again on drop, since state may have changed during the drag. Because this passed,
    // find_if below always finds a MIDI path.
    if (! isInterestedInFileDrag (files))
        return;

    const auto first = std::find_if (files.begin(), files.end(), isMidiFilePath);
    // Only the first MIDI file of the drop is imported.
    showImportMidiChooser (juce::File (*first));
}

void HarvaneAudioProcessorEditor::paintOverChildren (juce::Graphics& g)
{
    // Drawn over all children, so the drop hint covers the whole editor while a drag hovers.
    if (! fileDragHighlight)
        return;

    const auto bounds = getLocalBounds();
    const auto accent = juce::Colour (darkMode ? 0xFF92F271u : 0xFF5B3B99u);

    g.fillAll (darkMode ? juce::Colour (0x8C22242Eu) : juce::Colour (0x99FFFFFFu));
    g.setColour (accent.withAlpha ((juce::uint8) 230));
    g.drawRoundedRectangle (juce::Rectangle<int> (8, 8, juce::jmax (bounds.getWidth() - 16, 0),
                                                  juce::jmax (bounds.getHeight() - 16, 0)).toFloat(), 12.0f, 3.0f);
    g.setColour (accent);
    g.setFont (sansFont (20.0f, 1));
    g.drawText ("Drop MIDI to import", bounds, juce::Justification::centred, true);
}

void HarvaneAudioProcessorEditor::showImportMidiChooser (const juce::File& midiFile)
{
    // Result 0 is Harmonize Melody, 1 is Detect Chords and 2 is Cancel. The lambda holds the
    // import token until it is destroyed.
    HarvaneDialogOverlay::showMessage (this, "Import MIDI", "How would you like to process the imported MIDI?",
                                       { { "Harmonize Melody", false, true }, { "Detect Chords", true }, { "Cancel" } },
                                       [safeThis = juce::Component::SafePointer<HarvaneAudioProcessorEditor> (this), midiFile,
                                        underWay = holdImport()] (int result)
                                       {
                                           if (result != 0 && result != 1)
                                               return;

                                           // Posted, so the routing overlay has dismissed itself before the next one opens.
                                           juce::MessageManager::callAsync ([safeThis, midiFile, result, underWay]
                                           {
                                               if (safeThis == nullptr)
                                                   return;

                                               // Result 1 opens chord detection; 0 opens melody
                                               // harmonization.
                                               if (result == 1)
                                                   safeThis->showDetectChordsDialog (midiFile);
                                               else
                                                   safeThis->showHarmonizeMelodyDialog (midiFile);
                                           });
                                       });
}

void HarvaneAudioProcessorEditor::showDetectChordsDialog (const juce::File& midiFile)
{
    const auto& model = audioProcessor.appState;
    // A meter with a zero or negative part is replaced by 4/4 as the dialog's starting meter.
    const auto hasMeter = model.meterNum >= 1 && model.meterDen >= 1;

    auto body = std::make_unique<DetectChordsContent> (midiFile, model.getEffectiveKey(),
                                                       hasMeter ? model.meterNum : 4, hasMeter ? model.meterDen : 4);
    body->silenceTrimmed = model.autoTrimImportSilence;
    // The raw pointer is taken before ownership moves into the overlay; the result callback and
    // the button-enabling hook reach the body through it.
    auto* detectBody = body.get();

    const juce::Component::SafePointer<HarvaneAudioProcessorEditor> safeThis (this);

    auto* overlay = HarvaneDialogOverlay::show (this, "Detect Chords", std::move (body), { { "Cancel" }, { "Detect", true } },
                                                [safeThis, detectBody, midiFile, underWay = holdImport()] (int result)
                                                {
                                                    // Only result 1 (Detect) goes on; 0 is Cancel.
                                                    if (result != 1 || safeThis == nullptr)
                                                        return;

                                                    const auto request = makeDetectChordsRequest (safeThis.getComponent(), midiFile, *detectBody);

                                                    // An empty progression has nothing to lose, so
                                                    // detection overwrites without asking.
                                                    if (safeThis->audioProcessor.appState.progression.empty())
                                                    {
                                                        safeThis->detectChordsFromMidiFile (request, false);
                                                        return;
                                                    }

                                                    askAddOrOverwrite (safeThis, "Add these chords to your progression, or overwrite it?", underWay,
                                                                       [request] (HarvaneAudioProcessorEditor& editor, bool append)
                                                                       {
                                                                           editor.detectChordsFromMidiFile (request, append);
                                                                       });
                                                });

    enableDetectionWhenAllowed (overlay, *detectBody);

    // Recorded so isInterestedInFileDrag refuses drops while this dialog is up.
    importDialog = overlay;
}

void HarvaneAudioProcessorEditor::detectChordsFromMidiFile (const DetectChordsRequest& request, bool append)
{
    auto& model = audioProcessor.appState;

    // Everything is read and detected before anything changes, so a file that gives nothing
    // leaves the session exactly as it was.
    const auto reading = readingOf (request);
    // outcome stays empty for an unreadable file or a non-positive time base, which leads to "No
    // chords detected" with nothing changed.
    ChordDetectionOutcome outcome;
    ChordDetectionSettings settings;

    if (reading->readable && reading->ticksPerQuarter > 0)
    {
        settings = detectionSettingsFor (request, reading->ticksPerQuarter, reading->endTime, model.autoTrimImportSilence);
        outcome = detectChordsWithExtent (reading->notes, settings);
    }

    const auto& chords = outcome.chords;

    if (chords.empty())
    {
        model.setStatusText ("No chords detected");
        return;
    }

    // The tempo changes only once chords exist; convertTo0to1 maps the request's bpm into the
    // parameter's normalised range.
    if (auto* tempo = audioProcessor.parameters.getParameter (ParameterIds::tempo))
        tempo->setValueNotifyingHost (tempo->convertTo0to1 (request.bpm));

    model.setKeyOverride (request.key);

    // On append, the first new chord lands at the old size; on overwrite, at 0.
    const auto firstIndex = append ? (int) model.progression.size() : 0;

    if (append)
    {
        model.appendChords (chords);
    }
    else
    {
        model.replaceProgression (chords);
        // An overwrite also clears the melody events that played with the dropped progression.
        audioProcessor.playbackEngine.setMelodyEvents ({});
    }

    // When detection stopped at its limit, the status names the count and the bars it covered.
    if (outcome.stoppedAtLimit)
        model.setStatusText (limitedDetectionMessage (outcome, append ? " chords added" : " chords detected"));

    // A meter the file's reader would never give is not taken over: the current one stays.
    setUsableMeter (model, request);

    MidiImportSession session;
    session.notes = reading->notes;
    session.settings = settings;
    session.fileName = request.midiFile.getFileName();
    // The anchor is the first new chord's id. If that index is out of range, a fresh Uuid is
    // stored that no chord carries, so canReanalyzeImport turns false.
    session.firstChordId = juce::isPositiveAndBelow (firstIndex, (int) model.progression.size())
                               ? model.progression[(size_t) firstIndex].id
                               : juce::Uuid();
    audioProcessor.storeMidiImportSession (std::move (session));
}

bool HarvaneAudioProcessorEditor::canReanalyzeImport() const
{
    const auto& session = audioProcessor.importSession;
    const auto& chords = audioProcessor.appState.progression;

    // Needs stored notes, a positive time base and the anchor chord still present; deleting that
    // chord turns re-analysis off.
    return ! session.notes.empty() && session.settings.ticksPerQuarter > 0
            && std::any_of (chords.begin(), chords.end(), [&] (const Chord& chord) { return chord.id == session.firstChordId; });
}

void HarvaneAudioProcessorEditor::showReanalyzeDialog()
{
    if (! canReanalyzeImport())
        return;

    auto* tempo = audioProcessor.parameters.getRawParameterValue (ParameterIds::tempo);
    // The dialog starts from the current tempo clamped to 20..300, or 120 when there is no tempo
    // parameter.
    const auto bpm = tempo != nullptr ? juce::jlimit (20.0f, 300.0f, tempo->load()) : 120.0f;

    auto body = std::make_unique<DetectChordsContent> (audioProcessor.importSession, bpm);
    body->silenceTrimmed = audioProcessor.appState.autoTrimImportSilence;
    auto* detectBody = body.get();
    const juce::Component::SafePointer<HarvaneAudioProcessorEditor> safeThis (this);

    auto* overlay = HarvaneDialogOverlay::show (this, "Re-analyze MIDI", std::move (body), { { "Cancel" }, { "Re-analyze", true } },
                                                [safeThis, detectBody, underWay = holdImport()] (int result)
                                                {
                                                    if (result == 1 && safeThis != nullptr)
                                                        safeThis->reanalyzeImport (makeDetectChordsRequest (safeThis.getComponent(), {}, *detectBody));
                                                });

    enableDetectionWhenAllowed (overlay, *detectBody);

    importDialog = overlay;
}

void HarvaneAudioProcessorEditor::reanalyzeImport (const DetectChordsRequest& request)
{
    auto& model = audioProcessor.appState;
    const auto& stored = audioProcessor.importSession;

    // The anchor is checked before anything changes: without it the new chords have no place.
    if (! canReanalyzeImport())
    {
        model.setStatusText ("Imported chords not found");
        return;
    }

    // The stored time base and end time are reused, so only the dialog's settings and the trim
    // option change the result.
    const auto settings = detectionSettingsFor (request, stored.settings.ticksPerQuarter, stored.settings.endTime,
                                                model.autoTrimImportSilence);
    // Detection runs before any change, so an empty result leaves the progression and the stored
    // session as they were.
    const auto outcome = detectChordsWithExtent (stored.notes, settings);
    const auto& chords = outcome.chords;

    if (chords.empty())
    {
        model.setStatusText ("No chords detected");
        return;
    }

    MidiImportSession session;
    session.notes = stored.notes;
    session.settings = settings;
    session.fileName = stored.fileName;

    model.setKeyOverride (request.key);
    // The id that replaceChordsFrom returns becomes the new session's anchor for the next
    // re-analysis.
    session.firstChordId = model.replaceChordsFrom (stored.firstChordId, chords);

    if (outcome.stoppedAtLimit)
        model.setStatusText (limitedDetectionMessage (outcome, " chords detected"));

    // Unlike a first import, re-analysis leaves the tempo alone and sets only key, meter and
    // chords.
    setUsableMeter (model, request);
    audioProcessor.storeMidiImportSession (std::move (session));
}

void HarvaneAudioProcessorEditor::showHarmonizeMelodyDialog (const juce::File& midiFile)
{
    auto body = std::make_unique<HarmonizeMelodyContent> (midiFile, audioProcessor.appState.getEffectiveKey());
    auto* melodyBody = body.get();
    const juce::Component::SafePointer<HarvaneAudioProcessorEditor> safeThis (this);

    auto* overlay = HarvaneDialogOverlay::show (this, "Harmonize Melody", std::move (body),
                                                { { "Cancel" }, { "Harmonize", false, true } },
                                                [safeThis, melodyBody, midiFile, underWay = holdImport()] (int result)
                                                {
                                                    if (result != 1 || safeThis == nullptr)
                                                        return;

                                                    const auto request = makeHarmonizeMelodyRequest (safeThis.getComponent(), midiFile, *melodyBody);

                                                    if (safeThis->audioProcessor.appState.progression.empty())
                                                    {
                                                        safeThis->importMelodyFromMidiFile (request, false);
                                                        return;
                                                    }

                                                    askAddOrOverwrite (safeThis, "Add these melody placeholders to your progression, or overwrite it?", underWay,
                                                                       [request] (HarvaneAudioProcessorEditor& editor, bool append)
                                                                       {
                                                                           editor.importMelodyFromMidiFile (request, append);
                                                                       });
                                                });

    const juce::Component::SafePointer<HarvaneDialogOverlay> safeOverlay (overlay);

    // Same pattern as enableDetectionWhenAllowed, but using the melody body's own harmonization
    // test.
    melodyBody->onChordCountChanged = [safeOverlay, melodyBody] (int count)
    {
        if (safeOverlay != nullptr && safeOverlay->getNumButtons() >= 2)
            safeOverlay->setButtonEnabled (1, melodyBody->allowsHarmonization (count));
    };
    // Called once so the Harmonize button starts enabled or disabled to match the initial
    // settings.
    melodyBody->updateChordCountPreview();

    importDialog = overlay;
}

void HarvaneAudioProcessorEditor::importMelodyFromMidiFile (const HarmonizeMelodyRequest& request, bool append)
{
    auto& model = audioProcessor.appState;
    auto& engine = audioProcessor.playbackEngine;

    double beatOffset = 0.0;

    // An appended melody starts after the existing chords: the sum of their durations is the beat
    // offset given to harmonizeMelody.
    if (append)
        for (const auto& chord : model.progression)
            beatOffset += chord.duration;

    const auto reading = readingOf (request);
    // An unreadable file gives an empty harmonization, which ends in "No melody detected" with
    // nothing changed.
    const auto result = reading->readable
                            ? harmonizeMelody (reading->notes, reading->ticksPerQuarter, reading->endTime, request.harmonicRhythm,
                                               request.offsetBeats, request.key, beatOffset)
                            : MelodyHarmonization();

    if (result.placeholders.empty())
    {
        model.setStatusText ("No melody detected");
        return;
    }

    // The tempo, like the key, is set only after placeholders were found.
    if (auto* tempo = audioProcessor.parameters.getParameter (ParameterIds::tempo))
        tempo->setValueNotifyingHost (tempo->convertTo0to1 (request.bpm));

    model.setKeyOverride (request.key);

    if (append)
    {
        model.appendChords (result.placeholders);
        auto melody = engine.getMelodyEvents();
        melody.insert (melody.end(), result.events.begin(), result.events.end());
        // Old and new events are merged and sorted, so the engine gets one ordered list.
        sortBeatMidiEvents (melody);
        engine.setMelodyEvents (std::move (melody));
    }
    else
    {
        model.replaceProgression (result.placeholders);
        // Only an overwrite sets this status; an append leaves the status as it was.
        model.setStatusText ("Melody imported");
        auto melody = result.events;
        engine.setMelodyEvents (std::move (melody));
    }
}

} // namespace harvane
