#include "ui/common/ThemeFonts.h"

#include "ui/common/GlyphFallbackTypeface.h"
#include "ui/common/SharedUntilShutdown.h"

#include <BinaryData.h>

#include <iterator>
#include <mutex>

namespace harvane
{

bool darkMode = false;

juce::Colour themeTextColour()
{
    return palette::primaryText.get();
}

namespace themefonts
{
namespace
{
const juce::StringArray& installedTypefaceNames()
{
    static const juce::StringArray names = juce::Font::findAllTypefaceNames();
    return names;
}
} // namespace

juce::Typeface::Ptr embeddedTypeface (Face face)
{
    struct EmbeddedFile { const char* data; int size; };

    // In the order of Face.
    static const EmbeddedFile files[] = {
        { BinaryData::IBMPlexSansRegular_ttf,     BinaryData::IBMPlexSansRegular_ttfSize },
        { BinaryData::IBMPlexSansMedium_ttf,      BinaryData::IBMPlexSansMedium_ttfSize },
        { BinaryData::GeistRegular_ttf,           BinaryData::GeistRegular_ttfSize },
        { BinaryData::GeistMedium_ttf,            BinaryData::GeistMedium_ttfSize },
        { BinaryData::IBMPlexMonoRegular_ttf,     BinaryData::IBMPlexMonoRegular_ttfSize },
        { BinaryData::IBMPlexMonoMedium_ttf,      BinaryData::IBMPlexMonoMedium_ttfSize },
        { BinaryData::JetBrainsMonoRegular_ttf,   BinaryData::JetBrainsMonoRegular_ttfSize },
        { BinaryData::JetBrainsMonoMedium_ttf,    BinaryData::JetBrainsMonoMedium_ttfSize },
        { BinaryData::SpaceGroteskMedium_ttf,     BinaryData::SpaceGroteskMedium_ttfSize },
        { BinaryData::InstrumentSerifItalic_ttf,  BinaryData::InstrumentSerifItalic_ttfSize },
    };
    constexpr auto count = std::size (files);

    // Parsing a font file is the expensive step: each is parsed once, on its first request,
    // and kept while the interface runs. A failed parse stays null. The text faces
    // lack musical signs (flat, sharp, the note of a dialog badge): those come from the
    // platform's fallback face rather than as the font's missing-glyph box.
    struct Cache
    {
        std::once_flag parsed[count];
        juce::Typeface::Ptr typefaces[count];
    };
    auto& cache = sharedUntilShutdown<Cache>();

    const auto index = (size_t) face;
    jassert (index < count);

    std::call_once (cache.parsed[index], [&cache, index]
    {
        if (auto parsed = juce::Typeface::createSystemTypefaceFor (files[index].data, (size_t) files[index].size))
            cache.typefaces[index] = juce::Typeface::Ptr (new GlyphFallbackTypeface (parsed));
    });
    return cache.typefaces[index];
}

juce::Font fontOn (juce::Typeface::Ptr typeface, float height,
                   const juce::String& fallbackName, int fallbackStyleFlags)
{
    if (typeface != nullptr)
        return juce::Font (typeface).withHeight (height);

    const auto name = fallbackName.isNotEmpty() ? fallbackName : juce::Font::getDefaultSansSerifFontName();
    return juce::Font (name, height, fallbackStyleFlags);
}

juce::String installedNameOr (const juce::StringArray& installedNames,
                              const juce::String& wanted, const juce::String& otherwise)
{
    // Whole, case-sensitive names: "Geist Mono" or "GeistVF" is not "Geist".
    return installedNames.contains (wanted, false) ? wanted : otherwise;
}

const juce::String& installedGeistName()
{
    static const juce::String name = installedNameOr (installedTypefaceNames(), "Geist", {});
    return name;
}

const juce::String& installedJetBrainsMonoName()
{
    static const juce::String name = installedNameOr (installedTypefaceNames(), "JetBrains Mono",
                                                      juce::Font::getDefaultMonospacedFontName());
    return name;
}

const juce::String& installedSerifName()
{
    // The serif most systems would name here does not exist on Linux: the platform's default
    // serif takes its place.
    static const juce::String name = installedNameOr (installedTypefaceNames(), "Instrument Serif",
                                                      juce::Font::getDefaultSerifFontName());
    return name;
}
} // namespace themefonts

namespace
{
/** A text family in both themes: its four embedded cuts and the family names to ask for when an
    embedded cut cannot be loaded. */
struct TextFamily
{
    themefonts::Face darkRegular, darkMedium, lightRegular, lightMedium;
    const char* darkFallbackName;
    const juce::String& (*lightFallbackName)();
};

juce::Font textFont (const TextFamily& family, float height, int flags)
{
    const bool medium = (flags & mediumWeight) != 0;

    if (darkMode)
        return themefonts::fontOn (themefonts::embeddedTypeface (medium ? family.darkMedium : family.darkRegular),
                                   height, family.darkFallbackName, flags);

    return themefonts::fontOn (themefonts::embeddedTypeface (medium ? family.lightMedium : family.lightRegular),
                               height, family.lightFallbackName(), flags);
}
} // namespace

juce::Font sansFont (float height, int flags)
{
    using themefonts::Face;
    static constexpr TextFamily sans { Face::plexSansRegular, Face::plexSansMedium,
                                       Face::geistRegular, Face::geistMedium,
                                       "IBM Plex Sans", themefonts::installedGeistName };
    return textFont (sans, height, flags);
}

juce::Font monoFont (float height, int flags)
{
    using themefonts::Face;
    static constexpr TextFamily mono { Face::plexMonoRegular, Face::plexMonoMedium,
                                       Face::jetBrainsMonoRegular, Face::jetBrainsMonoMedium,
                                       "IBM Plex Mono", themefonts::installedJetBrainsMonoName };
    return textFont (mono, height, flags);
}

juce::Font displayFont (float height)
{
    using namespace themefonts;

    if (darkMode)
        return fontOn (embeddedTypeface (Face::spaceGroteskMedium), height, "Space Grotesk", juce::Font::plain);

    return fontOn (embeddedTypeface (Face::instrumentSerifItalic), height, installedSerifName(), juce::Font::italic);
}

} // namespace harvane
