#include "ui/UiTestSupport.h"
#include "ui/StubEditor.h"

#include "ui/common/ScaledPopupWrapper.h"

#include <optional>

namespace harvane::test
{
namespace
{
class ScaledPopupWrapperTest  : public UiTest
{
protected:
    /** A 300 × 200 popup content, watched so a test can tell when it is deleted. */
    std::unique_ptr<juce::Component> makeContent()
    {
        auto content = std::make_unique<juce::Component>();
        content->setSize (300, 200);
        watchedContent = content.get();
        return content;
    }

    /** The call-out box open in the host, if any. */
    static juce::CallOutBox* openBoxIn (juce::Component& host)
    {
        for (auto* child : host.getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                return box;

        return nullptr;
    }

    /** A call-out box takes the keyboard focus, which only a window on screen can give, and
        JUCE closes it when the program is not in front: the window is shown in this process's
        turn at the focus and brought in front before anything opens in it. */
    void showOnDesktop (juce::Component& window)
    {
        ASSERT_TRUE (displayReady);
        focusTurn.emplace();
        window.addToDesktop (0);
        window.setVisible (true);

        // The server may map the window a little later: asked again until it is in front.
        ASSERT_TRUE (runMessagesUntil ([&window]
        {
            if (! juce::Process::isForegroundProcess())
                window.toFront (true);

            return juce::Process::isForegroundProcess();
        }, 60000));
    }

    /** Closes the host's call-out box the way a click outside does, and waits until it is gone. */
    static bool closeBoxIn (juce::Component& host)
    {
        if (auto* box = openBoxIn (host))
            box->exitModalState (0);

        return runMessagesUntil ([&host] { return openBoxIn (host) == nullptr; });
    }

    std::optional<ScopedKeyboardFocusTurn> focusTurn;
    StubProcessor processor;
    juce::Component::SafePointer<juce::Component> watchedContent;
};

TEST_F (ScaledPopupWrapperTest, TheWrapperScalesItsContentAndOwnsIt)
{
    {
        ScaledPopupWrapper wrapper (makeContent(), 1.5f);
        EXPECT_EQ (wrapper.getBounds().getWidth(), 450);
        EXPECT_EQ (wrapper.getBounds().getHeight(), 300);
        EXPECT_EQ (wrapper.getContent()->getParentComponent(), &wrapper);
        EXPECT_EQ (wrapper.getLocalArea (wrapper.getContent(), wrapper.getContent()->getLocalBounds()),
                   juce::Rectangle<int> (0, 0, 450, 300));

        ScaledPopupWrapper odd (std::make_unique<juce::Label>(), 0.75f);
        EXPECT_EQ (odd.getWidth(), 0);
    }
    EXPECT_EQ (watchedContent, nullptr);
}

TEST_F (ScaledPopupWrapperTest, PopupsOpenInTheNearestEditorAtItsScale)
{
    juce::Component window;
    StubEditor editor (processor, 1920);
    juce::Component panel, chip;
    window.setSize (2000, 1400);
    window.addAndMakeVisible (editor);
    editor.addAndMakeVisible (panel);
    panel.setBounds (100, 100, 400, 300);
    panel.addAndMakeVisible (chip);
    chip.setBounds (50, 40, 80, 24);
    showOnDesktop (window);

    EXPECT_EQ (&findPopupHost (chip), &editor);
    EXPECT_EQ (&findPopupHost (editor), &editor);
    EXPECT_FLOAT_EQ (popupScaleFor (editor), 1.5f);

    juce::Component loose, looseChild;
    loose.addAndMakeVisible (looseChild);
    EXPECT_EQ (&findPopupHost (looseChild), &loose);
    EXPECT_FLOAT_EQ (popupScaleFor (loose), 1.0f) << "a host narrower than a pixel";

    launchScaledPopup (chip, makeContent(), PopupTiming::nextMessage);
    EXPECT_EQ (openBoxIn (editor), nullptr) << "opens only when the posted step runs";
    ASSERT_TRUE (runMessagesUntil ([&] { return openBoxIn (editor) != nullptr; }));

    auto* box = openBoxIn (editor);
    auto* wrapper = dynamic_cast<ScaledPopupWrapper*> (box->getChildComponent (0));
    ASSERT_NE (wrapper, nullptr);
    EXPECT_EQ (wrapper->getContent(), watchedContent.getComponent());
    EXPECT_EQ (wrapper->getWidth(), 450);
    EXPECT_EQ (wrapper->getHeight(), 300);

    // It points at the chip's bottom line from below: the popup lies under the chip.
    EXPECT_GE (editor.getLocalArea (wrapper, wrapper->getLocalBounds()).getY(), 100 + 40 + 24 - 1);
    EXPECT_TRUE (closeBoxIn (editor));
    EXPECT_EQ (watchedContent, nullptr);
}

TEST_F (ScaledPopupWrapperTest, ALaunchWhoseWindowClosedFirstOpensNothing)
{
    for (const bool removeHost : { true, false })
    {
        SCOPED_TRACE (removeHost ? "editor closed" : "clicked component gone");
        auto editor = std::make_unique<StubEditor> (processor);
        auto chip = std::make_unique<juce::Component>();
        editor->addAndMakeVisible (*chip);
        chip->setBounds (10, 10, 50, 20);

        launchScaledPopup (*chip, makeContent(), PopupTiming::nextMessage);

        if (removeHost)
            editor.reset();
        chip.reset();

        runMessagesFor (30);
        EXPECT_EQ (watchedContent, nullptr) << "the content went with the dropped launch";

        if (editor != nullptr)
        {
            EXPECT_EQ (openBoxIn (*editor), nullptr);
        }
    }
}

TEST_F (ScaledPopupWrapperTest, APopupOpenedFromAPressWaitsForTheRelease)
{
    StubEditor editor (processor);
    juce::Component chip;
    editor.addAndMakeVisible (chip);
    chip.setBounds (10, 10, 50, 20);
    showOnDesktop (editor);

    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    launchScaledPopup (chip, makeContent(), PopupTiming::afterMouseUp, juce::Rectangle<int> (0, 0, 20, 20),
                       PopupAnchorEdge::lowerEdge);
    runMessagesFor (30);
    EXPECT_EQ (openBoxIn (editor), nullptr);

    juce::ModifierKeys::currentModifiers = {};
    ASSERT_TRUE (runMessagesUntil ([&] { return openBoxIn (editor) != nullptr; }));
    EXPECT_TRUE (closeBoxIn (editor));
}

} // namespace
} // namespace harvane::test
