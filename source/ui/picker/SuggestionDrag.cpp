/*
 * Builds what a suggestion drag carries and shows. The description is a DynamicObject of plain
 * chord values tagged with the marker property. The image repaints a collapsed card off-screen
 * with the suggestioncard helpers in the same order the card itself uses: body, outline, play
 * icon, pencil, texts. A separate step turns any picture into the 60 % translucent copy that the
 * drag displays.
 */
#include "ui/picker/SuggestionDrag.h"

#include "ui/common/PlayIcon.h"
#include "ui/picker/EditIcon.h"
#include "ui/picker/SuggestionCardPainting.h"
#include "ui/picker/SuggestionColours.h"

namespace harvane
{

juce::var makeSuggestionDragDescription (const Chord& chord)
{
    // The var returned at the end holds a reference to this object and keeps it alive, so it is
    // not deleted here.
    auto* record = new juce::DynamicObject();
    record->setProperty (suggestionDragMarker, true);
    record->setProperty ("root", chord.root);
    record->setProperty ("quality", chord.quality);
    record->setProperty ("display", chord.display);
    record->setProperty ("type", chord.type);
    record->setProperty ("numeral", chord.numeral);
    record->setProperty ("inversion", chord.inversion);
    record->setProperty ("bass", chord.bass);
    record->setProperty ("upperRoot", chord.upperRoot);
    record->setProperty ("upperQuality", chord.upperQuality);
    return juce::var (record);
}

juce::Image makeDragImage (const ChordSuggestion& suggestion)
{
    using namespace suggestioncard;

    const auto numeralFontToUse = numeralFont (suggestion);
    const auto symbolWidth = textWidth (symbolFont(), suggestion.display);
    const auto numeralWidth = textWidth (numeralFontToUse, suggestion.numeral);
    // This is the same formula as collapsedWidth. jmax makes the image at least 1 pixel wide,
    // because an image needs a positive size.
    const auto width = juce::jmax (1, symbolWidth + numeralWidth + 80);
    constexpr int height = 34;

    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);

    fillBody (g, (float) width, (float) height, suggestion.score);
    strokeOutline (g, (float) width, (float) height, suggestion);
    drawPlayIcon (g, { 16.5f, 13.5f, 7.0f, 7.0f }, scoreColour (suggestion.score));
    // The pencil starts 8 pixels after the numeral's end, which is symbolWidth + 44 +
    // numeralWidth. For example, a 40-pixel symbol and a 20-pixel numeral put it at x 112.
    drawEditIcon (g, { (float) (symbolWidth + numeralWidth + 52), 9.0f, 16.0f, 16.0f },
                  suggestionPalette::iconGrey.get());
    // numeralRight is the numeral's own right edge, so its text box ends exactly where the
    // measured text does.
    drawTexts (g, 0.0f, suggestion.display, suggestion.numeral, numeralFontToUse,
               symbolWidth + 44 + juce::jmax (0, numeralWidth));
    return image;
}

juce::Image makeTranslucentDragImage (const juce::Image& picture)
{
    // A picture 0 pixels wide or high still yields a 1 x 1 image.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, picture.getWidth()), juce::jmax (1, picture.getHeight()), true);
    juce::Graphics g (image);
    // The opacity applies to the drawImageAt that follows, so every pixel is copied at 60 % of its
    // alpha.
    g.setOpacity (0.6f);
    g.drawImageAt (picture, 0, 0);
    return image;
}

} // namespace harvane
