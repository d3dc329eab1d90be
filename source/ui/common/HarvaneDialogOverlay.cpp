/*
 * Shows a modal card over the content of the window that opened it and gives back the index of the
 * button pressed through onResult. show and showMessage create overlays with new, and each one
 * deletes itself later. A static registry, keyed by top-level window, lets closeAll and
 * getOpenOverlays act on one editor's window only. A button click gives its position in the spec
 * list; Escape or a click outside the card gives -1. dismiss runs onResult once and deletes
 * asynchronously. All sizes are logical pixels, scaled by the overlay's width against a 1280-wide
 * editor.
 */
#include "ui/common/HarvaneDialogOverlay.h"

#include "ui/common/ThemeFonts.h"

#include <cmath>
#include <map>

namespace harvane
{
namespace
{
constexpr ColourPair cardFill        { 0xFF282A34, 0xFFF5EFE6 };
constexpr ColourPair headerFill      { 0xFF522814, 0xFFFDE8D8 };
constexpr ColourPair badgeFill       { 0xFFD37040, 0xFFCC6633 };
constexpr ColourPair primaryHover    { 0xFF70C855, 0xFF3F724E };
constexpr ColourPair alternateFill   { 0xFFB682ED, 0xFF8559B2 };
// getScale divides the overlay's width by this, so an overlay 1920 pixels wide draws everything
// 1.5 times larger.
constexpr float logicalEditorWidth = 1280.0f;

// Example: scaled (24, 1.5) gives 36.
int scaled (float logical, float scale)
{
    return juce::roundToInt (logical * scale);
}

/** Overlays by the top-level component of the window they were shown in; key null holds those
    not shown yet. Closing one editor's window must not reach another instance's dialogs. */
std::map<const juce::Component*, juce::Array<HarvaneDialogOverlay*>>& registry()
{
    // This one static map is shared by every overlay in the process, which is why the entries are
    // split by window.
    static std::map<const juce::Component*, juce::Array<HarvaneDialogOverlay*>> overlays;
    return overlays;
}

void unregister (const juce::Component* window, HarvaneDialogOverlay* overlay)
{
    auto& overlays = registry();
    const auto entry = overlays.find (window);

    if (entry == overlays.end())
        return;

    entry->second.removeFirstMatchingValue (overlay);

    // Empty entries are erased so the map keeps no key for a window with no overlays left.
    if (entry->second.isEmpty())
        overlays.erase (entry);
}
} // namespace

//==============================================================================
HarvaneDialogOverlay* HarvaneDialogOverlay::show (juce::Component* anchor, const juce::String& title,
                                                  std::unique_ptr<juce::Component> content,
                                                  std::vector<DialogButtonSpec> buttons,
                                                  std::function<void (int)> onResult)
{
    // The overlay owns itself: it is deleted after dismiss, by closeAll, or when it stays
    // detached. The returned pointer is only good until then.
    auto* overlay = new HarvaneDialogOverlay (title, {}, std::move (content), std::move (buttons), std::move (onResult));
    overlay->attachToTopLevel (anchor);
    return overlay;
}

void HarvaneDialogOverlay::showMessage (juce::Component* anchor, const juce::String& title, const juce::String& message,
                                        std::vector<DialogButtonSpec> buttons, std::function<void (int)> onResult)
{
    auto* overlay = new HarvaneDialogOverlay (title, message, nullptr, std::move (buttons), std::move (onResult));
    overlay->attachToTopLevel (anchor);
}

void HarvaneDialogOverlay::closeAll (juce::Component* componentOfWindow)
{
    // A null component closes nothing here, whereas getOpenOverlays treats null as every window.
    if (componentOfWindow == nullptr)
        return;

    // Each destructor takes its overlay out of the registry, so delete from a copy.
    for (auto* overlay : getOpenOverlays (componentOfWindow))
        delete overlay;
}

juce::Array<HarvaneDialogOverlay*> HarvaneDialogOverlay::getOpenOverlays (const juce::Component* componentOfWindow)
{
    if (componentOfWindow != nullptr)
    {
        // Any component inside the window finds that window's overlays, because the lookup goes
        // through its top-level component.
        const auto entry = registry().find (componentOfWindow->getTopLevelComponent());
        return entry != registry().end() ? entry->second : juce::Array<HarvaneDialogOverlay*>();
    }

    // For null, overlays from all windows are returned, including those still under the null key.
    juce::Array<HarvaneDialogOverlay*> all;

    for (const auto& entry : registry())
        all.addArray (entry.second);

    return all;
}

//==============================================================================
HarvaneDialogOverlay::HarvaneDialogOverlay (const juce::String& titleText, const juce::String& messageText,
                                            std::unique_ptr<juce::Component> contentComponent,
                                            std::vector<DialogButtonSpec> buttonSpecs,
                                            std::function<void (int)> resultCallback)
    : title (titleText),
      message (messageText),
      content (std::move (contentComponent)),
      specs (std::move (buttonSpecs)),
      onResult (std::move (resultCallback))
{
    // The overlay stays under the null key until attachToTopLevel moves it to its window.
    registry()[nullptr].add (this);

    // The overlay takes clicks on itself, so clicks on the dimmed area never reach the window
    // beneath; mouseDown turns them into a dismissal.
    setInterceptsMouseClicks (true, true);

    if (content != nullptr)
    {
        contentWidth = juce::jmax (20, content->getWidth());
        contentHeight = juce::jmax (20, content->getHeight());
        // At scale 1 the content sits 12 below the header (margin / 2 in resized), so the extra 24
        // leaves 12 above it and 12 below it.
        bodyHeight = contentHeight + 24;
        addAndMakeVisible (*content);

        // A click on the body that hits no field must not put the caret into the first field
        // (JUCE's default): the dialog takes the focus instead, in mouseDown.
        leaveFocusToFieldsOnly (*content);
        // The listener is nested, so mouseDown also hears presses on every descendant of the
        // content.
        content->addMouseListener (this, true);
    }

    for (size_t i = 0; i < specs.size(); ++i)
    {
        auto* button = buttons.add (new DialogButton (specs[i].text, specs[i].primary, specs[i].alternate));
        // Each button captures its own index, so the result is that button's position in specs.
        button->onClick = [this, i] { dismiss ((int) i); };
        addAndMakeVisible (button);
    }

    keyboard.adoptChildren();
}

HarvaneDialogOverlay::~HarvaneDialogOverlay()
{
    // The listener comes off before the content it was added to is destroyed.
    if (content != nullptr)
        content->removeMouseListener (this);

    // The window may still be null if the overlay was never attached; then the overlay is removed
    // from the null entry.
    unregister (window, this);
    buttons.clear();
    content.reset();
}

void HarvaneDialogOverlay::attachToTopLevel (juce::Component* anchor)
{
    if (anchor == nullptr)
    {
        // Nowhere to show it: it goes the way of an overlay that lost its window.
        parentHierarchyChanged();
        return;
    }

    auto* top = anchor->getTopLevelComponent();
    auto* host = top;

    // For a ResizableWindow the overlay covers the content component and takes that component's
    // bounds, not the whole window's.
    if (auto* resizableWindow = dynamic_cast<juce::ResizableWindow*> (top))
        if (auto* windowContent = resizableWindow->getContentComponent())
            host = windowContent;

    // The overlay moves from its old key (null the first time) to the new top-level component.
    unregister (window, this);
    window = top;
    registry()[window].add (this);

    // The window around the editor passes no look down: the dialog takes the look of what
    // opened it, so each editor's dialogs keep that editor's look.
    setLookAndFeel (&anchor->getLookAndFeel());
    // Being added to a parent calls parentHierarchyChanged, which returns early because the parent
    // is now set.
    host->addAndMakeVisible (this);
    toFront (false);
    setBounds (host->getLocalBounds());

    // A window not on screen yet cannot take the focus; the keyboard confinement gives it as
    // soon as the window shows.
    keyboard.claimFocus();
}

//==============================================================================
void HarvaneDialogOverlay::dismiss (int result)
{
    // A second dismiss does nothing, for example Escape pressed after a button click and before
    // the async delete. This keeps onResult to one call.
    if (dismissed)
        return;

    dismissed = true;
    dismissedWith = result;
    keyboard.release();

    if (onResult != nullptr)
        onResult (result);

    // Deletion waits for the message loop because dismiss usually runs inside a button's onClick,
    // which belongs to a child of this overlay. If closeAll deleted the overlay first, the
    // SafePointer is null and the delete does nothing.
    juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<HarvaneDialogOverlay> (this)]
    {
        delete safeThis.getComponent();
    });
}

void HarvaneDialogOverlay::triggerButton (int index)
{
    // A disabled button can't be triggered this way either.
    if (auto* button = buttons[index])
        if (button->isEnabled())
            dismiss (index);
}

void HarvaneDialogOverlay::setButtonEnabled (int index, bool enabled)
{
    if (auto* button = buttons[index])
        button->setEnabled (enabled);
}

//==============================================================================
float HarvaneDialogOverlay::getScale() const noexcept
{
    // Before layout, when the width is 0, the scale is 1. Example: a width of 640 gives 0.5.
    return getWidth() < 1 ? 1.0f : (float) getWidth() / logicalEditorWidth;
}

void HarvaneDialogOverlay::resized()
{
    const auto s = getScale();
    const auto cardWidth = scaled (460.0f, s);
    const auto headerHeight = scaled (74.0f, s);
    const auto buttonRowHeight = buttons.isEmpty() ? 0 : scaled (60.0f, s);
    const auto margin = scaled (24.0f, s);
    // Example at scale 1 with content 200 high: 74 + 224 + 60 = 358.
    const auto cardHeight = headerHeight + scaled ((float) bodyHeight, s) + buttonRowHeight;

    cardBounds = { (getWidth() - cardWidth) / 2, (getHeight() - cardHeight) / 2, cardWidth, cardHeight };

    if (content != nullptr)
    {
        // The content is drawn through a scale transform, so its bounds are in unscaled units and
        // the position is divided by the scale. The jmax keeps that division away from zero on
        // very narrow overlays.
        const auto safeScale = juce::jmax (s, 0.01f);
        content->setTransform (juce::AffineTransform::scale (s));
        // Example at scale 1.5 with the card at x 500: (500 + 36) / 1.5 ≈ 357, and the transform
        // maps that back to 536.
        content->setBounds (juce::roundToInt ((float) (cardBounds.getX() + margin) / safeScale),
                            juce::roundToInt ((float) (cardBounds.getY() + headerHeight + margin / 2) / safeScale),
                            contentWidth, contentHeight);
    }

    const auto buttonHeight = scaled (36.0f, s);
    const auto buttonY = cardBounds.getBottom() - buttonRowHeight + (buttonRowHeight - buttonHeight) / 2;
    const auto captionFont = sansFont (16.0f * s, 0);
    auto right = cardBounds.getRight() - margin;

    // Buttons are placed from the right, so the last spec sits at the right edge; that is the one
    // Return triggers.
    for (int i = buttons.size(); --i >= 0;)
    {
        const auto textWidth = (int) std::ceil (captionFont.getStringWidthFloat (specs[(size_t) i].text));
        // Example at scale 1 with caption text 130 wide: max (100, 48 + 130) = 178.
        const auto width = juce::jmax (scaled (100.0f, s), 2 * margin + textWidth);

        buttons[i]->setBounds (right - width, buttonY, width, buttonHeight);
        buttons[i]->setScale (s);
        // The gap between buttons is 10 logical pixels.
        right -= width + scaled (10.0f, s);
    }
}

void HarvaneDialogOverlay::paint (juce::Graphics& g)
{
    const auto s = getScale();
    const auto card = cardBounds.toFloat();
    const auto cornerSize = 16.0f * s;
    const auto headerHeight = scaled (74.0f, s);
    const auto buttonRowHeight = buttons.isEmpty() ? 0 : scaled (60.0f, s);
    const auto margin = scaled (24.0f, s);

    // This dims everything under the card.
    g.fillAll (juce::Colours::black.withAlpha (0.45f));

    juce::Path cardPath;
    cardPath.addRoundedRectangle (card, cornerSize);
    juce::DropShadow (juce::Colours::black.withAlpha (0.28f), 18, { 0, 6 }).drawForPath (g, cardPath);
    g.setColour (cardFill.get());
    g.fillPath (cardPath);

    juce::Path header;
    // Only the top corners are rounded, and the radii are clamped to half the width and half the
    // height.
    header.addRoundedRectangle (card.getX(), card.getY(), card.getWidth(), (float) headerHeight,
                                juce::jmin (cornerSize, card.getWidth() / 2.0f),
                                juce::jmin (cornerSize, (float) headerHeight / 2.0f),
                                true, true, false, false);
    g.setColour (headerFill.get());
    g.fillPath (header);

    const auto badgeSide = scaled (34.0f, s);
    const juce::Rectangle<float> badge ((float) (cardBounds.getX() + margin),
                                        card.getY() + (float) (headerHeight - badgeSide) / 2.0f,
                                        (float) badgeSide, (float) badgeSide);
    g.setColour (badgeFill.get());
    g.fillRoundedRectangle (badge, 6.0f * s);
    g.setColour (juce::Colours::white);
    g.setFont (sansFont (20.0f * s, 0));
    g.drawText (juce::String::charToString ((juce::juce_wchar) 0x266a), badge, juce::Justification::centred, false);

    const auto titleLeft = juce::roundToInt (badge.getRight()) + scaled (12.0f, s);
    g.setColour (palette::primaryText.get());
    g.setFont (displayFont (26.0f * s));
    // The title runs from 12 past the badge to the right margin and is shortened with an ellipsis
    // when it is too long.
    g.drawText (title, titleLeft, cardBounds.getY(), cardBounds.getRight() - margin - titleLeft, headerHeight,
                juce::Justification::centredLeft, true);

    g.setColour (palette::outline.get());
    g.fillRect (cardBounds.getX(), cardBounds.getY() + headerHeight, cardBounds.getWidth(), 1);

    if (! buttons.isEmpty())
        g.fillRect (cardBounds.getX(), cardBounds.getBottom() - buttonRowHeight, cardBounds.getWidth(), 1);

    // Text is drawn only for message dialogs, at most four lines.
    if (content == nullptr && message.isNotEmpty())
    {
        g.setColour (palette::secondaryText.get());
        g.setFont (sansFont (18.0f * s, 0));
        g.drawFittedText (message,
                          { cardBounds.getX() + margin, cardBounds.getY() + headerHeight + margin / 2,
                            cardBounds.getWidth() - 2 * margin,
                            cardBounds.getHeight() - buttonRowHeight - headerHeight - margin },
                          juce::Justification::centredLeft, 4);
    }
}

//==============================================================================
bool HarvaneDialogOverlay::keyPressed (const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();

    // Keys held with a modifier are left to other handlers.
    if (modifiers.isShiftDown() || modifiers.isCtrlDown() || modifiers.isAltDown())
        return false;

    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        dismiss (-1);
        return true;
    }

    if (key.isKeyCode (juce::KeyPress::returnKey))
    {
        // Return is consumed even with no buttons or with the last one disabled, so it never
        // reaches the window underneath.
        if (! buttons.isEmpty() && buttons.getLast()->isEnabled())
            dismiss (buttons.size() - 1);

        return true;
    }

    return false;
}

void HarvaneDialogOverlay::mouseDown (const juce::MouseEvent& event)
{
    if (event.eventComponent == this)
    {
        // A press on the overlay itself but inside the card does nothing.
        if (! cardBounds.contains (event.getPosition()))
            dismiss (-1);

        return;
    }

    // A press on the body (heard through the listener on the content) that no field takes.
    if (! isWithinFocusableControl (event.eventComponent) && isShowing())
        grabKeyboardFocus();
}

void HarvaneDialogOverlay::leaveFocusToFieldsOnly (juce::Component& component)
{
    // The recursion stops at any component that wants focus, and that component's subtree keeps
    // its defaults.
    if (component.getWantsKeyboardFocus())
        return;

    component.setMouseClickGrabsKeyboardFocus (false);

    for (auto* child : component.getChildren())
        leaveFocusToFieldsOnly (*child);
}

bool HarvaneDialogOverlay::isWithinFocusableControl (const juce::Component* component) const
{
    // The walk goes up the parents and stops at the overlay or at null.
    for (auto* c = component; c != nullptr && c != this; c = c->getParentComponent())
        if (c->getWantsKeyboardFocus())
            return true;

    return false;
}

void HarvaneDialogOverlay::parentHierarchyChanged()
{
    // While the deletion is pending, dismissed stays true, so dismiss can't run onResult for a
    // detached overlay.
    if (getParentComponent() != nullptr || dismissed)
        return;

    // Taken out of its window without a result: it may be put back at once (a host moving the
    // editor); if it is still without a parent once the message loop comes round, it goes.
    dismissed = true;
    juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<HarvaneDialogOverlay> (this)]
    {
        if (safeThis != nullptr)
            safeThis->deleteWhenStillDetached();
    });
}

void HarvaneDialogOverlay::deleteWhenStillDetached()
{
    // If it was put back in time, clearing dismissed makes its buttons and keys work again.
    if (getParentComponent() != nullptr)
        dismissed = false;
    else
        delete this;
}

//==============================================================================
HarvaneDialogOverlay::DialogButton::DialogButton (const juce::String& buttonText, bool isPrimary, bool isAlternate)
    : text (buttonText), primary (isPrimary), alternate (isAlternate && ! isPrimary)
{
}

void HarvaneDialogOverlay::DialogButton::setScale (float newScale)
{
    scale = newScale;
    repaint();
}

void HarvaneDialogOverlay::DialogButton::mouseEnter (const juce::MouseEvent&)
{
    // A disabled button shows no hover when the mouse enters.
    if (! isEnabled())
        return;

    hovered = true;
    repaint();
}

void HarvaneDialogOverlay::DialogButton::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void HarvaneDialogOverlay::DialogButton::mouseUp (const juce::MouseEvent& event)
{
    // The click fires only if the mouse is released inside the button, so dragging off the button
    // cancels it.
    if (isEnabled() && getLocalBounds().contains (event.getPosition()) && onClick != nullptr)
        onClick();
}

void HarvaneDialogOverlay::DialogButton::enablementChanged()
{
    // A plain component is not repainted when it is enabled or disabled; a disabled button
    // shows no hover, and one enabled under the mouse shows it at once.
    hovered = isEnabled() && isMouseOver();
    repaint();
}

void HarvaneDialogOverlay::DialogButton::paint (juce::Graphics& g)
{
    // A disabled button draws everything at 38% opacity.
    const auto alpha = isEnabled() ? 1.0f : 0.38f;
    const auto area = getLocalBounds().toFloat();
    const auto corner = 8.0f * scale;

    juce::Colour fill, ink;

    // A button is painted as primary first, then alternate, then plain; the constructor already
    // clears alternate when primary is set.
    if (primary)
    {
        fill = (hovered ? primaryHover : palette::accentGreen).get();
        ink = palette::inkOnAccent.get();
    }
    else if (alternate)
    {
        fill = hovered ? alternateFill.get().darker (0.12f) : alternateFill.get();
        ink = juce::Colours::white;
    }
    else
    {
        fill = (hovered ? palette::chipFillHover : palette::chipFill).get();
        ink = palette::primaryText.get();
    }

    g.setColour (fill.withMultipliedAlpha (alpha));
    g.fillRoundedRectangle (area, corner);

    // Only plain buttons get an outline, inset half a pixel so the 1-pixel stroke stays inside the
    // fill.
    if (! primary && ! alternate)
    {
        g.setColour (palette::outline.get().withMultipliedAlpha (alpha));
        g.drawRoundedRectangle (area.getX() + 0.5f, area.getY() + 0.5f,
                                juce::jmax (area.getWidth() - 1.0f, 0.0f), juce::jmax (area.getHeight() - 1.0f, 0.0f),
                                corner, 1.0f);
    }

    g.setColour (ink.withMultipliedAlpha (alpha));
    // Primary and alternate captions use mediumWeight, while plain captions use weight 0.
    g.setFont (sansFont (16.0f * scale, primary || alternate ? mediumWeight : 0));
    g.drawText (text, getLocalBounds(), juce::Justification::centred, true);
}

} // namespace harvane
