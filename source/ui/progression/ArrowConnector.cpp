/*
 * Draws and drives the join between two chord cards. The zone getters work out each active
 * rectangle from the connector's size and its keyChange, menuOpen, tied and canTie state, and
 * return an empty rectangle when a part does not exist now. hitTest, the mouse handlers and the
 * painters all read those same getters, so moving a zone moves its drawing and its click target
 * together. Opening the menu registers the outside-click watcher with the desktop, and each
 * closing path removes it again. Every tie arc is drawn from one parsed drawable whose colour is
 * swapped in place.
 */
#include "ui/progression/ArrowConnector.h"

#include "ui/common/SharedUntilShutdown.h"
#include "ui/common/ThemeFonts.h"
#include "ui/progression/LaidOutTextCache.h"
#include "ui/progression/ProgressionGlyphs.h"

namespace harvane
{

namespace
{
    // Fills both the key-change pill and the "+" button.
    constexpr ColourPair keyChangeBlue { 0xFF88A7FD, 0xFF5194D5 };

    /** The tie arc, parsed once and shared by every connector. Its colour is replaced in place,
        and only when a connector wants another colour than the last one applied. */
    class TieGlyph
    {
    public:
        // If parsing fails, drawable stays null and draw returns at once, so no arc is shown and
        // nothing else is affected.
        TieGlyph()
        {
            static constexpr const char* svg =
                R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200">)"
                R"(<path d="M 20,120 Q 100,50 180,120 Q 100,75 20,120 Z" fill="#000000"/></svg>)";

            if (auto xml = juce::parseXML (svg))
                drawable = juce::Drawable::createFromSVG (*xml);
        }

        /** The one arc of the process, released when the interface shuts down. */
        static TieGlyph& get()
        {
            return sharedUntilShutdown<TieGlyph>();
        }

        void draw (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
        {
            if (drawable == nullptr)
                return;

            // replaceColour swaps one exact colour for another, so lastColour must always hold the
            // colour the drawable has now. It starts as the SVG's black fill for that reason.
            // Skipping the call when the colour is unchanged avoids walking the drawable on every
            // paint.
            if (colour != lastColour)
            {
                drawable->replaceColour (lastColour, colour);
                lastColour = colour;
            }

            // Centred placement keeps the square viewBox's aspect ratio, so the arc is scaled to
            // fit inside the 30×12 area that paintTieArc passes.
            drawable->drawWithin (g, area, juce::RectanglePlacement::centred, 1.0f);
        }

    private:
        std::unique_ptr<juce::Drawable> drawable;
        juce::Colour lastColour { 0xFF000000 };
    };
} // namespace

//==============================================================================
void ProgressionComponent::Strip::ArrowConnector::OutsideClickWatcher::mouseDown (const juce::MouseEvent& e)
{
    // Walks from the pressed component up through its parents, so a press on the connector or on
    // any child of it returns early. With no owner set, every press counts as outside.
    if (owner != nullptr)
        for (auto* component = e.eventComponent; component != nullptr; component = component->getParentComponent())
            if (component == owner)
                return;

    if (onOutsideClick != nullptr)
        onOutsideClick();
}

//==============================================================================
ProgressionComponent::Strip::ArrowConnector::ArrowConnector()
{
    // The watcher only reports the press; closing and deregistering are done by the connector.
    outsideClickWatcher.onOutsideClick = [this] { closeMenuAfterOutsideClick(); };
}

ProgressionComponent::Strip::ArrowConnector::~ArrowConnector()
{
    // no pointer to this connector may stay registered with the desktop
    if (menuOpen)
        juce::Desktop::getInstance().removeGlobalMouseListener (&outsideClickWatcher);
}

//==============================================================================
juce::Rectangle<int> ProgressionComponent::Strip::ArrowConnector::getTieZone() const
{
    // The tie zone exists while tied, so a click can untie, and while canTie, so a click can tie.
    // For example, a connector 100 pixels wide gives a 40×16 zone at x 30, y 0, centred on the top
    // edge.
    return tied || canTie ? juce::Rectangle<int> ((getWidth() - 40) / 2, 0, 40, 16) : juce::Rectangle<int>();
}

juce::Rectangle<int> ProgressionComponent::Strip::ArrowConnector::getKeyChangePillZone() const
{
    // The pill spans y 32 to 60, under the "MODULATE" label that paintKeyChange draws at y 16 to
    // 28.
    return keyChange.has_value() ? juce::Rectangle<int> ((getWidth() - 72) / 2, 32, 72, 28) : juce::Rectangle<int>();
}

juce::Rectangle<int> ProgressionComponent::Strip::ArrowConnector::getRemoveKeyChangeZone() const
{
    // The remove control sits at y 64 to 80, just below the pill, and exists whenever there is a
    // key change, even when it is not drawn.
    return keyChange.has_value() ? juce::Rectangle<int> ((getWidth() - 16) / 2, 64, 16, 16) : juce::Rectangle<int>();
}

juce::Rectangle<int> ProgressionComponent::Strip::ArrowConnector::getPlusButtonZone() const
{
    // e is the top of a 38-pixel band centred vertically, and the 30-pixel button starts 8 pixels
    // into it. For a height of 120, e is 41, so the button spans y 49 to 79.
    const auto e = (getHeight() - 38) / 2;
    return keyChange.has_value() ? juce::Rectangle<int>() : juce::Rectangle<int> ((getWidth() - 30) / 2, e + 8, 30, 30);
}

juce::Rectangle<int> ProgressionComponent::Strip::ArrowConnector::getKeyChangeItemZone() const
{
    const auto e = (getHeight() - 38) / 2;
    // The menu items exist only while the menu is open and there is no key change. With e = 41,
    // "Key Change" spans y 21 to 43 and "Insert Chord" spans y 85 to 107, leaving the "+" button
    // between them free.
    return keyChange.has_value() || ! menuOpen ? juce::Rectangle<int>() : juce::Rectangle<int> ((getWidth() - 100) / 2, e - 20, 100, 22);
}

juce::Rectangle<int> ProgressionComponent::Strip::ArrowConnector::getInsertChordItemZone() const
{
    const auto e = (getHeight() - 38) / 2;
    return keyChange.has_value() || ! menuOpen ? juce::Rectangle<int>() : juce::Rectangle<int> ((getWidth() - 100) / 2, e + 44, 100, 22);
}

bool ProgressionComponent::Strip::ArrowConnector::hitTest (int x, int y)
{
    // presses beside the active parts go through to the cards underneath
    for (const auto& zone : { getTieZone(), getKeyChangePillZone(), getRemoveKeyChangeZone(),
                              getPlusButtonZone(), getKeyChangeItemZone(), getInsertChordItemZone() })
        if (zone.contains (x, y))
            return true;

    return false;
}

bool ProgressionComponent::Strip::ArrowConnector::isOverTie (juce::Point<int> position) const
{
    return getTieZone().contains (position);
}

//==============================================================================
void ProgressionComponent::Strip::ArrowConnector::mouseEnter (const juce::MouseEvent& e)
{
    // The pointer can enter straight over the tie zone, so overTie is set here and not left to the
    // first move.
    hovered = true;
    overTie = isOverTie (e.getPosition());
    repaint();
}

void ProgressionComponent::Strip::ArrowConnector::mouseMove (const juce::MouseEvent& e)
{
    const auto position = e.getPosition();

    // The hovered menu item is tracked only while the menu is open. A repaint happens only when
    // the item changes, so ordinary moves cost nothing.
    if (menuOpen)
    {
        const auto item = getKeyChangeItemZone().contains (position) ? 1
                        : getInsertChordItemZone().contains (position) ? 2 : 0;

        if (item != menuHoverItem)
        {
            menuHoverItem = item;
            repaint();
        }
    }

    // overTie decides whether the "+" gives way to the tie preview, so it is tracked whether the
    // menu is open or not.
    const auto nowOverTie = isOverTie (position);

    if (nowOverTie != overTie)
    {
        overTie = nowOverTie;
        repaint();
    }
}

void ProgressionComponent::Strip::ArrowConnector::mouseExit (const juce::MouseEvent&)
{
    // Clears every hover flag, so nothing stays highlighted after the pointer leaves.
    hovered = false;
    menuHoverItem = 0;
    overTie = false;
    repaint();
}

void ProgressionComponent::Strip::ArrowConnector::mouseUp (const juce::MouseEvent& e)
{
    const auto position = e.getPosition();

    // The tie takes precedence over every other zone. The callback gets the opposite of the
    // current state, but tied itself is not changed here; it changes only when the callback's
    // owner sets it.
    if (isOverTie (position))
    {
        if (onTieChanged != nullptr)
            onTieChanged (! tied);

        return;
    }

    // With a key change there is no "+" and no menu, so only the remove control reacts. Presses on
    // the pill are swallowed.
    if (keyChange.has_value())
    {
        if (getRemoveKeyChangeZone().contains (position) && onRemoveKeyChange != nullptr)
            onRemoveKeyChange();

        return;
    }

    // While the menu is closed, only the "+" button does anything: it opens the menu.
    if (! menuOpen)
    {
        if (getPlusButtonZone().contains (position))
            setMenuOpen (true);

        return;
    }

    // Each item closes the menu before running its callback, so the desktop watcher is already
    // removed when the callback acts. A second press on "+" just closes the menu.
    if (getKeyChangeItemZone().contains (position))
    {
        setMenuOpen (false);

        if (onKeyChange != nullptr)
            onKeyChange (this);
    }
    else if (getInsertChordItemZone().contains (position))
    {
        setMenuOpen (false);

        if (onInsertChord != nullptr)
            onInsertChord (this);
    }
    else if (getPlusButtonZone().contains (position))
    {
        setMenuOpen (false);
    }
}

//==============================================================================
void ProgressionComponent::Strip::ArrowConnector::setMenuOpen (bool shouldBeOpen)
{
    // Registration happens only when the state actually changes, so the watcher is never added
    // twice or removed without having been added. The repaint runs in either case.
    if (shouldBeOpen != menuOpen)
    {
        menuOpen = shouldBeOpen;

        if (menuOpen)
        {
            outsideClickWatcher.owner = this;
            juce::Desktop::getInstance().addGlobalMouseListener (&outsideClickWatcher);
        }
        else
        {
            juce::Desktop::getInstance().removeGlobalMouseListener (&outsideClickWatcher);
        }
    }

    repaint();
}

void ProgressionComponent::Strip::ArrowConnector::closeMenuAfterOutsideClick()
{
    // Reached from the watcher's mouseDown. The menuOpen check keeps it to one removal per
    // registration, even if it is called again.
    if (menuOpen)
    {
        menuOpen = false;
        juce::Desktop::getInstance().removeGlobalMouseListener (&outsideClickWatcher);
    }

    repaint();
}

//==============================================================================
void ProgressionComponent::Strip::ArrowConnector::paint (juce::Graphics& g)
{
    // A key change replaces the "+" and the arrow completely. The tie arc is painted last, on top
    // of either.
    if (keyChange.has_value())
        paintKeyChange (g);
    else
        paintPlusOrArrow (g);

    paintTieArc (g);
}

void ProgressionComponent::Strip::ArrowConnector::paintKeyChange (juce::Graphics& g)
{
    const auto w = getWidth();

    g.setColour (palette::mutedText.get());
    g.setFont (monoFont (9.0f, mediumWeight));
    g.drawText ("MODULATE", juce::Rectangle<int> (0, 16, w, 12), juce::Justification::centred, false);

    const auto pill = getKeyChangePillZone();
    g.setColour (keyChangeBlue.get());
    g.fillRoundedRectangle (pill.toFloat(), 14.0f);

    g.setColour (juce::Colours::white);
    g.setFont (sansFont (12.0f, mediumWeight));
    // Only a mode of exactly "major" shows " maj"; any other mode string is labelled " min".
    g.drawText (keyChange->root + (keyChange->mode == "major" ? " maj" : " min"), pill, juce::Justification::centred, false);

    // The remove control is drawn only while hovered, but its zone takes clicks whenever there is
    // a key change.
    if (hovered)
    {
        const auto removeZone = getRemoveKeyChangeZone();
        g.setColour (palette::chipFillHover.get());
        g.fillEllipse (removeZone.toFloat());
        g.setColour (palette::secondaryText.get());
        g.setFont (sansFont (9.0f, 0));
        g.drawText (progressionGlyphs::multiplicationSign, removeZone, juce::Justification::centred, false);
    }
}

void ProgressionComponent::Strip::ArrowConnector::paintPlusOrArrow (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();

    // The "+" shows while hovered away from the tie, and always while the menu is open. Otherwise
    // only the muted arrow is drawn.
    if ((hovered && ! overTie) || menuOpen)
    {
        const auto plus = getPlusButtonZone();
        g.setColour (keyChangeBlue.get());
        g.fillEllipse (plus.toFloat());
        g.setColour (juce::Colours::white);
        g.setFont (sansFont (18.0f, mediumWeight));
        g.drawText ("+", plus, juce::Justification::centred, false);

        if (menuOpen)
        {
            drawArrowMenuItem (g, getKeyChangeItemZone(), "Key Change", menuHoverItem == 1);
            drawArrowMenuItem (g, getInsertChordItemZone(), "Insert Chord", menuHoverItem == 2);
        }

        return;
    }

    g.setColour (palette::mutedText.get());
    g.setFont (sansFont (10.5f, 0));
    // The arrow's 16×12 box is centred horizontally and sits a little below centre: for a height
    // of 120 its top is at y 58.
    LaidOutTextCache::shared().drawText (g, progressionGlyphs::rightArrow, { w / 2 - 8, (h - 8) / 2 + 2, 16, 12 },
                                         juce::Justification::centred, false);
}

void ProgressionComponent::Strip::ArrowConnector::paintTieArc (juce::Graphics& g)
{
    juce::Colour colour;

    // A tied arc is primary text, dimmed to secondary text under the pointer to hint that a click
    // unties it. An untied arc appears only as a muted preview while hovered, and only if a tie is
    // possible.
    if (tied)
        colour = overTie ? palette::secondaryText.get() : palette::primaryText.get();
    else if (canTie && overTie)
        colour = palette::mutedText.get();   // a preview of the tie a click would make
    else
        return;

    // The arc box starts 6 pixels inside the tie zone's left edge and 1 pixel down, so it stays
    // within the 40×16 zone. At a width of 100 it spans x 36 to 66.
    TieGlyph::get().draw (g, juce::Rectangle<float> ((float) ((getWidth() - 40) / 2 + 6), 1.0f, 30.0f, 12.0f), colour);
}

//==============================================================================
void drawArrowMenuItem (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& label, bool highlighted)
{
    // A highlighted item is green with accent ink. Otherwise the fill uses the primary text colour
    // and the label a fixed pair of inks chosen to contrast with it.
    g.setColour (highlighted ? palette::accentGreen.get() : palette::primaryText.get());
    g.fillRoundedRectangle (area.toFloat(), 4.0f);
    g.setColour (highlighted ? palette::inkOnAccent.get() : ColourPair { 0xFF06070B, 0xFFFFFFFF }.get());
    g.setFont (sansFont (11.0f, 0));
    g.drawText (label, area, juce::Justification::centred, false);
}

} // namespace harvane
