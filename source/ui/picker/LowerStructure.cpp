/*
 * Builds the picker's hybrid chords and polychords. Tensions are named by each upper tone's
 * distance above the lower root. placeOverLowerStructure turns chosen notes into a hybrid or a
 * polychord, and lowerStructureSelectionFor maps a picker state back to the popup's note names.
 * The anonymous helpers hold the distance-to-tension table, the flat respelling and the hybrid
 * construction.
 */
#include "ui/picker/LowerStructure.h"

#include "theory/ChordQualities.h"
#include "theory/ChordRecognition.h"
#include "theory/ChordSymbol.h"
#include "theory/NoteNames.h"
#include "ui/picker/PickerSelectionRules.h"

#include <algorithm>

namespace harvane
{

namespace
{
    /** The tension a pitch class above the lower root stands for; empty for chord tones. */
    juce::String tensionForDistance (int semitones)
    {
        // Distances 0, 4, 7, 10 and 11 give nothing. A distance of 3 counts as #9, so a minor
        // third only becomes a tension when the lower chord does not already hold it, which the
        // caller checks.
        switch (semitones)
        {
            case 1:  return "b9";
            case 2:  return "9";
            case 3:  return "#9";
            case 5:  return "11";
            case 6:  return "#11";
            case 8:  return "b13";
            case 9:  return "13";
            default: return {};
        }
    }

    juce::String spelledForKey (const juce::String& noteName, bool useFlats)
    {
        // Only sharp names are turned, so a name that is already flat or natural passes through
        // whatever useFlats says.
        return useFlats && noteName.containsChar ('#') ? toggleEnharmonicName (noteName) : noteName;
    }

    Chord hybridOver (const Chord& chordOnTop, const juce::String& bassName)
    {
        Chord hybrid (chordOnTop.root, chordOnTop.quality, chordOnTop.extensions);
        hybrid.bass = bassName;
        hybrid.type = "hybrid";
        // display is set last, after bass and type, because it is derived from the chord's fields.
        hybrid.display = chordDisplayText (hybrid);
        return hybrid;
    }
}

juce::StringArray lowerStructureTensions (int interval, const juce::String& upperQuality, const juce::String& lowerQuality)
{
    // An empty lower quality stands for a bare bass note, so only distance 0 counts as a lower
    // tone.
    const auto lowerTones = lowerQuality.isNotEmpty() ? getChordIntervals (lowerQuality) : std::vector<int> { 0 };
    juce::StringArray tensions;

    for (const auto upperTone : getChordIntervals (upperQuality))
    {
        // The double modulo keeps a negative interval in 0..11. Example: interval -2 with upper
        // tone 7 gives (5 % 12 + 12) % 12 = 5, which is "11".
        const auto distance = ((interval + upperTone) % 12 + 12) % 12;
        const auto isLowerTone = std::any_of (lowerTones.begin(), lowerTones.end(),
                                              [distance] (int tone) { return tone % 12 == distance; });

        const auto tension = tensionForDistance (distance);

        if (! isLowerTone && tension.isNotEmpty())
            tensions.addIfNotAlreadyThere (tension);
    }

    return tensions;
}

Chord upperChordOf (const Chord& chord)
{
    // A polychord's upper chord is rebuilt from upperRoot and upperQuality alone, so its old lower
    // chord is not part of what goes on top.
    if (chord.upperRoot.isNotEmpty())
        return Chord (chord.upperRoot, chord.upperQuality);

    return Chord (chord.root, chord.quality, chord.extensions);
}

Chord placeOverLowerStructure (const Chord& chordOnTop, const juce::StringArray& lowerNotes, bool useFlats)
{
    if (lowerNotes.size() == 1)
        return hybridOver (chordOnTop, spelledForKey (lowerNotes[0], useFlats));

    std::vector<int> pitchClasses;

    for (const auto& name : lowerNotes)
        pitchClasses.push_back (pitchClassFromName (name));

    // Lowest means the smallest pitch-class number, not the lowest sounding note, because the
    // names carry no octave. An empty list gives 0.
    const auto lowest = pitchClasses.empty() ? 0 : *std::min_element (pitchClasses.begin(), pitchClasses.end());
    const auto lowerChord = detectChord (pitchClasses, lowest);

    if (lowerChord.root.isEmpty())
        return hybridOver (chordOnTop, spelledForKey (noteNames()[(size_t) lowest], useFlats));

    // The lower chord goes in root and quality, and the chord on top goes in upperRoot and
    // upperQuality. Extensions on either side are dropped.
    Chord polychord;
    polychord.root = spelledForKey (lowerChord.root, useFlats);
    polychord.quality = lowerChord.quality;
    polychord.upperRoot = chordOnTop.root;
    polychord.upperQuality = chordOnTop.quality;
    polychord.type = "polychord";
    polychord.display = chordDisplayText (polychord);
    return polychord;
}

juce::StringArray lowerStructureSelectionFor (const juce::String& pickerBass, const std::optional<Chord>& loadedChord)
{
    // The picker's own bass wins over anything loaded. Example: a picker bass of "Bb" selects
    // "A#".
    if (pickerBass.isNotEmpty())
        return { flatToSharpName (pickerBass) };

    if (! loadedChord.has_value())
        return {};

    if (loadedChord->upperRoot.isNotEmpty())
    {
        juce::StringArray tones;
        const auto lowerRoot = pitchClassFromName (loadedChord->root);

        // The lower tones are rebuilt from the root plus each interval of the quality, so each one
        // takes the noteNames spelling whatever the stored root spelling was.
        for (const auto interval : getChordIntervals (loadedChord->quality))
            tones.add (noteNames()[(size_t) ((lowerRoot + interval) % 12)]);

        return tones;
    }

    if (loadedChord->bass.isNotEmpty())
        return { flatToSharpName (loadedChord->bass) };

    return {};
}

Chord respellLowerStructureChord (Chord chord, const juce::String& oldName, const juce::String& newName)
{
    // Each of the three fields is checked on its own. A chord whose root and bass are both "C#"
    // has both respelled.
    for (auto* name : { &chord.root, &chord.bass, &chord.upperRoot })
        if (*name == oldName)
            *name = newName;

    chord.display = chordDisplayText (chord);
    return chord;
}

} // namespace harvane
