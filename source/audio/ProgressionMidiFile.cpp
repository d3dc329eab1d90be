/*
 * Turns a chord progression into a standard MIDI file. Tied equal chords are merged first, then
 * the chords are laid end to end in ticks and played either as block chords or through a captured
 * pattern. An optional melody goes on channel 2. TrackLayout gathers the events on one track, or
 * on a conductor track with a melody track and one track per voice, and ends every track at a
 * common tick. writeProgressionMidiFile builds the file, serialises it in memory and replaces the
 * target only when every step succeeds.
 */
#include "audio/ProgressionMidiFile.h"

#include <algorithm>
#include <cmath>

#include "state/FileReplacement.h"
#include "theory/ChordRealisation.h"
#include "theory/PatternApplication.h"

namespace harvane
{

namespace
{
    // Held as a double so that fractional beat positions become fractional ticks without integer
    // truncation.
    constexpr double ticksPerBeat = progressionMidiTicksPerQuarter;

    /** Chord notes end this many ticks early, so a note struck again by the next chord is heard
        as a new attack. */
    constexpr double noteOffLeadTicks = 8.0;

    /** The beats a chord takes in the file: a negative, empty or unreadable duration takes none,
        so no chord can start before the one it follows. */
    double soundingBeats (double duration) noexcept
    {
        return std::isfinite (duration) && duration > 0.0 ? duration : 0.0;
    }

    /** A note-off placed `noteOffLeadTicks` before `end`, but always after its note-on. */
    double noteOffTick (double onTick, double endTick) noexcept
    {
        // Example: a note-on at tick 100 with an end at tick 104 gives max (96, 101) = 101. A
        // zero-beat chord, whose end equals its start, still sounds for one tick.
        return std::max (endTick - noteOffLeadTicks, onTick + 1.0);
    }

    /** Equal chords tied to their predecessor sound as one longer chord. */
    std::vector<Chord> mergeTiedChords (const std::vector<Chord>& chords)
    {
        std::vector<Chord> merged;
        merged.reserve (chords.size());

        for (const auto& chord : chords)
        {
            // Only chords with a root merge, so rests never absorb or extend anything. A tie on
            // the first chord is ignored, because nothing precedes it.
            if (chord.tied && chord.root.isNotEmpty() && ! merged.empty()
                && merged.back().root.isNotEmpty() && merged.back() == chord)
            {
                // Example: a 2-beat chord followed by an equal tied 1.5-beat chord becomes one
                // 3.5-beat chord. An unreadable duration adds nothing.
                merged.back().duration = (float) (soundingBeats (merged.back().duration) + soundingBeats (chord.duration));
                continue;
            }

            merged.push_back (chord);
        }

        return merged;
    }

    /** The time-signature event, its denominator kept where the encoding's power of two is
        small enough to compute and to mean something. */
    juce::MidiMessage timeSignatureEvent (int numerator, int denominator)
    {
        // Example: a numerator of 0 becomes 1, and a denominator of 128 becomes 64.
        return juce::MidiMessage::timeSignatureMetaEvent (std::max (numerator, 1), juce::jlimit (1, 64, denominator));
    }

    juce::MidiMessage tempoEvent (float bpm)
    {
        // jmax with 1 first also turns a NaN tempo into 1 BPM.
        const auto beatsPerMinute = juce::jmax (1.0, (double) bpm);
        // The tempo meta event stores microseconds per quarter note: at 120 BPM this is 60 / 120 *
        // 1000000 = 500000.
        return juce::MidiMessage::tempoMetaEvent (juce::roundToInt (60.0 / beatsPerMinute * 1000000.0));
    }

    /** Where the events of the file go while it is built: one track, or a conductor track with
        melody and voice tracks beside it. */
    class TrackLayout
    {
    public:
        // The split choice is fixed for the whole build. It decides where every later event lands.
        explicit TrackLayout (bool splitIntoVoices) : split (splitIntoVoices) {}

        // Tempo and time signature go here. In single-track mode, every other event also goes
        // here.
        juce::MidiMessageSequence& conductor()      { return main; }

        void addChordEvent (int voice, const juce::MidiMessage& message, double tick)
        {
            trackOfVoice (voice).addEvent (message, tick);
        }

        void addController (const juce::MidiMessage& message, double tick)
        {
            // In split mode, controllers are held back and copied into each voice track by
            // addTracksTo. This way every voice track carries the pattern's controllers, including
            // tracks that are first created after the controller was added.
            if (split)
                sharedControllers.push_back ({ message, tick });
            else
                main.addEvent (message, tick);
        }

        void addMelodyEvent (const juce::MidiMessage& message, double tick)
        {
            (split ? melody : main).addEvent (message, tick);
        }

        /** Ends every track at `endTick`, or later if an event lies beyond it (no event may
            follow the end of its track), and hands the tracks to the file in their order. */
        void addTracksTo (juce::MidiFile& file, double endTick, bool withMelodyTrack)
        {
            // The caller's end covers only chords and melody. Pattern notes or controllers can lie
            // later, and an end-of-track event must follow them.
            endTick = std::max (endTick, latestEventTick());

            if (! split)
            {
                addEnded (file, main, endTick);
                return;
            }

            addEnded (file, main, endTick);

            if (withMelodyTrack)
            {
                // Meta type 3 is the MIDI track name.
                melody.addEvent (juce::MidiMessage::textMetaEvent (3, "Melody"), 0.0);
                addEnded (file, melody, endTick);
            }

            // Voice tracks are added from the highest index down. Block chords are sorted upward,
            // so for them the top note's track comes first and the bass track comes last.
            for (auto voice = (int) voices.size() - 1; voice >= 0; --voice)
            {
                auto& track = voices[(size_t) voice];
                track.addEvent (juce::MidiMessage::textMetaEvent (3, "Voice " + juce::String (voice + 1)), 0.0);

                for (const auto& controller : sharedControllers)
                    track.addEvent (controller.message, controller.tick);

                addEnded (file, track, endTick);
            }
        }

    private:
        struct TimedMessage
        {
            juce::MidiMessage message;
            double tick = 0.0;
        };

        juce::MidiMessageSequence& trackOfVoice (int voice)
        {
            if (! split)
                return main;

            // A negative voice goes to the first track. Resizing for index n also creates any
            // missing lower tracks, which are then written with just a name and an end.
            voice = std::max (voice, 0);

            if ((size_t) voice >= voices.size())
                voices.resize ((size_t) voice + 1);

            return voices[(size_t) voice];
        }

        double latestEventTick() const
        {
            auto latest = std::max (main.getEndTime(), melody.getEndTime());

            for (const auto& track : voices)
                latest = std::max (latest, track.getEndTime());

            for (const auto& controller : sharedControllers)
                latest = std::max (latest, controller.tick);

            return latest;
        }

        static void addEnded (juce::MidiFile& file, juce::MidiMessageSequence& track, double endTick)
        {
            // Sorting is needed because controllers and track names are added after the notes, and
            // note-offs are interleaved with note-ons.
            track.addEvent (juce::MidiMessage::endOfTrack(), endTick);
            track.sort();
            file.addTrack (track);
        }

        const bool split;
        juce::MidiMessageSequence main, melody;
        std::vector<juce::MidiMessageSequence> voices;
        std::vector<TimedMessage> sharedControllers;
    };

    void addPatternChord (TrackLayout& tracks, const CapturedPattern& pattern, const Chord& chord, double beats,
                          double startTick, bool openVoicing, int voiceTarget, int bassOctaves)
    {
        for (const auto& event : applyPatternToChord (pattern, chord, beats, openVoicing, voiceTarget, bassOctaves))
        {
            // Pattern event times are in beats from the chord's start, so they are scaled to ticks
            // and offset by startTick.
            const auto note = juce::jlimit (0, 127, event.note);
            const auto on = event.start * ticksPerBeat + startTick;
            const auto off = noteOffTick (on, (event.start + event.duration) * ticksPerBeat + startTick);

            // In split mode, the event's chordIndex chooses the voice track.
            tracks.addChordEvent (event.chordIndex,
                                  juce::MidiMessage::noteOn (1, note, (juce::uint8) juce::jlimit (1, 127, event.velocity)), on);
            tracks.addChordEvent (event.chordIndex, juce::MidiMessage::noteOff (1, note), off);
        }

        // The pattern's controllers are tiled across the chord's length and placed relative to its
        // start.
        for (const auto& cc : tilePatternCCs (pattern, beats))
            tracks.addController (juce::MidiMessage::controllerEvent (1, juce::jlimit (0, 127, cc.num), juce::jlimit (0, 127, cc.value)),
                                  cc.beat * ticksPerBeat + startTick);
    }

    void addBlockChord (TrackLayout& tracks, const Chord& chord, double startTick, double endTick,
                        bool openVoicing, int voiceTarget, int bassOctaves, int velocity)
    {
        // The notes are voiced, optionally padded to a common count, then optionally bass-doubled.
        // Sorting afterwards makes voice 0 the lowest note, so each split track follows one
        // register.
        auto notes = chordToMidiNotes (chord, openVoicing);

        if (voiceTarget >= 1)
            notes = padChordToVoiceCount (std::move (notes), voiceTarget);

        if (bassOctaves > 0)
            notes = addBassDoubling (std::move (notes), bassOctaves);

        std::sort (notes.begin(), notes.end());

        // All notes of the chord share one note-off tick.
        const auto off = noteOffTick (startTick, endTick);

        for (size_t voice = 0; voice < notes.size(); ++voice)
        {
            const auto note = juce::jlimit (0, 127, notes[voice]);
            tracks.addChordEvent ((int) voice, juce::MidiMessage::noteOn (1, note, (juce::uint8) velocity), startTick);
            tracks.addChordEvent ((int) voice, juce::MidiMessage::noteOff (1, note), off);
        }
    }
}

juce::MidiFile buildProgressionMidiFile (const std::vector<Chord>& chords, float bpm, bool openVoicing,
                                         int chordVelocity, const CapturedPattern* pattern,
                                         const std::vector<SavedMelodyEvent>* melody,
                                         int meterNumerator, int meterDenominator,
                                         bool splitVoiceTracks, bool equalVoices, int bassOctaves)
{
    // With equalVoices, every chord is padded to the largest chord's voice count, so split tracks
    // line up across chords. A target of 0 skips padding, since addBlockChord pads only from 1.
    const auto voiceTarget = equalVoices ? maxChordVoiceCount (chords, openVoicing) : 0;
    const auto velocity = juce::jlimit (1, 127, chordVelocity);
    // A pattern without notes counts as none, and the chords play as blocks.
    const auto usePattern = pattern != nullptr && ! pattern->notes.empty();

    juce::MidiFile file;
    file.setTicksPerQuarterNote (progressionMidiTicksPerQuarter);

    TrackLayout tracks (splitVoiceTracks);
    tracks.conductor().addEvent (tempoEvent (bpm), 0.0);
    tracks.conductor().addEvent (timeSignatureEvent (meterNumerator, meterDenominator), 0.0);

    auto chordStart = 0.0;

    for (const auto& chord : mergeTiedChords (chords))
    {
        const auto beats = soundingBeats (chord.duration);
        // Example: a 2-beat chord starting at tick 0 ends at 2 * ticksPerBeat, which is where the
        // next chord starts.
        const auto chordEnd = chordStart + beats * ticksPerBeat;

        if (usePattern)
            addPatternChord (tracks, *pattern, chord, beats, chordStart, openVoicing, voiceTarget, bassOctaves);
        else
            addBlockChord (tracks, chord, chordStart, chordEnd, openVoicing, voiceTarget, bassOctaves, velocity);

        chordStart = chordEnd;
    }

    auto lastMelodyTick = 0.0;

    if (melody != nullptr)
    {
        for (const auto& event : *melody)
        {
            // Negative beats are clamped to tick 0. Events are added in list order.
            const auto tick = juce::jmax (0.0, event.beat * ticksPerBeat);
            const auto note = juce::jlimit (0, 127, event.note);

            tracks.addMelodyEvent (event.on ? juce::MidiMessage::noteOn (2, note, (juce::uint8) juce::jlimit (1, 127, event.velocity))
                                            : juce::MidiMessage::noteOff (2, note),
                                   tick);
            // This keeps the last event's tick, not the largest one. addTracksTo still extends the
            // end past any later event.
            lastMelodyTick = tick;
        }
    }

    // A melody track is written whenever a melody pointer is given, even for an empty list.
    tracks.addTracksTo (file, std::max (lastMelodyTick, chordStart), melody != nullptr);
    return file;
}

bool writeProgressionMidiFile (const juce::File& file, const std::vector<Chord>& chords, float bpm,
                               bool openVoicing, int chordVelocity, const CapturedPattern* pattern,
                               const std::vector<SavedMelodyEvent>* melody,
                               int meterNumerator, int meterDenominator,
                               bool splitVoiceTracks, bool equalVoices, int bassOctaves)
{
    // An empty progression writes nothing and reports failure, even when a melody is given.
    if (chords.empty())
        return false;

    const auto midiFile = buildProgressionMidiFile (chords, bpm, openVoicing, chordVelocity, pattern, melody,
                                                    meterNumerator, meterDenominator,
                                                    splitVoiceTracks, equalVoices, bassOctaves);

    juce::MemoryOutputStream bytes;

    // Type 1 writes the tracks side by side as a multi-track file. The bytes are built in memory
    // first, so a failure here leaves the target untouched.
    if (! midiFile.writeTo (bytes, 1))
        return false;

    // Written beside the target and swapped in only when complete: a failed write must not
    // destroy the file that was there, nor be reported as success.
    return replaceFileContents (file, bytes.getData(), bytes.getDataSize());
}

} // namespace harvane
