#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <atomic>

namespace harvane
{

/** A settings object that keeps the settings file in memory and saves it some time after a
    change, as JUCE's PropertiesFile does, but through saveSettings: a save that fails leaves the
    old file whole and the user is told, and a save that would make an unreadable file is
    refused. The standalone program gives this object to JUCE's wrapper instead of the wrapper's
    own PropertiesFile, whose writer swaps in its temporary file without checking it.

    Starts with the values of loadSettings() (so the file is parsed once for the wrapper and
    every reader), and saves on its own once, when destroyed, if a change is still unsaved.
    Message thread only.
*/
class SettingsFileProperties  : public juce::PropertySet,
                                private juce::Timer
{
public:
    static constexpr int millisecondsBeforeSaving = 3000;

    SettingsFileProperties();
    ~SettingsFileProperties() override;

    /** The settings file it was loaded from and saves to. */
    const juce::File& getFile() const noexcept    { return file; }

    /** Saves every value now. True when the file holds them; on false the change stays unsaved
        (a later save tries again) and the user has been told (takeSettingsNotice). */
    bool save();

    /** Saves when a change has not been saved yet; true when nothing is left unsaved. */
    bool saveIfNeeded();

    bool needsToBeSaved() const noexcept    { return unsaved.load(); }

protected:
    void propertyChanged() override;

private:
    void timerCallback() override;

    const juce::File file;
    std::atomic<bool> unsaved { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsFileProperties)
};

} // namespace harvane
