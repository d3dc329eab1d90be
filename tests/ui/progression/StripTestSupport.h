#pragma once

// What the progression-strip tests share: a model with a small progression, a strip inside a
// host window-sized component, the strip's children built as a rebuild builds them, synthetic
// mouse events, and the popups that the strip opens in call-out boxes.

#include "state/StateTestSupport.h"
#include "ui/StubEditor.h"
#include "ui/UiTestSupport.h"
#include "ui/progression/ArrowConnector.h"
#include "ui/progression/ChordCard.h"
#include "ui/progression/InsertChoicePopup.h"
#include "ui/progression/NoteValueIndicator.h"
#include "ui/progression/NoteValuePopup.h"
#include "ui/progression/ProgressionStrip.h"

namespace harvane::test
{

using Strip = ProgressionComponent::Strip;
using Card = ProgressionComponent::Card;
using CardZone = Card::CardZone;

//==============================================================================
/** A mouse event of a drag: the pointer at position, pressed at downPosition, both in the
    component's own coordinates. */
inline juce::MouseEvent dragEventAt (juce::Component& component, juce::Point<int> position, juce::Point<int> downPosition)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position.toFloat(), juce::ModifierKeys(),
             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
             now, downPosition.toFloat(), now, 1, position != downPosition };
}

/** Moves the pointer into the component and to the position. */
inline void hover (juce::Component& component, juce::Point<int> position)
{
    component.mouseEnter (mouseEventAt (component, position));
    component.mouseMove (mouseEventAt (component, position));
}

/** A press and a release at the same position, as a click arrives. */
inline void click (juce::Component& component, juce::Point<int> position)
{
    component.mouseDown (mouseEventAt (component, position));
    component.mouseUp (mouseEventAt (component, position));
}

/** Presses at from, moves the pointer by offset in steps of at most 3 pixels and releases there.
    Positions are handed over as JUCE hands them: local to where the component is at each event,
    so a component that moves with the pointer sees the press point move too. */
inline void dragBy (juce::Component& component, juce::Point<int> from, juce::Point<int> offset)
{
    const auto startPosition = component.getPosition();
    const auto local = [&] (juce::Point<int> p) { return p - (component.getPosition() - startPosition); };

    component.mouseDown (mouseEventAt (component, from));

    const auto steps = std::max (1, (std::max (std::abs (offset.x), std::abs (offset.y)) + 2) / 3);

    for (int step = 1; step <= steps; ++step)
    {
        const auto pointer = from + juce::Point<int> (offset.x * step / steps, offset.y * step / steps);
        component.mouseDrag (dragEventAt (component, local (pointer), local (from)));
    }

    component.mouseUp (dragEventAt (component, local (from + offset), local (from)));
}

/** The bounds of what was drawn into the image: every pixel with some alpha. */
inline juce::Rectangle<int> inkBounds (const juce::Image& image)
{
    juce::Rectangle<int> ink;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });

    return ink;
}

//==============================================================================
/** Prepares the display for real windows before the model's fixture starts JUCE's GUI. */
struct RealWindowsAllowed
{
    const bool displayReady = prepareDisplayForRealWindows();
};

/** A model holding C, C, G7, Am in C major, and a strip showing it inside a 1280-wide editor,
    where its popups open. The strip's children are laid out on one row the way the panel's
    rebuild places them. */
class StripTest  : public RealWindowsAllowed,
                   public AppStateTest
{
protected:
    StripTest()
    {
        startWith ({ chord ("C"), chord ("C"), chord ("G", "7"), chord ("A", "min") });
        state->keyOverride = key ("C");

        host.addAndMakeVisible (strip);
        strip.setBounds (0, 0, 1280, 300);
        rebuild();
    }

    ~StripTest() override
    {
        closeCallOuts();
        darkMode = false;
    }

    /** Dismisses every call-out box in the host and lets the modal manager delete them (a
        launched box belongs to the manager's callback, so it is never deleted directly). */
    void closeCallOuts()
    {
        for (auto* child : host.getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                box->exitModalState (0);

        runMessagesUntil ([this] { return findCallOut() == nullptr; }, 1000);
    }

    /** Deletes the strip's children and builds them anew from the model, as every change does. */
    void rebuild()
    {
        strip.cards.clear();
        strip.arrows.clear();
        strip.indicators.clear();

        for (int i = 0; i < (int) state->progression.size(); ++i)
        {
            const auto x = i * (Strip::cardWidth + 18);
            strip.addAndMakeVisible (strip.indicators.add (strip.createNoteValueIndicator (i).release()));
            strip.indicators.getLast()->setTopLeftPosition (x, 0);
            strip.addAndMakeVisible (strip.cards.add (strip.createCard (i).release()));
            strip.cards.getLast()->setTopLeftPosition (x, Strip::indicatorHeight);
        }

        for (int i = 0; i < (int) state->progression.size(); ++i)
        {
            strip.addAndMakeVisible (strip.arrows.add (strip.createArrowConnector (i).release()));
            strip.arrows.getLast()->setTopLeftPosition (i * (Strip::cardWidth + 18) + Strip::cardWidth - 47, Strip::indicatorHeight - 8);
        }
    }

    /** The card of chord i after one offscreen paint, so its zones are those last drawn. */
    Card& paintedCard (int i, bool hovered = false)
    {
        auto& card = *strip.cards[i];
        card.hovered = hovered;
        paintToImage (card);
        return card;
    }

    /** Lets the posted launch run and returns the popup of that type that a call-out box in the
        host shows, or null when none opened. */
    template <typename Popup>
    Popup* openedPopup()
    {
        runMessagesUntil ([this] { return findPopup<Popup>() != nullptr; }, 1000);
        return findPopup<Popup>();
    }

    template <typename Popup>
    Popup* findPopup()
    {
        for (auto* child : host.getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                if (auto* popup = findInside<Popup> (*box))
                    return popup;

        return nullptr;
    }

    /** True while a call-out box in the host is still modal (not yet dismissed). */
    bool callOutIsOpen()
    {
        for (auto* child : host.getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                if (box->isCurrentlyModal (false))
                    return true;

        return false;
    }

    StubProcessor processor;
    StubEditor host { processor };
    Strip strip { *state, [this] (const Chord& c) { played.push_back (c); }, [this] (const Chord& c) { edited.push_back (c); } };
    std::vector<Chord> played;
    std::vector<Chord> edited;

private:
    juce::CallOutBox* findCallOut()
    {
        for (auto* child : host.getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                return box;

        return nullptr;
    }

    template <typename Popup>
    static Popup* findInside (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* popup = dynamic_cast<Popup*> (child))
                return popup;

            if (auto* nested = findInside<Popup> (*child))
                return nested;
        }

        return nullptr;
    }
};

} // namespace harvane::test
