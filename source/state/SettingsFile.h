#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

namespace harvane
{

/** The options of the one settings file that the plug-in and the standalone program share.

    Application name "Harvane", suffix "settings", stored as XML, saved 3000 ms after a change by
    an object that keeps it open, per user, key case kept.

    Where the file lies:
    - When the environment variable HARVANE_CONFIG_DIR is set and not empty, in that folder (a
      relative path counts from the working folder), on every platform: tests point it at a
      temporary folder so that no test touches a real user's preferences.
    - On Linux in "~/.config", the folder JUCE's standalone wrapper uses for its own settings, so
      both deliverables read and write the same "~/.config/Harvane.settings".
    - Elsewhere in JUCE's default place, the folder "Harvane" of the user's application-data
      folder.

    Message thread only when the file is written: PropertiesFile objects share nothing but the
    file on disk.
*/
juce::PropertiesFile::Options makeSettingsOptions();

/** Writes one preference.

    In the standalone program the value goes to the standalone wrapper's own settings object,
    which holds the same file and saves it shortly after (a fresh object here would be
    overwritten by the wrapper's next save). Everywhere else the file is opened with
    makeSettingsOptions(), the value set, the file saved at once and closed. A file that cannot
    be written leaves the preference unsaved without a message.

    Message thread only.
*/
void setSettingValue (const juce::String& key, const juce::var& value);

/** Returns the settings object of the program's own wrapper, or nullptr when there is none. */
using WrapperSettingsLookup = juce::PropertySet* (*)();

/** Tells setSettingValue how to find the standalone wrapper's settings object.

    The settings code itself knows no window: the plug-in code installs a lookup that finds the
    standalone wrapper when it runs in one. nullptr removes it. The lookup runs on the message
    thread, inside setSettingValue.
*/
void setWrapperSettingsLookup (WrapperSettingsLookup lookup) noexcept;

} // namespace harvane
