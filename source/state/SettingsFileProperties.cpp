/*
 * Keeps the settings in memory, loaded through loadSettingsValues, and writes them through
 * saveSettings. Each change marks the object unsaved and restarts the timer; the timer callback or
 * the destructor then saves.
 */
#include "state/SettingsFileProperties.h"

#include "state/SettingsFileStore.h"

namespace harvane
{

SettingsFileProperties::SettingsFileProperties()
    : juce::PropertySet (false),
      file (settingsFileLocation())
{
    const juce::ScopedLock sl (getLock());
    getAllProperties() = loadSettingsValues();
}

SettingsFileProperties::~SettingsFileProperties()
{
    stopTimer();
    saveIfNeeded();
}

bool SettingsFileProperties::save()
{
    stopTimer();
    juce::StringPairArray values;

    {
        const juce::ScopedLock sl (getLock());
        values = getAllProperties();
        // This is cleared before the save so that a change made meanwhile marks the object unsaved
        // again; a failed save sets it back.
        unsaved = false;
    }

    if (saveSettings (values))
        return true;

    unsaved = true;
    return false;
}

bool SettingsFileProperties::saveIfNeeded()
{
    return ! unsaved.load() || save();
}

void SettingsFileProperties::propertyChanged()
{
    unsaved = true;
    startTimer (millisecondsBeforeSaving);
}

void SettingsFileProperties::timerCallback()
{
    stopTimer();
    saveIfNeeded();
}

} // namespace harvane
