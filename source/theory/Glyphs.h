#pragma once

#include <juce_core/juce_core.h>

namespace harvane
{

/*  The typographic signs that every display text (chord symbols, Roman numerals, extension
    labels, suggestion explanations) is assembled from.

    Stored identifiers never contain these: note names use "#" and "b", quality ids and extension
    tokens stay ASCII ("m7b5", "#11"). Only what is shown to the musician uses the glyphs.

    They are built from code points so the source stays pure ASCII and the bytes cannot be
    mangled by an editor or a compiler's idea of the source character set. Each is an inline
    constant, initialised at program start before anything declared after this header in the
    same translation unit, and never changed afterwards, so any thread may read them.

    Example: flatSign + "VII" is the numeral of the subtonic borrowed from minor.
*/
namespace glyphs
{
    inline juce::String fromCodePoint (juce::juce_wchar codePoint)
    {
        return juce::String::charToString (codePoint);
    }
}

/** Sharp sign, U+266F: "♯IV", "♯11". */
inline const juce::String sharpSign = glyphs::fromCodePoint (0x266F);

/** Flat sign, U+266D: "♭VI", "m7♭5", "♭9". */
inline const juce::String flatSign = glyphs::fromCodePoint (0x266D);

/** Degree sign for diminished chords, U+00B0: "vii°", "E°7". */
inline const juce::String diminishedSign = glyphs::fromCodePoint (0x00B0);

/** Slashed o for half-diminished chords, U+00F8: "viiø7". */
inline const juce::String halfDiminishedSign = glyphs::fromCodePoint (0x00F8);

/** Space, rightwards arrow U+2192, space: separates the two keys of a pivot explanation. */
inline const juce::String arrowSeparator = " " + glyphs::fromCodePoint (0x2192) + " ";

/** Superscript plus, U+207A: first half of the augmented-sixth suffix. */
inline const juce::String superscriptPlus = glyphs::fromCodePoint (0x207A);

/** Superscript six, U+2076: second half of the augmented-sixth suffix. */
inline const juce::String superscriptSix = glyphs::fromCodePoint (0x2076);

} // namespace harvane
