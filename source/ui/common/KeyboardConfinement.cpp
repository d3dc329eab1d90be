#include "ui/common/KeyboardConfinement.h"

#include <algorithm>
#include <functional>

namespace harvane
{
namespace
{
/** Every confinement that exists, in the order they were built: the last showing one of a
    window holds that window's keyboard. */
std::vector<KeyboardConfinement*>& confinements()
{
    static std::vector<KeyboardConfinement*> all;
    return all;
}

bool isPlainEscapeOrReturn (const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();

    return (key.isKeyCode (juce::KeyPress::escapeKey) || key.isKeyCode (juce::KeyPress::returnKey))
        && ! (modifiers.isShiftDown() || modifiers.isCtrlDown() || modifiers.isAltDown() || modifiers.isCommandDown());
}

/** A menu or call-out box (the folder menu, the key popup) keeps the focus for as long as it is
    open; the owner takes it back once it has closed. */
bool aMenuIsOpen()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0;
}

bool isInside (const juce::Component& owner, const juce::Component* component)
{
    return component == &owner || owner.isParentOf (component);
}
} // namespace

KeyboardConfinement::KeyboardConfinement (juce::Component& ownerToConfine)
    : juce::ComponentMovementWatcher (&ownerToConfine),
      owner (ownerToConfine)
{
    owner.setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    owner.setWantsKeyboardFocus (true);
    owner.addKeyListener (this);
    confinements().push_back (this);
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

KeyboardConfinement::~KeyboardConfinement()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);

    auto& all = confinements();
    all.erase (std::remove (all.begin(), all.end(), this), all.end());

    for (auto& control : listenedControls)
        if (control != nullptr)
            control->removeKeyListener (this);

    owner.removeKeyListener (this);
    handOverToNextHolder();
}

void KeyboardConfinement::adoptChildren()
{
    std::function<void (juce::Component&)> adopt = [this, &adopt] (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* field = dynamic_cast<juce::TextEditor*> (child))
            {
                // The field keeps what it needs (characters, Backspace, arrows) and runs its own
                // Return and Escape actions, then lets the key travel on to the owner.
                field->setEscapeAndReturnKeysConsumed (false);
                continue;
            }

            if (child->getWantsKeyboardFocus())
            {
                child->addKeyListener (this);
                listenedControls.emplace_back (child);
            }

            adopt (*child);
        }
    };

    adopt (owner);
}

void KeyboardConfinement::release()
{
    if (released)
        return;

    released = true;
    handOverToNextHolder();
}

bool KeyboardConfinement::holdsKeyboard() const
{
    if (released || ! owner.isShowing())
        return false;

    const auto& all = confinements();
    const auto self = std::find (all.begin(), all.end(), this);
    const auto* window = owner.getTopLevelComponent();

    return std::none_of (self == all.end() ? all.end() : self + 1, all.end(), [window] (const KeyboardConfinement* later)
    {
        return ! later->released && later->owner.isShowing() && later->owner.getTopLevelComponent() == window;
    });
}

void KeyboardConfinement::claimFocus()
{
    if (holdsKeyboard() && ! isInside (owner, juce::Component::getCurrentlyFocusedComponent()) && ! aMenuIsOpen())
        owner.grabKeyboardFocus();
}

void KeyboardConfinement::handOverToNextHolder()
{
    // Posted: the owner may be in the middle of its deletion, and the one below should find the
    // focus where that deletion leaves it.
    juce::MessageManager::callAsync ([window = juce::Component::SafePointer<juce::Component> (owner.getTopLevelComponent())]
    {
        if (window == nullptr)
            return;

        const auto all = confinements();

        for (auto holder = all.rbegin(); holder != all.rend(); ++holder)
        {
            if ((*holder)->owner.getTopLevelComponent() == window.getComponent() && (*holder)->holdsKeyboard())
            {
                (*holder)->claimFocus();
                return;
            }
        }
    });
}

void KeyboardConfinement::globalFocusChanged (juce::Component* focused)
{
    if (! holdsKeyboard() || isInside (owner, focused))
        return;

    if (aMenuIsOpen())
        return;

    if (focused != nullptr)
    {
        // Another window's focus is not ours to take.
        if (focused->getTopLevelComponent() != owner.getTopLevelComponent())
            return;
    }
    else
    {
        // Nothing focused: only while our window still has the system's focus (a field gave it
        // away); when the user went to another window, it stays there.
        auto* peer = owner.getPeer();

        if (peer == nullptr || ! peer->isFocused())
            return;
    }

    owner.grabKeyboardFocus();
}

void KeyboardConfinement::componentPeerChanged()
{
    claimFocus();
}

void KeyboardConfinement::componentVisibilityChanged()
{
    claimFocus();
}

bool KeyboardConfinement::keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent)
{
    if (originatingComponent == &owner)
    {
        // Whatever is focused inside has had the key; a Tab left over would otherwise travel
        // to the components behind the owner.
        if (key.isKeyCode (juce::KeyPress::tabKey))
        {
            moveFocus (! key.getModifiers().isShiftDown());
            return true;
        }

        return false;
    }

    // A control inside (a button, a toggle): Escape and Return answer for the whole owner.
    if (isPlainEscapeOrReturn (key))
        return owner.keyPressed (key);

    return false;
}

void KeyboardConfinement::moveFocus (bool forwards)
{
    juce::KeyboardFocusTraverser traverser;
    const auto stops = traverser.getAllComponents (&owner);

    if (stops.empty())
    {
        if (owner.isShowing())
            owner.grabKeyboardFocus();

        return;
    }

    const auto* focused = juce::Component::getCurrentlyFocusedComponent();
    const auto current = std::find_if (stops.begin(), stops.end(), [focused] (const juce::Component* stop)
    {
        return stop == focused || stop->isParentOf (focused);
    });

    const auto count = stops.size();
    size_t next = forwards ? 0 : count - 1;

    if (current != stops.end())
    {
        const auto index = (size_t) std::distance (stops.begin(), current);
        next = forwards ? (index + 1) % count : (index + count - 1) % count;
    }

    stops[next]->grabKeyboardFocus();
}

//==============================================================================
void handFocusToEnclosingConfinement (juce::Component& field)
{
    for (auto* parent = field.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
    {
        auto confined = false;

        for (const auto* confinement : confinements())
            confined = confined || &confinement->owner == parent;

        if (confined)
        {
            if (parent->isShowing())
            {
                parent->grabKeyboardFocus();
                return;
            }

            break;
        }
    }

    field.giveAwayKeyboardFocus();
}

} // namespace harvane
