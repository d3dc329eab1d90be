#pragma once

#include <juce_graphics/juce_graphics.h>

namespace harvane
{

/** The one theme flag: true draws the dark theme, false (the start-up value) the light one.

    Only the editor writes it, from the "darkMode" setting and from its theme menu; every paint
    routine reads it. Message thread only.
*/
extern bool darkMode;

/** A colour as the interface gives it: one ARGB value for the dark theme, one for the light. */
struct ColourPair
{
    juce::uint32 dark;
    juce::uint32 light;

    /** The colour of the theme that darkMode selects now. */
    juce::Colour get() const noexcept    { return juce::Colour (darkMode ? dark : light); }
};

/** The pairs that recur across the shared widgets; other drawing sites keep their own pairs. */
namespace palette
{
    inline constexpr ColourPair primaryText        { 0xFFF1F0EC, 0xFF281C13 };
    inline constexpr ColourPair secondaryText      { 0xFFB0B2BC, 0xFF564B42 };
    inline constexpr ColourPair mutedText          { 0xFF7B7E8A, 0xFF8D847D };
    inline constexpr ColourPair popupSurface       { 0xFF22242E, 0xFFFAF6EE };
    inline constexpr ColourPair popupBorder        { 0xFF5C5F70, 0xFFC4BCB4 };
    inline constexpr ColourPair chipFill           { 0xFF2C2E39, 0xFFF7F3EB };
    inline constexpr ColourPair chipFillHover      { 0xFF464859, 0xFFF3EADD };
    inline constexpr ColourPair outline            { 0xFF4A4D5A, 0xFFDDD6CF };
    inline constexpr ColourPair accentGreen        { 0xFF92F271, 0xFF519160 };
    inline constexpr ColourPair inkOnAccent        { 0xFF122505, 0xFFFFFFFF };
    inline constexpr ColourPair highlightedRow     { 0xFF1E2E20, 0xFFE2F0E5 };
    inline constexpr ColourPair highlightedRowText { 0xFF70C855, 0xFF3F724E };
} // namespace palette

/** The primary text colour of the current theme: FFF1F0EC when dark, FF281C13 when light. */
juce::Colour themeTextColour();

/** Bit 0 of the flags of sansFont and monoFont: the Medium weight. */
inline constexpr int mediumWeight = 1;

/** The theme's sans-serif text font at the given height in logical pixels: IBM Plex Sans in the
    dark theme, Geist in the light one; flags 1 (mediumWeight) asks for the Medium cut, 0 regular.
    Built from the embedded files; when one cannot be loaded, the installed family of that name
    (Medium turning into bold) or JUCE's default sans-serif font stands in.
    Example: sansFont (14.0f, 1) in the dark theme is IBM Plex Sans Medium at height 14.
*/
juce::Font sansFont (float height, int flags);

/** The theme's monospaced font: IBM Plex Mono when dark, JetBrains Mono when light; flags as for
    sansFont.
*/
juce::Font monoFont (float height, int flags);

/** The theme's display face for titles: Space Grotesk Medium when dark, Instrument Serif Italic
    when light.
*/
juce::Font displayFont (float height);

/** The pieces the font functions are made of, reachable so that tests can drive the fallback
    path without breaking an embedded file.
*/
namespace themefonts
{
    /** The embedded typefaces, each parsed once on first request and drawing the characters it
        lacks with JUCE's fallback face (see GlyphFallbackTypeface); null when parsing failed. */
    enum class Face
    {
        plexSansRegular, plexSansMedium, geistRegular, geistMedium,
        plexMonoRegular, plexMonoMedium, jetBrainsMonoRegular, jetBrainsMonoMedium,
        spaceGroteskMedium, instrumentSerifItalic
    };

    juce::Typeface::Ptr embeddedTypeface (Face face);

    /** The font on the typeface at the given height when it exists, else the named family
        (empty name: JUCE's default sans-serif) with the given JUCE style flags.
    */
    juce::Font fontOn (juce::Typeface::Ptr typeface, float height,
                       const juce::String& fallbackName, int fallbackStyleFlags);

    /** wanted when the installed family names hold exactly that name, else otherwise. */
    juce::String installedNameOr (const juce::StringArray& installedNames,
                                  const juce::String& wanted, const juce::String& otherwise);

    /** "Geist" when installed, else empty. */
    const juce::String& installedGeistName();

    /** "JetBrains Mono" when installed, else JUCE's default monospaced font name. */
    const juce::String& installedJetBrainsMonoName();

    /** "Instrument Serif" when installed, else JUCE's default serif font name. */
    const juce::String& installedSerifName();
} // namespace themefonts

} // namespace harvane
