/*
 * Runs the "Confirm Pattern" dialog for the shown pattern, which is the pending take if there is
 * one and otherwise the confirmed pattern, and plays a preview of it. showConfirmPatternDialog
 * sets warning texts by comparing the pitch classes played with those of the first rooted chord.
 * It also wires the preview callbacks and applies the chosen button: Clear empties both patterns
 * and disables the engine's pattern, Re-Record starts a new take, and Confirm moves the shown
 * pattern into currentPattern and the playback engine. previewCurrentPattern turns beats into
 * sample positions and reaches the dialog content through the confirmPatternContent weak pointer.
 */
#include "ui/editor/HarvaneAudioProcessorEditor.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "theory/ChordRealisation.h"
#include "theory/PatternApplication.h"
#include "ui/common/ConfirmPatternContent.h"
#include "ui/common/HarvaneDialogOverlay.h"

namespace harvane
{

namespace
{
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3, where floor (x + 0.5) alone
    // would give -2.
    juce::int64 roundHalfAway (double x) noexcept
    {
        return (juce::int64) (x < 0.0 ? -std::floor (-x + 0.5) : std::floor (x + 0.5));
    }

    // The double modulo keeps negative note numbers in 0..11, so -1 maps to 11 rather than -1.
    std::set<int> pitchClassesOf (const std::vector<int>& notes)
    {
        std::set<int> classes;

        for (auto n : notes)
            classes.insert (((n % 12) + 12) % 12);

        return classes;
    }
} // namespace

const CapturedPattern& HarvaneAudioProcessorEditor::patternInConfirmDialog() const noexcept
{
    // A pending take wins over the confirmed pattern, so right after recording the dialog shows
    // the take.
    return pendingPattern.has_value() ? *pendingPattern : currentPattern;
}

void HarvaneAudioProcessorEditor::showConfirmPatternDialog()
{
    const auto& shown = patternInConfirmDialog();
    auto confirmContent = std::make_unique<ConfirmPatternContent>();
    confirmContent->setSize (412, 132);
    confirmContent->strictMode = shown.strict;

    const auto* firstChord = firstChordWithRoot();
    const auto chordName = firstChord != nullptr ? firstChord->display : juce::String();

    // If no chord has a root, chordName is empty and the message names no chord.
    if (shown.excludedNoteCount > 0)
        confirmContent->excludedText = "Some notes excluded. Pattern must contain only notes from " + chordName + ".";

    // Only pitch classes are compared, so octave and voicing do not matter; one absent class is
    // enough to show the warning, hence the break.
    if (firstChord != nullptr && ! shown.notes.empty())
    {
        std::vector<int> played;

        for (const auto& note : shown.notes)
            played.push_back (note.midi);

        const auto playedClasses = pitchClassesOf (played);

        // Chord tones are realised with the current open-voicing setting.
        for (auto pitchClass : pitchClassesOf (chordToMidiNotes (*firstChord, audioProcessor.appState.openVoicingEnabled)))
        {
            if (playedClasses.count (pitchClass) == 0)
            {
                confirmContent->missingText = "Some notes from " + chordName + " were not played.";
                break;
            }
        }
    }

    confirmContent->updateSize();
    confirmContent->isPreviewPlaying = [this] { return audioProcessor.isPatternPlaybackActive(); };
    confirmContent->onPreviewToggle = [this] (bool play) { previewCurrentPattern (play); };
    auto* contentPointer = confirmContent.get();
    // Kept so previewCurrentPattern can update the content, which it checks for null because the
    // dialog may already be gone.
    confirmPatternContent = contentPointer;

    // The result indexes the button list (0 Clear, 1 Re-Record, 2 Confirm); any other value drops
    // the take.
    patternDialog = HarvaneDialogOverlay::show (this, "Confirm Pattern", std::move (confirmContent),
                                                { { "Clear" }, { "Re-Record" }, { "Confirm", true } },
                                                [safeThis = juce::Component::SafePointer<HarvaneAudioProcessorEditor> (this), contentPointer] (int result)
    {
        if (safeThis == nullptr)
            return;

        auto& editor = *safeThis;
        auto& engine = editor.audioProcessor.playbackEngine;
        // Whichever way the dialog ends, a running preview stops.
        editor.audioProcessor.stopPatternPlayback();

        if (result == 0)
        {
            editor.pendingPattern.reset();
            editor.currentPattern = CapturedPattern {};
            editor.patternActive = false;
            // Clear removes both the take and the confirmed pattern, so the engine stops applying
            // a pattern.
            engine.patternEnabled.exchange (false);
            engine.clearCapturedPattern();
            editor.colourPatternButton (false);
        }
        else if (result == 1)
        {
            // recordSettings are those of the take or pattern shown; the new take replaces it
            editor.startPatternRecording (editor.recordSettings);
        }
        else if (result == 2 && ! editor.patternInConfirmDialog().notes.empty())
        {
            // Copied because pendingPattern is reset next, after which patternInConfirmDialog
            // would return currentPattern; the dialog's strict toggle is written into the copy.
            auto confirmed = editor.patternInConfirmDialog();
            confirmed.strict = contentPointer->strictMode;
            editor.pendingPattern.reset();
            editor.currentPattern = confirmed;
            // A later Re-Record of this pattern reuses its own settings.
            editor.recordSettings = PatternRecordSettings::of (confirmed);
            editor.patternActive = true;
            engine.setCapturedPattern (std::move (confirmed));
            engine.patternEnabled.exchange (true);
            editor.colourPatternButton (true);
        }
        else
        {
            // Escape or a click outside: the take is dropped, the confirmed pattern stays as it was
            editor.dropPendingPattern();
        }
    });
}

void HarvaneAudioProcessorEditor::previewCurrentPattern (bool play)
{
    auto* shownContent = confirmPatternContent.getComponent();

    if (! play)
    {
        audioProcessor.stopPatternPlayback();

        if (shownContent != nullptr)
        {
            shownContent->previewing = false;
            shownContent->stopTimer();
            shownContent->repaint();
        }

        return;
    }

    const auto& pattern = patternInConfirmDialog();
    // A non-finite tempo falls back to 120 and anything below 20 is raised to 20; at 48 kHz and
    // 120 bpm a beat is 24000 samples.
    const auto bpm = std::isfinite (pattern.bpm) ? std::max ((double) pattern.bpm, 20.0) : 120.0;
    const auto samplesPerBeat = std::max (audioProcessor.getSampleRate(), 1.0) * 60.0 / bpm;
    const auto chordVelocity = audioProcessor.appState.chordVelocity;
    std::vector<SampleMidiEvent> events;

    // A muted chord velocity mutes the preview too, rather than sounding at the softest level.
    if (chordVelocity > 0)
    {
        // With a chord velocity of 100 notes play as recorded; at 50 a recorded velocity of 90
        // becomes 45.
        const auto velocityScale = juce::jlimit (1, 127, chordVelocity) / 100.0;

        for (const auto& note : pattern.notes)
        {
            const auto number = (juce::uint8) juce::jlimit (0, 127, note.midi);
            // The floor of 1 keeps a scaled note-on from becoming velocity 0.
            const auto velocity = (juce::uint8) juce::jlimit ((juce::int64) 1, (juce::int64) 127, roundHalfAway (note.velocity * velocityScale));
            // Each note gives a note-on at its start and a note-off at its end; a start of 1.5
            // beats at 24000 samples per beat lands at 36000.
            events.push_back ({ roundHalfAway (note.start * samplesPerBeat), 0x90, number, velocity });
            events.push_back ({ roundHalfAway ((note.start + note.duration) * samplesPerBeat), 0x80, number, 0 });
        }

        for (const auto& cc : tilePatternCCs (pattern, pattern.totalBeats))
            events.push_back ({ roundHalfAway (cc.beat * samplesPerBeat), 0xb0,
                                (juce::uint8) juce::jlimit (0, 127, cc.num), (juce::uint8) juce::jlimit (0, 127, cc.value) });
    }

    // A stable sort keeps pushed order among events on the same sample, so each note's on stays
    // before its off.
    std::stable_sort (events.begin(), events.end(), [] (const SampleMidiEvent& a, const SampleMidiEvent& b)
    {
        return a.samplePosition < b.samplePosition;
    });

    // The loop length is totalBeats in samples, at least 1 so an empty-length pattern still gives
    // a positive length.
    audioProcessor.startPatternPlayback (std::move (events), std::max (roundHalfAway (pattern.totalBeats * samplesPerBeat), (juce::int64) 1));

    if (shownContent != nullptr)
    {
        shownContent->previewing = true;
        // The content's timer runs every 50 ms only while previewing and is stopped when the
        // preview ends.
        shownContent->startTimer (50);
        shownContent->repaint();
    }
}

} // namespace harvane
