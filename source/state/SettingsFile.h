#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include "state/SettingsFileStore.h"

#include <optional>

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

    Before it returns, a file at that place that is unsafe or impossible to read (a FIFO, a link
    to a device, a damaged or far too large document) is kept aside as
    "Harvane.settings.unreadable-<date and time>" (loadSettings, which checks each version of
    the file once), so whoever opens the file with these options gets the defaults, and the
    original stays as it was. Where only the place is wanted, settingsFileLocation() checks
    nothing.

    Message thread only when the file is written: PropertiesFile objects share nothing but the
    file on disk.
*/
juce::PropertiesFile::Options makeSettingsOptions();

/** Writes one preference.

    In the standalone program the value goes to the standalone wrapper's own settings object,
    which holds the same file and saves it shortly after (a fresh object here would be
    overwritten by the wrapper's next save). Everywhere else the value is set in the settings as
    loaded (loadSettings, parsed only when the file changed) and the file saved at once through
    saveSettings: a file that cannot be written stays as it was, and the user is told once
    (takeSettingsNotice) until a save succeeds.

    Message thread, or any thread for the plug-in's "hostSync".
*/
void setSettingValue (const juce::String& key, const juce::var& value);

/** Returns the settings object of the program's own wrapper, or nullptr when there is none.

    setSettingValue writes through it only when it is a SettingsFileProperties (the standalone
    program's) or a juce::PropertiesFile for the very file that settingsFileLocation() names; any other object (another program's file, a plain property
    set, tests redirecting the file) is passed over and the file is written directly.
*/
using WrapperSettingsLookup = juce::PropertySet* (*)();

/** Tells setSettingValue how to find the standalone wrapper's settings object.

    The settings code itself knows no window: the plug-in code installs a lookup that finds the
    standalone wrapper when it runs in one. nullptr removes it. The lookup runs on the message
    thread, inside setSettingValue.
*/
void setWrapperSettingsLookup (WrapperSettingsLookup lookup) noexcept;

//==============================================================================
/** The keys of the settings file, each with its default and the range it is clamped to when
    read. This is the one list of them: every reader and writer of a preference names its key
    from here.

    Readers take the settings shared in the process (*loadSettings()) and read with readSetting;
    a reader that already holds a value passes it as the default instead.
*/
namespace settings
{
    struct BoolKey      { const char* name; bool defaultValue; };
    struct IntKey       { const char* name; int defaultValue; int minimum; int maximum; };
    struct DoubleKey    { const char* name; double defaultValue; double minimum; double maximum; };

    inline constexpr BoolKey   darkMode                 { "darkMode", false };
    inline constexpr DoubleKey editorScale              { "editorScale", 1.0, 0.5, 3.0 };

    // 0 is kept: it is how the volume popup mutes chords or the melody, and a mute has to
    // survive a restart.
    inline constexpr IntKey    chordVelocity            { "chordVelocity", 100, 0, 127 };
    inline constexpr IntKey    melodyVelocity           { "melodyVelocity", 100, 0, 127 };

    // The upper end is the last sound preset, which the reader knows; pass it to readSetting.
    inline constexpr IntKey    chordSound               { "chordSoundV2", 0, 0, 0 };
    inline constexpr IntKey    melodySound              { "melodySoundV2", 0, 0, 0 };

    inline constexpr BoolKey   hostSync                 { "hostSync", false };
    inline constexpr BoolKey   includeMelodyOnExport    { "includeMelodyOnExport", false };
    inline constexpr BoolKey   autoChordToneFilter      { "autoChordToneFilter", true };
    inline constexpr BoolKey   splitVoiceTracksOnExport { "splitVoiceTracksOnExport", false };
    inline constexpr BoolKey   autoTrimImportSilence    { "autoTrimImportSilence", true };
    inline constexpr BoolKey   interfaceTourShown       { "interfaceTourShown", false };
    inline constexpr BoolKey   patternIntroShown        { "patternIntroShown", false };

    // The panel layout, one copy per kind of host: the names take layoutPrefix in front.
    inline constexpr IntKey    progressionHeight        { "progressionHeight", 180, 60, 2000 };
    inline constexpr IntKey    pickerHeight             { "pickerHeight", 266, 60, 2000 };
    inline constexpr IntKey    pickerHeightSaved        { "pickerHeightSaved", 266, 60, 2000 };
    inline constexpr BoolKey   suggestionsCollapsed     { "suggestionsCollapsed", false };
    inline constexpr BoolKey   pickerCollapsed          { "pickerCollapsed", false };
    inline constexpr BoolKey   sidebarCollapsed         { "sidebarCollapsed", false };
    inline constexpr IntKey    sidebarWidth             { "sidebarWidth", 208, 120, 600 };
    inline constexpr IntKey    logicalHeight            { "logicalHeight", 0, 0, 4000 };

    /** The kinds of host whose panel layouts are kept apart. */
    enum class LayoutHost { standalone, audioUnit, vst3, other };

    /** "uiStandalone_", "uiAU_", "uiVST3_" or "uiOther_". */
    juce::String layoutPrefix (LayoutHost host);

    /** The key read with its default, no range. Example: readSetting (file, darkMode) is false
        for a file without "darkMode". */
    bool readSetting (const juce::PropertySet& file, BoolKey key, const juce::String& prefix = {});

    /** The key read with its default (or current when given) and clamped to the key's range;
        lastPreset, for the two sound keys, is the upper end. Example: "chordVelocity" 300 reads
        as 127. */
    int readSetting (const juce::PropertySet& file, IntKey key, std::optional<int> current = {},
                     const juce::String& prefix = {});
    int readSoundSetting (const juce::PropertySet& file, IntKey key, int current, int lastPreset);

    /** The key read with its default (or current) and clamped. Example: "editorScale" 5 reads as
        3.0. */
    double readSetting (const juce::PropertySet& file, DoubleKey key, std::optional<double> current = {});
} // namespace settings

//==============================================================================
/** The first-run markers: ".tour" goes with the key "interfaceTourShown", ".patternintro" with
    "patternIntroShown". The marker file is the primary record and the key the fallback, so that
    in the standalone program, whose wrapper rewrites the settings file from its own copy, the
    fact still survives.
*/
inline constexpr const char* tourMarkerName = ".tour";
inline constexpr const char* patternIntroMarkerName = ".patternintro";

/** The marker file of that name in appDataFolder(). Creates nothing. */
juce::File markerFile (const juce::String& markerName);

/** Records the fact: creates appDataFolder() when missing, replaces the marker's content with "1",
    and sets the settings key to true in the settings as loaded now (saved only when that
    changed it; also in the standalone program this goes to the file directly). A marker that
    cannot be written is ignored; a failed save is told as any other. Message thread only.
*/
void writeSeenMarker (const juce::String& markerName, const juce::String& settingsKey);

/** True when the marker is an existing file (a folder of that name does not count); otherwise the
    settings key as the settings file holds it now (loadSettings), false when missing.
*/
bool hasSeenMarker (const juce::String& markerName, const juce::String& settingsKey);

} // namespace harvane
