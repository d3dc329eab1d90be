#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <memory>
#include <vector>

#include "audio/PreviewRecords.h"
#include "theory/Chord.h"
#include "theory/PatternRecords.h"

namespace harvane
{

/** The sustain pedal's controller number. */
constexpr int sustainController = 64;

/** One chord of a progression as the audio thread plays it. Everything that allocates (the
    realised notes, the pattern applied over the chord) is worked out on the message thread.
*/
struct PreparedChord
{
    std::vector<int> notes;                     ///< the block chord, voicing options applied
    std::vector<BeatMidiEvent> patternEvents;   ///< the chord through the pattern over `spanBeats`, in
                                                ///< `sortBeatMidiEvents` order, recorded velocities;
                                                ///< empty without a pattern and for a rest
    double beats = 0.0;                         ///< its own length; 0 for a negative or unreadable one
    double spanBeats = 0.0;                     ///< its length plus that of the equal chords tied to it
    bool continuesPrevious = false;             ///< tied to an equal previous chord: sounds on, not struck
};

/** A progression ready for the audio thread, built from a chord list, the voicing options and
    the pattern; rebuilt whenever one of them changes.
*/
struct PreparedProgression
{
    std::vector<PreparedChord> chords;
    double patternBeats = 0.0;                  ///< length of the pattern the events were built with
};

/** The processor's player of chord previews, the looping progression, pattern chords and the
    melody, as MIDI events for each audio block.

    Message thread: the operations below hand it work. Audio thread: `renderPlaybackMidi` turns
    its state into the MIDI of one block. The two sides meet only in atomics and in four
    hand-off slots (preview, progression, melody, pattern), each a spin lock held for an O(1)
    swap: the message thread builds the data, the audio thread swaps it in and leaves what it
    replaced in the slot, and the message thread frees that (on its next hand-off or through
    `drainReturnSlot`). A preview is the exception: the audio thread copies it into buffers
    reserved at construction, so that they keep their room for the keyboard trigger's previews,
    which the audio thread fills itself (`keyPreview`). The audio thread never allocates or frees.

    Members are public so the processor, the editor and tests can reach what they share; those
    marked "audio thread" belong to the renderer once blocks are running.
*/
class PlaybackEngine
{
public:
    PlaybackEngine();

    //==============================================================================
    // Message thread

    /** Called from prepareToPlay while no block renders: forgets what sounds (no note-offs
        are sent; the processor releases its outputs itself) and keeps the place in the
        progression, which is counted in beats, so a playing progression goes on with its next
        chord instead of striking the sounding one again. */
    void prepare (double newSampleRate);

    /** Sounds one chord as a block for 1.2 seconds, at the chord velocity when it starts (or,
        in pattern mode, at the pattern's average loudness scaled by the chord velocity). With
        `applyVoicingOptions` the equal-voices padding and the bass doubling apply. */
    void previewChord (const Chord& chord, bool applyVoicingOptions);

    /** Hands a built preview to the audio thread, which starts it at its next block. What the
        slot held before comes back in `preview`, to be freed by the caller. Message thread; the
        audio thread's own previews go through `keyPreview`. */
    void handOverPreview (ChordPreview& preview);

    /** Plays the chords from the first, in a loop with a 4-beat pause after the last; an empty
        list stops. Takes effect at the start of the next block, from its first sample. */
    void playProgression (std::vector<Chord>&& chords);

    /** Stops progression playback; the next block sends the note-offs. Atomics only, so the
        audio thread may call it too. */
    void stop();

    /** Audio thread: starts the progression last handed over (by playProgression or
        updateProgression) from its first chord at the start of this block, as a host's
        transport start does. Returns false, starting nothing, when there are no chords. */
    bool startOnAudioThread();

    /** Message thread: while set, every change of the chords or the voicing options is built
        and handed over even when stopped, so that startOnAudioThread finds it ready. */
    bool keepReadyForAudioThreadStart = false;

    /** While playing: the new list takes over at the next chord boundary, continuing after the
        chord that sounds now. */
    void updateProgression (std::vector<Chord>&& chords);

    /** The latest pattern handed in, even before the audio thread uses it. */
    CapturedPattern getCapturedPattern() const;

    /** Stores the pattern; a playing progression plays it from its next chord. */
    void setCapturedPattern (CapturedPattern&& newPattern);

    /** Stores the default, empty pattern (no pattern). */
    void clearCapturedPattern();

    /** The stored melody, as last set. */
    std::vector<BeatMidiEvent> getMelodyEvents() const;

    /** Stores the melody, ordered by `sortBeatMidiEvents`. It sounds from the next time the
        progression starts (or starts again after its end gap). */
    void setMelodyEvents (std::vector<BeatMidiEvent>&& events);

    /** For the processor's timer: frees what the audio thread handed back in the slots, and
        rebuilds a playing progression when the voicing options changed since it was built. */
    void drainReturnSlot();

    //==============================================================================
    // Shared with other threads

    double sampleRate = 44100.0;                ///< set by prepare

    std::atomic<bool> previewPending { false };
    ChordPreview pendingPreview;                ///< swapped in and out under previewLock
    juce::SpinLock previewLock;

    std::atomic<bool> playing { false };        ///< the progression is playing (or about to)
    std::atomic<int> currentChordIndex { -1 };  ///< the chord sounding now; -1 when none
    std::atomic<double> beatsUntilNextChord { 0.0 };   ///< counted at each block's tempo
    std::atomic<bool> inEndGap { false };       ///< the pause after the last chord
    std::atomic<bool> useHostTempo { false };   ///< follow the host's tempo when it gives one

    std::atomic<bool> openVoicing { false };
    std::atomic<int> equalVoicesCount { 0 };    ///< pad every chord to this many notes; 0 = off
    std::atomic<int> bassDoublingOctaves { 0 }; ///< 0..2
    std::atomic<int> chordVelocity { 100 };     ///< 0 mutes the chords
    std::atomic<int> melodyVelocity { 100 };    ///< 0 mutes the melody
    std::atomic<bool> patternEnabled { false }; ///< chords play through the stored pattern

    /** The longest note of the stored melody in beats (0 without one): the melody synthesizer
        lets a note sound at least this long before its safety time-out. */
    std::atomic<float> longestMelodyNoteBeats { 0.0f };

    std::atomic<int> melodyEventIndex { 0 };    ///< position in the melody within this pass
    std::atomic<double> melodyBeat { 0.0 };

    /** What the message thread asks of the transport; the audio thread takes it at the start of
        a block, so a stop and a restart are each one request handled in one place. */
    enum class TransportRequest { none, stop, restart };
    std::atomic<TransportRequest> transportRequest { TransportRequest::none };

    std::unique_ptr<PreparedProgression> pendingProgression;   ///< under progressionLock
    std::atomic<bool> progressionPending { false };
    juce::SpinLock progressionLock;

    std::vector<BeatMidiEvent> pendingMelody;  ///< under melodyLock
    std::atomic<bool> melodyPending { false };
    mutable juce::SpinLock melodyLock;

    CapturedPattern pendingPattern;             ///< the latest pattern, under patternLock
    mutable juce::SpinLock patternLock;

    //==============================================================================
    // Audio thread

    /** The most notes and events a preview plays; its buffers are reserved for this many up
        front, so starting a preview copies without allocating. A longer one plays its first
        events only (its notes are still released when it ends). */
    static constexpr size_t previewNoteRoom = 256, previewEventRoom = 4096;

    /** A preview started on the audio thread itself (the keyboard trigger): filled within its
        reserved room, then started by `startKeyPreview` at the key's own sample, in place of
        whatever preview sounds, so every key gets its chord however close the keys come. */
    ChordPreview keyPreview;
    bool keyPreviewStartedThisBlock = false;    ///< a key's preview wins over a handed one
    int previewRenderedTo = 0;                  ///< the pattern preview is played up to here in this block

    juce::int64 sampleCounter = 0;              ///< samples rendered since prepare

    std::vector<int> previewNotes;              ///< the block preview sounding now
    juce::int64 previewNoteOffSample = -1;      ///< when it stops; -1 when none is due
    std::vector<BeatMidiEvent> previewEvents;   ///< the pattern preview playing now
    std::vector<int> previewSoundingNotes;
    int previewEventIndex = 0;
    double previewBeat = 0.0;
    double previewLengthBeats = 0.0;
    bool previewEventsActive = false;
    bool previewPedalDown = false;              ///< the pattern preview holds the sustain pedal

    bool progressionRunning = false;            ///< the audio thread's own view of `playing`
    std::unique_ptr<PreparedProgression> progression;
    std::vector<int> soundingChordNotes;

    std::vector<BeatMidiEvent> melody;
    std::vector<int> soundingMelodyNotes;

    const std::vector<BeatMidiEvent>* patternEvents = nullptr;   ///< the sounding chord's, in `progression`
    std::vector<int> soundingPatternNotes;
    int patternEventIndex = 0;
    double patternBeat = 0.0;
    bool patternEventsActive = false;

private:
    struct VoicingOptions
    {
        bool open = false;
        int equalVoices = 0;
        int bassOctaves = 0;

        bool operator== (const VoicingOptions& other) const noexcept
        {
            return open == other.open && equalVoices == other.equalVoices && bassOctaves == other.bassOctaves;
        }
    };

    VoicingOptions currentVoicingOptions() const noexcept;
    std::vector<int> realise (const Chord& chord, bool withVoicingOptions) const;
    void handOverProgression (std::vector<Chord>&& chords, bool restart);
    void rebuildPlayingProgression();

    // Message thread only: what the prepared progression was last built from.
    std::vector<Chord> handedChords;
    VoicingOptions builtWith;

    std::vector<BeatMidiEvent> melodyStore;     ///< under melodyLock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlaybackEngine)
};

/** Builds the progression the audio thread plays: each chord realised with the voicing options
    and, when `pattern` has notes, played through it over its tied span. Message thread. */
std::unique_ptr<PreparedProgression> prepareProgression (const std::vector<Chord>& chords, bool openVoicing,
                                                         int equalVoices, int bassOctaves,
                                                         const CapturedPattern& pattern);

//==============================================================================
// Audio thread: the block renderer

/** Fills `midi` (empty on entry, with room reserved) with one block of playback: previews
    start and stop, the progression steps chord by chord at sample-accurate offsets with ties
    and its end gap, chords play as blocks or through the pattern, and the melody plays along
    on channel 2. The tempo is the host's when `useHostTempo` is set and the host gives a
    usable one, else `bpm` (else 120). Never allocates, frees or blocks beyond a slot swap.
*/
void renderPlaybackMidi (PlaybackEngine& engine, juce::MidiBuffer& midi, int numSamples,
                         const juce::Optional<juce::AudioPlayHead::PositionInfo>& position, double bpm);

/** Samples per beat for a block: the host's tempo when `useHostTempo` is set and the host gives
    a usable one, else `bpm` (else 120). */
double playbackSamplesPerBeat (const PlaybackEngine& engine,
                               const juce::Optional<juce::AudioPlayHead::PositionInfo>& position, double bpm);

/** Audio thread, before `renderPlaybackMidi` of the same block: starts `engine.keyPreview` at
    `offset`, ending the sounding preview there (a pattern preview first plays what falls before
    it). Later keys of the block each replace the earlier one at their own offsets. */
void startKeyPreview (PlaybackEngine& engine, juce::MidiBuffer& midi, int offset, double samplesPerBeat);

/** A note-off on channel 1 at `offset` for every note of `notes` in 0..127. */
void sendNoteOffs (juce::MidiBuffer& midi, int offset, const std::vector<int>& notes);

/** A note-on on channel 1 at `offset` for every note in 0..127, at the engine's chord velocity;
    nothing when the chords are muted (velocity 0). Returns whether anything was sent. */
bool sendChordNoteOns (const PlaybackEngine& engine, juce::MidiBuffer& midi, int offset, const std::vector<int>& notes);

} // namespace harvane
