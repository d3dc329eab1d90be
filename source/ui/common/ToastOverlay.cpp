#include "ui/common/ToastOverlay.h"

#include "ui/common/ThemeFonts.h"

#include <cmath>

namespace harvane
{
namespace
{
juce::Font toastFont()
{
    return sansFont (14.0f, 0);
}

/** Room at the pill's right end for the cross of a lasting text. */
constexpr int dismissCrossSpace = 20;
} // namespace

ToastOverlay::ToastOverlay (AppState& model)
    : state (model)
{
    state.addChangeListener (this);
    setInterceptsMouseClicks (true, false);   // only the pill of a lasting text; see hitTest
}

ToastOverlay::~ToastOverlay()
{
    state.removeChangeListener (this);
    stopTimer();
}

const juce::String& ToastOverlay::getMessage() const noexcept
{
    return message.isNotEmpty() ? message : state.getLastingStatusText();
}

bool ToastOverlay::showsLastingText() const noexcept
{
    return message.isEmpty() && state.getLastingStatusText().isNotEmpty();
}

bool ToastOverlay::hitTest (int x, int y)
{
    return showsLastingText() && getPillBounds().contains (x, y);
}

void ToastOverlay::mouseUp (const juce::MouseEvent& event)
{
    if (showsLastingText() && getPillBounds().contains (event.getPosition()))
        state.dismissLastingStatusText();
}

void ToastOverlay::changeListenerCallback (juce::ChangeBroadcaster*)
{
    auto text = state.takeStatusText();

    // The lasting text may have come or gone.
    repaint();

    if (text.isEmpty())
        return;

    message = std::move (text);
    stopTimer();
    startTimer (displayMilliseconds);
    repaint();
}

void ToastOverlay::timerCallback()
{
    message.clear();
    stopTimer();
    repaint();
}

juce::Rectangle<int> ToastOverlay::getPillBounds() const
{
    const auto textWidth = (int) std::ceil (toastFont().getStringWidthFloat (getMessage()));
    const auto pillWidth = juce::jmax (textWidth + 32 + (showsLastingText() ? dismissCrossSpace : 0), 160);
    return { (getWidth() - pillWidth) / 2, getHeight() - 56, pillWidth, 32 };
}

void ToastOverlay::paint (juce::Graphics& g)
{
    if (getMessage().isEmpty())
        return;

    const auto pill = getPillBounds();
    juce::Path pillPath;
    pillPath.addRoundedRectangle (pill.toFloat(), 16.0f);

    juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 51), 10, { 0, 6 }).drawForPath (g, pillPath);

    // The pill takes the primary text colour: light on the dark theme, dark on the light one.
    g.setColour (palette::primaryText.get());
    g.fillPath (pillPath);

    g.setColour (palette::popupSurface.get());
    g.setFont (toastFont());

    if (! showsLastingText())
    {
        g.drawText (message, pill, juce::Justification::centred, true);
        return;
    }

    auto textArea = pill;
    const auto crossArea = textArea.removeFromRight (dismissCrossSpace + 8).withTrimmedRight (8).toFloat();
    g.drawText (getMessage(), textArea.withTrimmedLeft (16), juce::Justification::centred, true);

    // The cross that tells the pill goes away when clicked.
    const auto cross = crossArea.withSizeKeepingCentre (8.0f, 8.0f);
    g.drawLine ({ cross.getTopLeft(), cross.getBottomRight() }, 1.5f);
    g.drawLine ({ cross.getBottomLeft(), cross.getTopRight() }, 1.5f);
}

} // namespace harvane
