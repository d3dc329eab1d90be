#pragma once

#include "state/StateTestSupport.h"
#include "suggest/ChordSuggestion.h"
#include "ui/StubEditor.h"
#include "ui/UiTestSupport.h"
#include "ui/picker/ChordPickerComponent.h"
#include "ui/picker/LowerStructurePopup.h"

#include <algorithm>

namespace harvane::test
{

/** A chord picker on a real session model inside an editor of its own, with a spy in place of
    the play callback. Its library lives in a temporary folder of its own. */
class ChordPickerTest  : public UiTest
{
protected:
    ChordPickerTest()
    {
        libraryFolder.createDirectory();
        state = std::make_unique<AppState> (libraryFolder.getChildFile ("saved_progressions.xml"));
        picker = std::make_unique<ChordPickerComponent> (*state, [this] (const Chord& chord) { played.push_back (chord); });

        window.addAndMakeVisible (*picker);
        picker->setBounds (0, 560, 1280, 300);
        deliver();
    }

    ~ChordPickerTest() override
    {
        // the picker goes first: a glow still running must not tick into a test already gone
        picker.reset();
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        runMessagesFor (20);
        state.reset();
        libraryFolder.deleteRecursively();
    }

    /** Lets the session's pending change message reach the picker. */
    void deliver()
    {
        state->dispatchPendingMessages();
    }

    /** Presses and releases the mouse over the middle of a control. */
    static void click (juce::Component& control)
    {
        const auto event = mouseEventAt (control, control.getLocalBounds().getCentre());
        control.mouseDown (event);
        control.mouseUp (event);
    }

    template <typename Button>
    static Button& find (const juce::OwnedArray<Button>& buttons, std::function<bool (const Button&)> matches)
    {
        const auto found = std::find_if (buttons.begin(), buttons.end(), [&] (Button* b) { return matches (*b); });
        jassert (found != buttons.end());
        return **found;
    }

    ChordPickerComponent::RootButton& rootButton (const juce::String& sharpName)
    {
        return find<ChordPickerComponent::RootButton> (picker->rootButtons, [&] (auto& b) { return b.noteName == sharpName; });
    }

    ChordPickerComponent::QualityButton& qualityButton (const juce::String& id)
    {
        return find<ChordPickerComponent::QualityButton> (picker->qualityButtons, [&] (auto& b) { return b.qualityId == id; });
    }

    ChordPickerComponent::ExtensionButton& tensionButton (const juce::String& id)
    {
        return find<ChordPickerComponent::ExtensionButton> (picker->extensionButtons, [&] (auto& b) { return b.tensionId == id; });
    }

    /** The call-out box the lower-structure popup opened in, once it is open. */
    juce::CallOutBox* openCallOutBox()
    {
        for (auto* child : window.getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                return box;

        return nullptr;
    }

    /** Clicks the Lower Structure button and waits until its popup is open. */
    LowerStructurePopup* openLowerStructurePopup()
    {
        click (picker->lowerStructureButton);

        if (! runMessagesUntil ([this] { return openCallOutBox() != nullptr; }))
            return nullptr;

        return findPopupIn (*openCallOutBox());
    }

    static LowerStructurePopup* findPopupIn (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* popup = dynamic_cast<LowerStructurePopup*> (child))
                return popup;

            if (auto* nested = findPopupIn (*child))
                return nested;
        }

        return nullptr;
    }

    /** The suggested polychord D | C, as the suggestions panel hands it over. */
    static ChordSuggestion polychordSuggestion()
    {
        auto suggestion = makeSuggestion ("C", "maj", "V7", "polychord", "polychord", 0.7);
        suggestion.upperRoot = "D";
        suggestion.upperQuality = "maj";
        suggestion.display = "D | C";
        return suggestion;
    }

    static void choose (LowerStructurePopup& popup, const juce::StringArray& notes)
    {
        for (const auto& note : notes)
            for (auto* button : popup.noteButtons)
                if (button->note == note)
                    click (*button);
    }

    juce::File libraryFolder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                   .getChildFile ("harvane_picker_test_" + juce::Uuid().toString()) };
    std::unique_ptr<AppState> state;
    std::vector<Chord> played;
    StubProcessor processor;
    StubEditor window { processor };
    std::unique_ptr<ChordPickerComponent> picker;
};

} // namespace harvane::test
