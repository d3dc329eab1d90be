#include "ui/common/PatternIntroOverlay.h"

#include "ui/common/ThemeFonts.h"

#include <array>

namespace harvane
{
namespace
{
constexpr int pictureWidth = 1118, pictureHeight = 270;
constexpr int stepsPerBar = 8;                  // eighth notes of one 4/4 bar
constexpr int recordedVoices = 3;

/** One note of the drawn pattern: the voice it plays (0 the lowest), its first eighth and its
    length in eighths. */
struct PatternStep
{
    int voice, start, length;
};

/** A bass note on the beats, the middle voice on the off-beats, the top voice answering: the
    kind of figure a player records on one chord. */
constexpr std::array<PatternStep, 8> drawnPattern { {
    { 0, 0, 2 }, { 1, 1, 1 }, { 2, 2, 1 }, { 1, 3, 1 },
    { 0, 4, 2 }, { 1, 5, 1 }, { 2, 6, 1 }, { 1, 7, 1 } } };

/** The chords the pattern is carried over to, with how many notes each has. */
struct DrawnChord
{
    const char* name;
    int voices;
};

constexpr std::array<DrawnChord, 3> followingChords { { { "Am", 3 }, { "Fmaj7", 4 }, { "G5", 2 } } };

constexpr ColourPair panelFill = palette::chipFill;
constexpr ColourPair panelOutline = palette::outline;
constexpr ColourPair recordedNote = palette::accentGreen;
constexpr ColourPair appliedNote { 0xFF5AAFF5, 0xFF5194D5 };

/** The rows a pattern voice sounds on in a chord of the given size: a chord with fewer notes
    folds the upper voices onto its top note; one with more doubles the top voice upwards. */
juce::Range<int> rowsForVoice (int voice, int chordVoices)
{
    const auto lowest = juce::jmin (voice, chordVoices - 1);
    return { lowest, voice == recordedVoices - 1 ? chordVoices : lowest + 1 };
}

/** One chord as a small piano roll: its name above, one row per note, the pattern's notes in
    their rhythm. */
void drawChordPanel (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& name, int voices,
                     juce::Colour noteColour)
{
    g.setColour (panelFill.get());
    g.fillRoundedRectangle (area, 16.0f);
    g.setColour (panelOutline.get());
    g.drawRoundedRectangle (area.reduced (1.0f), 16.0f, 2.0f);

    auto inner = area.reduced (22.0f, 16.0f);
    g.setColour (palette::primaryText.get());
    g.setFont (sansFont (32.0f, mediumWeight));
    g.drawText (name, inner.removeFromTop (40.0f), juce::Justification::centredLeft, false);
    inner.removeFromTop (10.0f);

    const auto rowHeight = inner.getHeight() / (float) voices;
    const auto stepWidth = inner.getWidth() / (float) stepsPerBar;

    g.setColour (panelOutline.get());

    for (int row = 1; row < voices; ++row)
        g.drawHorizontalLine (juce::roundToInt (inner.getBottom() - row * rowHeight), inner.getX(), inner.getRight());

    g.setColour (noteColour);

    for (const auto& step : drawnPattern)
    {
        const auto rows = rowsForVoice (step.voice, voices);

        for (int row = rows.getStart(); row < rows.getEnd(); ++row)
        {
            const juce::Rectangle<float> note (inner.getX() + step.start * stepWidth,
                                               inner.getBottom() - (row + 1) * rowHeight,
                                               step.length * stepWidth, rowHeight);
            g.fillRoundedRectangle (note.withSizeKeepingCentre (note.getWidth() - 6.0f, juce::jmin (22.0f, rowHeight - 8.0f)),
                                    6.0f);
        }
    }
}
} // namespace

juce::Image createPatternIntroIllustration()
{
    juce::Image picture (juce::Image::ARGB, pictureWidth, pictureHeight, true);
    juce::Graphics g (picture);

    const auto captionFont = sansFont (26.0f, 0);
    const juce::Rectangle<float> recorded (8.0f, 8.0f, 330.0f, 206.0f);
    drawChordPanel (g, recorded, "C", recordedVoices, recordedNote.get());

    g.setColour (palette::secondaryText.get());
    g.setFont (captionFont);
    g.drawText ("Recorded on the first chord", juce::Rectangle<float> (8.0f, 226.0f, 330.0f, 36.0f),
                juce::Justification::centred, false);

    // The arrow from the recording to the chords that take it over.
    juce::Path arrow;
    arrow.addArrow ({ 352.0f, 111.0f, 414.0f, 111.0f }, 6.0f, 26.0f, 22.0f);
    g.fillPath (arrow);

    constexpr float panelWidth = 220.0f, panelGap = 14.0f, firstPanelX = 428.0f;

    for (size_t i = 0; i < followingChords.size(); ++i)
        drawChordPanel (g, { firstPanelX + (float) i * (panelWidth + panelGap), 8.0f, panelWidth, 206.0f },
                        followingChords[i].name, followingChords[i].voices, appliedNote.get());

    g.setColour (palette::secondaryText.get());
    g.setFont (captionFont);
    g.drawText ("Applied to the rest of the progression",
                juce::Rectangle<float> (firstPanelX, 226.0f, (float) pictureWidth - firstPanelX - 8.0f, 36.0f),
                juce::Justification::centred, false);

    return picture;
}

} // namespace harvane
