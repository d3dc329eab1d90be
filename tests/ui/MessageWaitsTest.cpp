// The waits that interface tests synchronise with: they end as soon as their condition holds and
// run nothing once their time is up.

#include "ui/UiTestSupport.h"

#include <memory>

namespace harvane::test
{
namespace
{

/** Posts a call that counts its runs; the count outlives the test, as a posted call may. */
std::shared_ptr<int> postCountedCall()
{
    auto runs = std::make_shared<int> (0);
    juce::MessageManager::callAsync ([runs] { ++*runs; });
    return runs;
}

} // namespace

using MessageWaitsTest = UiTest;

TEST_F (MessageWaitsTest, AWaitRunsPostedCallsOnlyWhileItsConditionIsOpenAndItsTimeLasts)
{
    enum class Condition { holds, never, onceTheCallRan };

    struct Case
    {
        const char* what;
        Condition condition;
        int timeoutMs;
        bool held;
        int runsDuringTheWait;
    };

    const Case cases[] = {
        { "a condition that holds already returns at once", Condition::holds,          60000, true,  0 },
        { "a deadline already passed runs nothing",         Condition::never,          0,     false, 0 },
        { "the wait ends once the call made it hold",       Condition::onceTheCallRan, 60000, true,  1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto runs = postCountedCall();
        const auto held = runMessagesUntil ([&c, &runs]
                                            {
                                                return c.condition == Condition::holds
                                                    || (c.condition == Condition::onceTheCallRan && *runs > 0);
                                            },
                                            c.timeoutMs);
        EXPECT_EQ (held, c.held);
        EXPECT_EQ (*runs, c.runsDuringTheWait);

        ASSERT_TRUE (runPendingMessages());
        EXPECT_EQ (*runs, 1) << "the call still runs later";
    }
}

TEST_F (MessageWaitsTest, RunningPendingMessagesRunsWhatTheyPostInTurn)
{
    auto runs = std::make_shared<int> (0);

    juce::MessageManager::callAsync ([runs]
    {
        ++*runs;
        juce::MessageManager::callAsync ([runs] { ++*runs; });
    });

    EXPECT_TRUE (runPendingMessages());
    EXPECT_EQ (*runs, 2);
}

} // namespace harvane::test
