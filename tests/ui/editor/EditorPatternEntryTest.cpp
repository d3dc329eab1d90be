#include <gtest/gtest.h>

#include "ui/common/ConfirmPatternContent.h"
#include "ui/common/CreatePatternContent.h"
#include "ui/common/HarvaneDialogOverlay.h"
#include "ui/common/PatternIntroOverlay.h"
#include "ui/editor/EditorTestSupport.h"

namespace harvane::test
{

class EditorPatternEntryTest  : public EditorTest
{
protected:
    static HarvaneDialogOverlay* onlyDialog()
    {
        auto open = HarvaneDialogOverlay::getOpenOverlays();
        return open.size() == 1 ? open.getFirst() : nullptr;
    }

    static void answer (int button)
    {
        ASSERT_NE (onlyDialog(), nullptr);
        onlyDialog()->triggerButton (button);
        runMessagesUntil ([] { return HarvaneDialogOverlay::getOpenOverlays().isEmpty(); });
    }
};

TEST_F (EditorPatternEntryTest, TheIntroductionComesOnceThenCreatePatternOpensAtOnce)
{
    makeFreshProcessor();
    auto& e = open();

    e.toolbar.onPatternMode();
    ASSERT_NE (e.patternIntroOverlay, nullptr);
    EXPECT_EQ (onlyDialog(), nullptr);

    dynamic_cast<PatternIntroOverlay&> (*e.patternIntroOverlay).onDone();
    runMessagesFor (20);
    EXPECT_EQ (e.patternIntroOverlay, nullptr);
    ASSERT_NE (onlyDialog(), nullptr);
    answer (1);     // "Clear" changes nothing

    close();
    auto& reopened = open();        // as after a restart: the marker stays
    reopened.toolbar.onPatternMode();
    EXPECT_EQ (reopened.patternIntroOverlay, nullptr);
    EXPECT_NE (onlyDialog(), nullptr);
    answer (0);
}

TEST_F (EditorPatternEntryTest, RecordPassesTheTempoReadAsAWholeNumberWithinItsRange)
{
    struct Case { const char* typed; float expected; };
    const Case cases[] = { { "350", 300.0f }, { "0", 120.0f }, { "", 120.0f }, { "abc", 120.0f }, { "90", 90.0f }, { "5", 20.0f } };

    makeProcessor();
    writeSeenMarker (".patternintro", "patternIntroShown");
    auto& e = open();
    std::vector<PatternRecordSettings> started;
    e.startPatternRecording = [&started] (const PatternRecordSettings& s) { started.push_back (s); };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        e.enterPatternMode();
        auto* dialog = onlyDialog();
        ASSERT_NE (dialog, nullptr);
        auto typedIn = false;

        for (auto* child : dialog->getChildren())
        {
            if (auto* found = dynamic_cast<CreatePatternContent*> (child))
            {
                found->bpmChip.field.setText (c.typed, false);
                typedIn = true;
            }
        }

        ASSERT_TRUE (typedIn);

        answer (2);
        ASSERT_FALSE (started.empty());
        EXPECT_FLOAT_EQ (started.back().bpm, c.expected);
        EXPECT_EQ (started.back().bars, 1);
    }
}

TEST_F (EditorPatternEntryTest, WithAPatternSetUpTheButtonOpensConfirmPattern)
{
    makeProcessor();
    auto& e = open();
    e.patternActive = true;
    e.toolbar.onPatternMode();
    ASSERT_NE (onlyDialog(), nullptr);
    EXPECT_NE (e.confirmPatternContent, nullptr);
    answer (1);     // "Re-Record" without recording attached does nothing
}

} // namespace harvane::test
