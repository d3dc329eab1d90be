#include "theory/ChordRealisation.h"

#include <algorithm>
#include <array>

#include "theory/ChordIntervalList.h"
#include "theory/NoteNames.h"
#include "theory/PitchClass.h"

namespace harvane
{

namespace
{
    /** Spread voicings lay the fifth first, so the root does not sit a third below the
        third; the remaining tones follow in chord order. */
    constexpr int openVoicingOrder[] = { 2, 0, 1, 3, 4, 5, 6, 7, 8, 9, 10 };

    /** Notes under construction, on the stack: a polychord has at most two chords of a dozen
        tones, a slash chord one chord and its bass. */
    struct NoteBuffer
    {
        std::array<int, 2 * ChordIntervalList::capacity> notes {};
        int size = 0;

        void add (int note) noexcept                { notes[(size_t) size++] = note; }
        int* begin() noexcept                       { return notes.data(); }
        int* end() noexcept                         { return notes.data() + size; }
    };

    int lowestNoteAbove (int note, int pitchClass) noexcept
    {
        const auto candidate = (note / 12) * 12 + pitchClass;
        return candidate > note ? candidate : candidate + 12;
    }

    int clampedInversion (int inversion, int toneCount) noexcept
    {
        return inversion < 0 ? 0 : std::min (inversion, std::max (toneCount - 1, 0));
    }

    void appendChordAboveFloor (int root, const ChordIntervalList& iv, int inversion, int floorNote,
                                bool openVoicing, NoteBuffer& out) noexcept
    {
        const auto n = iv.size;
        if (n == 0)
            return;

        const auto k = clampedInversion (inversion, n);
        const auto bottomPc = pitchClassOf (root + iv[k]);
        const auto first = lowestNoteAbove (floorNote, bottomPc);
        const auto firstIndex = out.size;
        out.add (first);

        if (openVoicing)
        {
            auto previous = first;
            auto highest = first;

            for (auto t : openVoicingOrder)
            {
                if (t >= n || t == k)
                    continue;

                previous = lowestNoteAbove (previous, pitchClassOf (iv[t] + root));
                highest = std::max (highest, previous);
                out.add (previous);
            }

            if (highest - first <= 24)
                return;

            out.size = firstIndex + 1;  // too wide to read as one chord: fall back to close position
        }

        for (int i = 1; i < n; ++i)
        {
            const auto d = pitchClassOf (iv[(k + i) % n] + root - bottomPc);
            out.add (first + (d == 0 ? 12 : d));
        }
    }

    void appendPlainChord (int root, ChordIntervalList iv, int inversion, bool openVoicing,
                           NoteBuffer& out) noexcept
    {
        const auto n = iv.size;
        const auto k = clampedInversion (inversion, n);

        if (! openVoicing)
        {
            for (int i = 0; i < k; ++i)
                iv.values[(size_t) i] += 12;

            std::sort (iv.values.begin(), iv.values.begin() + n);

            for (int i = 0; i < n; ++i)
                out.add (root + 60 + iv[i]);

            return;
        }

        if (n == 0)
            return;

        auto previous = pitchClassOf (iv[k] + root) + 60;
        out.add (previous);

        for (auto t : openVoicingOrder)
        {
            if (t >= n || t == k)
                continue;

            previous = lowestNoteAbove (previous, pitchClassOf (iv[t] + root));
            out.add (previous);
        }
    }

    /** Octave offsets beyond this are clamped. Any chord shifted this far lies wholly outside
        the MIDI range either way, so nothing audible changes, but an octave read from a damaged
        file can no longer overflow the note arithmetic. */
    constexpr int maxOctaveOffset = 100;

    /** The multiple of 12 that brings a note into 60..71. */
    int shiftIntoMiddleOctave (int note) noexcept
    {
        auto shift = 0;
        while (note + shift > 71) shift -= 12;
        while (note + shift < 60) shift += 12;
        return shift;
    }
}

std::vector<int> chordToMidiNotes (const Chord& chord, bool openVoicing)
{
    std::vector<int> notes;

    if (! chord.midiNotes.empty())
    {
        notes.reserve (chord.midiNotes.size() + 1);
        notes.assign (chord.midiNotes.begin(), chord.midiNotes.end());
        return notes;
    }

    if (chord.root.isEmpty() && chord.bass.isEmpty() && chord.upperRoot.isEmpty())
        return {};

    const auto iv = lookUpChordIntervals (chord.quality, chord.extensions);
    const auto root = pitchClassFromName (chord.root);

    NoteBuffer buffer;
    auto shift = 0;
    auto placedByUpperChord = false;

    if (chord.bass.isNotEmpty())
    {
        buffer.add (pitchClassFromName (chord.bass) + 60);
        appendChordAboveFloor (root, iv, chord.inversion, 71, openVoicing, buffer);
    }
    else if (chord.upperRoot.isNotEmpty())
    {
        const auto base = root + 60;
        auto top = base;

        for (auto interval : iv)
        {
            buffer.add (base + interval);
            top = std::max (top, base + interval);
        }

        const auto upperStart = buffer.size;
        appendChordAboveFloor (pitchClassFromName (chord.upperRoot),
                               lookUpChordIntervals (chord.upperQuality, {}),
                               chord.inversion, top, openVoicing, buffer);

        // The upper chord is the one the ear follows: keep it around middle C.
        if (buffer.size > upperStart && buffer.notes[(size_t) upperStart] > 0)
        {
            shift = shiftIntoMiddleOctave (buffer.notes[(size_t) upperStart]);
            placedByUpperChord = true;
        }
    }
    else
    {
        appendPlainChord (root, iv, chord.inversion, openVoicing, buffer);
    }

    // Hybrid chords carry their own bass-heavy colour, so they sit an octave lower.
    if (! placedByUpperChord && chord.numeral.startsWith ("Hyb"))
        shift = -12;

    shift += 12 * juce::jlimit (-maxOctaveOffset, maxOctaveOffset, chord.octave);

    notes.reserve ((size_t) buffer.size + 1);

    for (auto note : buffer)
        notes.push_back (note + shift);

    return notes;
}

std::vector<int> voiceChordAboveFloor (int rootPitchClass, const std::vector<int>& intervals,
                                       int inversion, int floorNote, bool openVoicing)
{
    NoteBuffer buffer;
    appendChordAboveFloor (rootPitchClass, makeChordIntervalList (intervals), inversion, floorNote, openVoicing, buffer);
    return { buffer.begin(), buffer.end() };
}

std::vector<int> padChordToVoiceCount (std::vector<int> notes, int voiceCount)
{
    if (notes.empty() || (int) notes.size() >= voiceCount)
        return notes;

    std::sort (notes.begin(), notes.end());
    const auto baseCount = notes.size();
    notes.reserve ((size_t) std::min ((size_t) voiceCount, baseCount * 11));

    const auto isPresent = [&notes] (int note)
    {
        return std::find (notes.begin(), notes.end(), note) != notes.end();
    };

    for (int offset = 12; offset <= 120 && (int) notes.size() < voiceCount; offset += 12)
    {
        for (size_t i = 0; i < baseCount && (int) notes.size() < voiceCount; ++i)
        {
            if (notes[i] >= 128 - offset)   // compared before adding, so even a wild note cannot overflow
                continue;

            const auto doubled = notes[i] + offset;

            if (! isPresent (doubled))
                notes.push_back (doubled);
        }
    }

    std::sort (notes.begin(), notes.end());
    return notes;
}

std::vector<int> addBassDoubling (std::vector<int> notes, int octaves)
{
    if (notes.empty() || octaves <= 0)
        return notes;

    // In 64 bits: an absurd octave count, or a wild note, must give "below 0", not wrap around.
    const auto low = (juce::int64) *std::min_element (notes.begin(), notes.end()) - 12 * (juce::int64) octaves;

    if (low >= 0)
    {
        notes.push_back ((int) low);
        std::sort (notes.begin(), notes.end());
    }

    return notes;
}

int maxChordVoiceCount (const std::vector<Chord>& chords, bool openVoicing)
{
    auto most = 0;

    for (const auto& chord : chords)
        if (chord.root.isNotEmpty())
            most = std::max (most, (int) chordToMidiNotes (chord, openVoicing).size());

    return most;
}

} // namespace harvane
