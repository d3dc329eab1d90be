#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <memory>

namespace harvane
{

/** The options of makeSettingsOptions() without its check of the file. */
juce::PropertiesFile::Options uncheckedSettingsOptions();

/** Where the settings file lies (see makeSettingsOptions), asked of the environment only: no
    file is opened or checked. */
juce::File settingsFileLocation();

/** The settings as the file holds them, one object shared by every reader in this process.

    The file is checked and parsed only when it is a version this process has neither read nor
    written: its device, inode, size and modification time (those of the file a link leads to)
    are compared with the version last seen, which is held open so that no other file can take
    its inode. A file that fails the check (readSettingsFile) is kept aside as it is and
    leaves a notice (takeSettingsNotice); the defaults are read then, as from a missing file.
    Any thread.
*/
std::shared_ptr<const juce::PropertySet> loadSettings();

/** The values of loadSettings(), copied (the strings themselves are shared). Any thread. */
juce::StringPairArray loadSettingsValues();

/** Writes these values as the whole settings file, in the form JUCE's settings writer gives
    it, through replaceFileContents: a write that fails (disk full, folder not writable) or
    could not be read back whole leaves the old file byte for byte; through a link, the file
    the link leads to is written and the link kept. Values whose file would be larger than
    maxSettingsFileBytes, or hold more elements or distinct names than a reader takes, are
    refused before a byte
    is written, so the program never writes a file it would keep aside at the next start.

    Returns true when the file now holds the values. A failure leaves a notice, once until a
    save succeeds again. Any thread; saves are serialised.
*/
bool saveSettings (const juce::StringPairArray& values);

/** Applies the change to a copy of the settings as loaded now and saves the result when the
    change returns true. Returns false only when a save was needed and failed. Any thread. */
bool changeSettings (const std::function<bool (juce::PropertySet&)>& change);

/** What the user has to be told about the settings file (it was kept aside, or could not be
    saved), or empty. Returns each notice once; a newer notice replaces one not yet taken.
    Any thread. */
juce::String takeSettingsNotice();

/** "Couldn't read settings; the old file was kept as <path>", or, when it could not be moved,
    "Couldn't read settings <path>; it was left untouched". */
juce::String unreadableSettingsText (const juce::File& settingsFile, const juce::File& keptAside);

/** "Couldn't save settings to <path>; the previous file was kept". */
juce::String couldNotSaveSettingsText (const juce::File& settingsFile);

/** "Couldn't save settings: they would be larger than 64 MB; the previous file was kept". */
juce::String settingsTooLargeText();

} // namespace harvane
