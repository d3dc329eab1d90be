// The editor's panel layout: the logical size and scale, the stack between the two splitter
// bars, and the copies of the layout kept in the processor and the settings file.

#include "ui/editor/HarvaneAudioProcessorEditor.h"

#include "state/SettingsFile.h"
#include "ui/common/ThemeFonts.h"

namespace harvane
{

void HarvaneAudioProcessorEditor::resized()
{
    // The scale is kept within 0.5..3 everywhere it is set; the guard keeps a zero from ever
    // reaching the division.
    const float scale = uiScale > 0.0f && std::isfinite (uiScale) ? uiScale : 1.0f;
    const int logicalWidth = juce::roundToInt ((float) getWidth() / scale);
    const int logicalHeight = juce::roundToInt ((float) getHeight() / scale);

    if (lastLogicalHeight > 0 && logicalHeight != lastLogicalHeight)
    {
        // Back at a height the window had since the user last set the layout, the wanted heights
        // are the ones it had there, whatever the share-out's rounding did on the way.
        wantedHeightsSeen[lastLogicalHeight] = { progressionHeight, pickerHeight, pickerHeightSaved };
        const auto seen = wantedHeightsSeen.find (logicalHeight);

        if (seen != wantedHeightsSeen.end())
            std::tie (progressionHeight, pickerHeight, pickerHeightSaved) = seen->second;
        else
            shareOutHeightChange (logicalHeight - lastLogicalHeight);
    }

    lastLogicalHeight = logicalHeight;

    content.setSize (logicalWidth, logicalHeight);
    content.setTransform (juce::AffineTransform::scale (scale));
    toolbar.uiScale = scale;

    layoutPanels();

    if (captureOverlay != nullptr)
        captureOverlay->setBounds (getLocalBounds());

    if (tourOverlay != nullptr)
    {
        tourOverlay->setBounds (getLocalBounds());
        showTourStep (tourStepIndex);
    }

    if (auto* intro = patternIntroOverlay.getComponent())
        if (auto* parent = intro->getParentComponent())
            intro->setBounds (parent->getLocalBounds());
}

void HarvaneAudioProcessorEditor::shareOutHeightChange (int change)
{
    // The minima are applied by the next layout pass. A window shrunk to its minimum and grown
    // back gets its layout back from the heights remembered per window height, not from here.
    if (pickerCollapsed && suggestionsCollapsed)
    {
        progressionHeight += change;
    }
    else if (pickerCollapsed)
    {
        const int half = change / 2;
        progressionHeight += half;
        pickerHeightSaved += half;
        pickerHeight = pickerHeightSaved;
    }
    else if (suggestionsCollapsed)
    {
        const int half = change / 2;
        progressionHeight += half;
        pickerHeight += half;
        pickerHeightSaved = pickerHeight;
    }
    else
    {
        // The suggestions panel takes the rest when the stack is laid out.
        const int third = change / 3;
        progressionHeight += third;
        pickerHeight += third;
    }
}

void HarvaneAudioProcessorEditor::takeShownHeightsAsWanted()
{
    // A splitter works on what the user sees, not on a wanted height below a minimum that the
    // placement does not show.
    if (! suggestionsCollapsed)
        progressionHeight = placedProgressionHeight;

    if (! suggestionsCollapsed && ! pickerCollapsed)
        pickerHeight = placedPickerHeight;

    wantedHeightsSeen.clear();
}

void HarvaneAudioProcessorEditor::layoutPanels()
{
    const int width = content.getWidth();
    const int height = content.getHeight();
    constexpr int bothSplitters = 2 * splitterHeight;

    // A panel never wants less than it can be shown at: a share-out of a large shrink or a drag
    // past a minimum would otherwise keep, and store with the project and the settings, heights
    // below it (even negative ones) that a later growth would have to make up first.
    progressionHeight = juce::jmax (progressionHeight, minimumProgressionHeight);
    pickerHeight = juce::jmax (pickerHeight, minimumPickerHeight);
    pickerHeightSaved = juce::jmax (pickerHeightSaved, minimumPickerHeight);

    const int top = juce::jmin (height, toolbarHeight);
    toolbar.setBounds (0, 0, width, top);
    int rest = height - top;

    const int sidebarWidth = juce::jmin (width, sidebar.getPreferredWidth());
    sidebar.setBounds (0, top, sidebarWidth, rest);

    if (pickerCollapsed)
        rest -= juce::jmin (rest, collapsedPickerStrip);

    int wantedProgression = 0, wantedPicker = 0;

    if (suggestionsCollapsed)
    {
        wantedPicker = pickerCollapsed ? 0 : juce::jmax (pickerHeight, minimumPickerHeight);
        wantedProgression = juce::jmax (rest - bothSplitters - wantedPicker, minimumProgressionHeight);
    }
    else if (pickerCollapsed)
    {
        wantedProgression = juce::jmax (juce::jmin (progressionHeight, rest - minimumSuggestionsHeight - bothSplitters),
                                        minimumProgressionHeight);
    }
    else
    {
        wantedProgression = juce::jmax (progressionHeight, minimumProgressionHeight);
        wantedPicker = juce::jmax (pickerHeight, minimumPickerHeight);

        // When the suggestions would fall below their minimum, the other two give up height in
        // proportion to what they have above their own minima.
        const int suggestionsHeight = rest - bothSplitters - wantedPicker - wantedProgression;
        const int excess = (wantedProgression - minimumProgressionHeight) + (wantedPicker - minimumPickerHeight);

        if (suggestionsHeight < minimumSuggestionsHeight && excess > 0)
        {
            const int deficit = minimumSuggestionsHeight - suggestionsHeight;
            const auto fromProgression = (int) (((juce::int64) (wantedProgression - minimumProgressionHeight) * deficit
                                                  + excess / 2) / excess);
            const int progressionBefore = wantedProgression, pickerBefore = wantedPicker;
            wantedProgression = juce::jmax (progressionBefore - fromProgression, minimumProgressionHeight);
            wantedPicker = juce::jmax (pickerBefore - (deficit - fromProgression), minimumPickerHeight);
        }
    }

    const int stackX = sidebarWidth, stackWidth = width - sidebarWidth;

    const int progressionPanelHeight = juce::jmin (rest, wantedProgression);
    progression.setBounds (stackX, top, stackWidth, progressionPanelHeight);
    rest -= progressionPanelHeight;

    const int firstBar = juce::jmin (rest, splitterHeight);
    progressionSplitter.setBounds (stackX, top + progressionPanelHeight, stackWidth, firstBar);
    rest -= firstBar;

    const int stackY = top + progressionPanelHeight + firstBar;
    const int pickerPanelHeight = juce::jmin (rest, wantedPicker);
    chordPicker.setBounds (stackX, stackY + rest - pickerPanelHeight, stackWidth, pickerPanelHeight);

    const int aboveThePicker = rest - pickerPanelHeight;
    const int secondBar = juce::jmin (aboveThePicker, splitterHeight);
    pickerSplitter.setBounds (stackX, stackY + aboveThePicker - secondBar, stackWidth, secondBar);
    suggestions.setBounds (stackX, stackY, stackWidth, suggestionsCollapsed ? 0 : aboveThePicker - secondBar);

    placedProgressionHeight = wantedProgression;
    placedPickerHeight = wantedPicker;

    toast.setBounds (0, 0, width, height);

    if (layoutReady)
        storeLayoutInProcessor();
}

//==============================================================================
bool HarvaneAudioProcessorEditor::windowFitsAtScale (float scale)
{
    const auto area = usableDisplayArea != nullptr ? usableDisplayArea() : juce::Rectangle<int>();

    if (area.isEmpty())
        return true;

    // The window adds its border (and any title bar) to the editor.
    const auto* window = getTopLevelComponent();
    const int extraWidth = window->getWidth() - getWidth(), extraHeight = window->getHeight() - getHeight();

    return juce::roundToInt ((float) defaultWidth * scale) + extraWidth <= area.getWidth()
        && juce::roundToInt ((float) defaultHeight * scale) + extraHeight <= area.getHeight();
}

void HarvaneAudioProcessorEditor::fitWindowOnScreen()
{
    if (audioProcessor.wrapperType != juce::AudioProcessor::wrapperType_Standalone)
        return;

    const auto area = usableDisplayArea != nullptr ? usableDisplayArea() : juce::Rectangle<int>();

    if (area.isEmpty())
        return;

    auto* window = getTopLevelComponent();

    if (! windowFitsAtScale (uiScale))
    {
        // The menu's steps of ten per cent, from the one below the current scale downwards.
        int percent = (int) std::floor (uiScale * 10.0f) * 10;

        while (percent > smallestMenuScale && ! windowFitsAtScale ((float) percent / 100.0f))
            percent -= 10;

        // The window keeps its border around the smaller editor; it may not follow the editor by
        // itself while it is still being put together.
        const int extraWidth = window->getWidth() - getWidth(), extraHeight = window->getHeight() - getHeight();
        applyInterfaceScale ((float) juce::jmax (percent, smallestMenuScale) / 100.0f);

        if (window != this)
            window->setSize (getWidth() + extraWidth, getHeight() + extraHeight);
    }

    if (window != this)
        window->setTopLeftPosition (window->getBounds().constrainedWithin (area).getPosition());
}

void HarvaneAudioProcessorEditor::storeLayoutInProcessor()
{
    auto& p = audioProcessor;
    p.editorScale = uiScale;
    p.progressionHeight = progressionHeight;
    p.pickerHeight = pickerHeight;
    p.pickerHeightSaved = pickerHeightSaved;
    p.suggestionsCollapsed = suggestionsCollapsed;
    p.pickerCollapsed = pickerCollapsed;
    p.sidebarCollapsed = sidebar.collapsed;
    p.sidebarWidth = sidebar.width;
    p.logicalHeight = lastLogicalHeight;
}

void HarvaneAudioProcessorEditor::writeLayoutSettings()
{
    const auto prefix = layoutSettingsPrefix (audioProcessor.wrapperType);

    setSettingValue (prefix + settings::progressionHeight.name, progressionHeight);
    setSettingValue (prefix + settings::pickerHeight.name, pickerHeight);
    setSettingValue (prefix + settings::pickerHeightSaved.name, pickerHeightSaved);
    setSettingValue (prefix + settings::suggestionsCollapsed.name, suggestionsCollapsed);
    setSettingValue (prefix + settings::pickerCollapsed.name, pickerCollapsed);
    setSettingValue (prefix + settings::sidebarCollapsed.name, sidebar.collapsed);
    setSettingValue (prefix + settings::sidebarWidth.name, sidebar.width);
    setSettingValue (prefix + settings::logicalHeight.name, lastLogicalHeight);
}

//==============================================================================
namespace
{
    constexpr int handleHalfWidth = 15;        // the handle: |x - width / 2| < 15
    constexpr int releaseHalfWidth = 14;       // a release counts as on the handle up to 14 away
    constexpr ColourPair arrowColour { 0xFFB0B2BC, 0xFF564B42 };
}

HarvaneAudioProcessorEditor::SplitterBar::SplitterBar()
{
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
}

bool HarvaneAudioProcessorEditor::SplitterBar::isOnHandle (int x, int halfWidth) const noexcept
{
    return std::abs (x - getWidth() / 2) < halfWidth;
}

void HarvaneAudioProcessorEditor::SplitterBar::mouseMove (const juce::MouseEvent& event)
{
    const bool onHandle = isOnHandle (event.x, handleHalfWidth);

    if (onHandle == handleHovered)
        return;

    handleHovered = onHandle;
    setMouseCursor (onHandle ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::UpDownResizeCursor);
    repaint();
}

void HarvaneAudioProcessorEditor::SplitterBar::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void HarvaneAudioProcessorEditor::SplitterBar::mouseExit (const juce::MouseEvent&)
{
    hovered = handleHovered = pressedOnHandle = false;
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    repaint();
}

void HarvaneAudioProcessorEditor::SplitterBar::mouseDown (const juce::MouseEvent& event)
{
    pressedOnHandle = isOnHandle (event.x, handleHalfWidth);

    if (! pressedOnHandle && getParentComponent() != nullptr)
        lastDragY = event.getEventRelativeTo (getParentComponent()).y;
}

void HarvaneAudioProcessorEditor::SplitterBar::mouseDrag (const juce::MouseEvent& event)
{
    if (pressedOnHandle || getParentComponent() == nullptr)
        return;

    // Measured in the parent, which is the unscaled content: distances are logical pixels.
    const int y = event.getEventRelativeTo (getParentComponent()).y;

    if (y != lastDragY && onDrag != nullptr)
    {
        const int distance = y - lastDragY;
        lastDragY = y;
        onDrag (distance);
    }
}

void HarvaneAudioProcessorEditor::SplitterBar::mouseUp (const juce::MouseEvent& event)
{
    const bool toggle = pressedOnHandle && std::abs (event.x - getWidth() / 2) <= releaseHalfWidth;
    pressedOnHandle = false;

    if (toggle && onToggle != nullptr)
        onToggle();
}

void HarvaneAudioProcessorEditor::SplitterBar::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const int cx = w / 2;
    const float fx = (float) cx, cy = (float) h / 2.0f;
    const auto accent = palette::accentGreen.get();

    if (handleHovered)
    {
        g.setColour (accent.withAlpha ((juce::uint8) 71));
        g.fillRect (cx - 14, 0, 28, h);
        g.setColour (accent.withAlpha ((juce::uint8) 31));
        g.fillRect (0, 0, cx - 14, h);
        g.fillRect (cx + 14, 0, w - cx - 14, h);
    }
    else if (hovered)
    {
        g.setColour (accent.withAlpha (0.18f));
        g.fillRect (getLocalBounds());
    }

    const auto arrowAlpha = (juce::uint8) (handleHovered ? 255 : hovered ? 204 : 140);
    g.setColour (arrowColour.get().withAlpha (arrowAlpha));

    juce::Path arrow;

    if (collapsed)
        arrow.addTriangle (fx - 9.0f, cy - 2.0f, fx - 12.5f, cy + 2.0f, fx - 5.5f, cy + 2.0f);
    else
        arrow.addTriangle (fx - 12.5f, cy - 2.0f, fx - 5.5f, cy - 2.0f, fx - 9.0f, cy + 2.0f);

    g.fillPath (arrow);

    g.setColour (arrowColour.get().withAlpha ((juce::uint8) (hovered ? 255 : 140)));

    for (const float dx : { 3.0f, 9.0f, 15.0f })
        g.fillEllipse (fx + dx - 1.0f, cy - 1.0f, 2.0f, 2.0f);
}

} // namespace harvane
