#pragma once

#include <juce_events/juce_events.h>

#include <mutex>

namespace harvane
{
namespace detail
{
template <typename Value>
struct SharedUntilShutdownHolder  : private juce::DeletedAtShutdown
{
    Value value;

    ~SharedUntilShutdownHolder() override    { instance() = nullptr; }

    static SharedUntilShutdownHolder*& instance()
    {
        static SharedUntilShutdownHolder* holder = nullptr;
        return holder;
    }

    static std::mutex& creationLock()
    {
        static std::mutex lock;
        return lock;
    }
};
} // namespace detail

/** One process-wide Value (parsed fonts, cached drawings), made on first use and released when
    JUCE's interface shuts down, together with JUCE's own caches, rather than at process exit,
    after JUCE has already counted the objects still alive as leaks. Used again after a
    shutdown (a host that reopens the plug-in), it is made afresh. Safe from any thread.
*/
template <typename Value>
Value& sharedUntilShutdown()
{
    using Holder = detail::SharedUntilShutdownHolder<Value>;
    const std::scoped_lock lock (Holder::creationLock());

    if (Holder::instance() == nullptr)
        Holder::instance() = new Holder();

    return Holder::instance()->value;
}

} // namespace harvane
