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
} // namespace

ToastOverlay::ToastOverlay (AppState& model)
    : state (model)
{
    state.addChangeListener (this);
    setInterceptsMouseClicks (false, false);
}

ToastOverlay::~ToastOverlay()
{
    state.removeChangeListener (this);
    stopTimer();
}

void ToastOverlay::changeListenerCallback (juce::ChangeBroadcaster*)
{
    auto text = state.takeStatusText();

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
    const auto textWidth = (int) std::ceil (toastFont().getStringWidthFloat (message));
    const auto pillWidth = juce::jmax (textWidth + 32, 160);
    return { (getWidth() - pillWidth) / 2, getHeight() - 56, pillWidth, 32 };
}

void ToastOverlay::paint (juce::Graphics& g)
{
    if (message.isEmpty())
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
    g.drawText (message, pill, juce::Justification::centred, true);
}

} // namespace harvane
