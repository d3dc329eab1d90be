#pragma once

#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include "state/AppState.h"

namespace juce
{
    // Readable failure messages for lists of chord names.
    inline void PrintTo (const StringArray& names, std::ostream* out)
    {
        *out << "{ " << names.joinIntoString (", ").toStdString() << " }";
    }
}

namespace harvane::test
{

/** Counts the change messages a model delivers to one listener. */
struct ChangeCounter  : public juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override    { ++count; }
    int count = 0;
};

/** A chord from a symbol-like spelling: "Am" is A min, "G7" is G 7, "C" is C maj. */
inline Chord chord (const juce::String& root, const juce::String& quality = "maj")
{
    return Chord (root, quality);
}

/** A key as the musician sets it: tonic and mode, chosen with full confidence. */
inline KeyInfo key (const juce::String& root, const juce::String& mode = "major")
{
    return { root, mode, 1.0 };
}

/** One text field of every item of a list, e.g. namesOf (progression, &Chord::display). */
template <typename Item>
juce::StringArray namesOf (const std::vector<Item>& items, juce::String Item::* field)
{
    juce::StringArray names;

    for (const auto& item : items)
        names.add (item.*field);

    return names;
}

inline juce::StringArray displaysOf (const std::vector<Chord>& chords)
{
    return namesOf (chords, &Chord::display);
}

/** A session model driven headless: a message manager for the change messages, and a library
    file in a temporary folder of its own, so no test touches the user's library.
*/
class AppStateTest  : public ::testing::Test
{
protected:
    AppStateTest()
    {
        libraryFolder.createDirectory();
        state = std::make_unique<AppState> (libraryFolder.getChildFile ("saved_progressions.xml"));
        state->addChangeListener (&changes);
    }

    ~AppStateTest() override
    {
        state->removeChangeListener (&changes);
        state.reset();
        libraryFolder.deleteRecursively();
    }

    /** Delivers whatever change message is pending and returns how many callbacks arrived
        since the last call. */
    int deliveredMessages()
    {
        state->dispatchPendingMessages();
        return std::exchange (changes.count, 0);
    }

    /** Replaces the progression without going through an edit, and forgets the history and
        any pending message. */
    void startWith (std::vector<Chord> chords)
    {
        state->progression = std::move (chords);
        state->keyChanges.clear();
        state->undoStack.clear();
        state->redoStack.clear();
        deliveredMessages();
        state->takeStatusText();
    }

    juce::ScopedJuceInitialiser_GUI messageManager;
    // A name of its own per fixture: test processes run in parallel, and a name that is merely
    // free right now can be taken by another process before this one creates it.
    juce::File libraryFolder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                   .getChildFile ("harvane_state_test_" + juce::Uuid().toString()) };
    ChangeCounter changes;
    std::unique_ptr<AppState> state;
};

} // namespace harvane::test
