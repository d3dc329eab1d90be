#pragma once

#include <juce_core/juce_core.h>

namespace harvane
{

/** The largest settings file that is read. The standalone program keeps its whole plug-in state
    here (the session with every chord of the progression and the melody, in base64) besides its
    audio setup, so the file grows with the progression: ten thousand chords take a few
    megabytes. The bound leaves room for far more, and is the library file's too. Nothing larger is
    written either: a save that would exceed it is refused, so the program never writes a file
    it would refuse to read.
*/
constexpr juce::int64 maxSettingsFileBytes = 64 * 1024 * 1024;

/** How deeply the settings file's elements may nest: it needs four levels (the audio setup). */
constexpr int maxSettingsNestingDepth = 32;

/** How many elements the settings file may hold: one per key (about fifty are written) and a
    few for the audio setup. JUCE's reader looks each key up among those read before, in time
    that grows with the square of their number. */
constexpr int maxSettingsElements = 2000;

/** What a settings file held when it was read. */
struct SettingsFileContents
{
    enum class State { missing, read, unreadable };

    State state = State::missing;

    /** Every key with its value as JUCE's settings reader would load it (an element value as
        one line of XML); empty unless read. */
    juce::StringPairArray values { false };
};

/** Reads the settings file after the checks of isReadableSettingsFile, parsing it once.
    Missing when there is no file (nor a link of that name); unreadable when any check fails,
    and then nothing past the failed check is read. Any thread. */
SettingsFileContents readSettingsFile (const juce::File& file);

/** How many settings files this process has parsed so far (each file read past the type and
    size checks counts once): lets tests see that a version of the file is parsed once. */
int settingsFileParseCount() noexcept;

/** True when JUCE's settings reader can be given the file safely and will read it: a regular
    file (a link to one is fine) of at most maxSettingsFileBytes, well-formed XML within the
    nesting and element bounds and of at most maxXmlDistinctNames distinct element and
    attribute names, whose root is JUCE's "PROPERTIES". Opens nothing that is not a
    regular file. No file at all is also fine: it gives the defaults. */
bool isReadableSettingsFile (const juce::File& file);

} // namespace harvane
