#include "state/SettingsFileStore.h"

#include "state/FileIdentity.h"
#include "state/FileReplacement.h"
#include "state/SafeFileReading.h"
#include "state/SettingsFileCheck.h"
#include "state/XmlTagBalance.h"

#include <cstdlib>
#include <mutex>
#include <utility>

#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace harvane
{
namespace
{
    /** The settings file's folder: HARVANE_CONFIG_DIR when set, otherwise the folder JUCE's
        standalone wrapper fixes for its own settings on Linux, or JUCE's default elsewhere. */
    juce::String settingsFolderName()
    {
        auto overridden = juce::SystemStats::getEnvironmentVariable ("HARVANE_CONFIG_DIR", {}).trim();

        if (overridden.isNotEmpty())
            return juce::File::getCurrentWorkingDirectory().getChildFile (overridden).getFullPathName();

       #if JUCE_LINUX || JUCE_BSD
        // JUCE's standalone wrapper fixes its settings folder to this one on Linux; the plug-in
        // follows it so that both deliverables share one file.
        return "~/.config";
       #else
        return {};
       #endif
    }

    /** The file whose versions are compared: a link's final target, so that a save through
        the link (which keeps the link) or another program's change of the target counts. */
    juce::File versionedFile (const juce::File& location)
    {
       #if ! JUCE_WINDOWS
        if (location.isSymbolicLink())
        {
            if (char* resolved = ::realpath (location.getFullPathName().toRawUTF8(), nullptr))
            {
                const juce::File target { juce::String (juce::CharPointer_UTF8 (resolved)) };
                std::free (resolved);
                return target;
            }

            return {};
        }
       #endif

        return location;
    }

    FileIdentity currentVersionOf (const juce::File& location)
    {
        const auto file = versionedFile (location);
        return file == juce::File() ? FileIdentity() : fileIdentityOf (file);
    }

    /** Keeps the version last seen open, so that its inode cannot be given to another file
        while the identity is remembered (file times are too coarse to tell two quick saves
        apart). An empty hold means the version is not trusted. */
    class HeldVersion
    {
    public:
        HeldVersion() = default;
        ~HeldVersion()    { release(); }

        /** Holds the file at that place when it is still the given version; otherwise holds
            nothing and returns an unknown identity. */
        FileIdentity hold (const juce::File& location, const FileIdentity& version)
        {
            release();

           #if ! JUCE_WINDOWS
            if (! version.isKnown() || ! isRegularFile (location))
                return {};

            const auto file = versionedFile (location);
            descriptor = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);

            if (descriptor < 0)
                return {};

            struct stat info {};

            if (::fstat (descriptor, &info) == 0 && (juce::int64) info.st_ino == version.inode
                && (juce::int64) info.st_dev == version.device)
                return version;

            release();
           #else
            juce::ignoreUnused (location, version);
           #endif
            return {};
        }

        void release()
        {
           #if ! JUCE_WINDOWS
            if (descriptor >= 0)
                ::close (descriptor);
           #endif
            descriptor = -1;
        }

    private:
        int descriptor = -1;

        JUCE_DECLARE_NON_COPYABLE (HeldVersion)
    };

    struct SharedSettings
    {
        std::recursive_mutex lock;
        juce::File location;
        FileIdentity version;
        HeldVersion held;
        std::shared_ptr<juce::PropertySet> values;

        juce::String pendingNotice;
        juce::File saveFailureToldFor;

        void remember (const juce::File& file, const FileIdentity& identity, const juce::StringPairArray& newValues)
        {
            location = file;
            version = held.hold (file, identity);
            auto set = std::make_shared<juce::PropertySet> (false);
            set->getAllProperties() = newValues;
            values = std::move (set);
        }

        std::shared_ptr<juce::PropertySet> current()
        {
            const auto file = settingsFileLocation();
            const auto identity = currentVersionOf (file);

            if (values != nullptr && file == location && identity.sameVersionAs (version))
                return values;

            auto contents = readSettingsFile (file);

            if (contents.state == SettingsFileContents::State::unreadable)
            {
                const auto keptAside = keepUnreadableFileAside (file);
                pendingNotice = unreadableSettingsText (file, keptAside);
                remember (file, {}, {});
            }
            else
            {
                remember (file, identity, contents.values);
            }

            return values;
        }

        /** Tells a failed save of that file once, until a save of it succeeds. */
        void tellSaveFailure (const juce::File& file, const juce::String& text)
        {
            if (std::exchange (saveFailureToldFor, file) == file)
                return;

            pendingNotice = text;
        }
    };

    SharedSettings& sharedSettings()
    {
        static SharedSettings shared;
        return shared;
    }

    /** The file as JUCE's PropertiesFile writes it: a value that parses as XML goes in as an
        element, any other as the "val" attribute, in the order the keys were set. */
    juce::String settingsDocumentText (const juce::StringPairArray& values)
    {
        juce::XmlElement document ("PROPERTIES");

        for (int i = 0; i < values.size(); ++i)
        {
            auto* element = document.createNewChildElement ("VALUE");
            element->setAttribute ("name", values.getAllKeys()[i]);

            if (auto child = juce::parseXML (values.getAllValues()[i]))
                element->addChildElement (child.release());
            else
                element->setAttribute ("val", values.getAllValues()[i]);
        }

        return document.toString();
    }
} // namespace

juce::PropertiesFile::Options uncheckedSettingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Harvane";
    options.filenameSuffix = "settings";
    options.folderName = settingsFolderName();
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    return options;
}

juce::File settingsFileLocation()
{
    return uncheckedSettingsOptions().getDefaultFile();
}

std::shared_ptr<const juce::PropertySet> loadSettings()
{
    auto& shared = sharedSettings();
    const std::scoped_lock lock (shared.lock);
    return shared.current();
}

juce::StringPairArray loadSettingsValues()
{
    auto settings = loadSettings();
    return const_cast<juce::PropertySet&> (*settings).getAllProperties();
}

bool saveSettings (const juce::StringPairArray& values)
{
    auto& shared = sharedSettings();
    const std::scoped_lock lock (shared.lock);

    const auto file = settingsFileLocation();
    const auto text = settingsDocumentText (values);
    const auto numBytes = text.getNumBytesAsUTF8();

    if ((juce::int64) numBytes > maxSettingsFileBytes
        || ! xmlTagsAreBalanced (text, maxSettingsNestingDepth, maxSettingsElements))
    {
        shared.tellSaveFailure (file, settingsTooLargeText());
        return false;
    }

    FileIdentity written;

    if (! versionedFile (file).getParentDirectory().createDirectory()
        || ! replaceFileContents (file, text.toRawUTF8(), numBytes, &written))
    {
        shared.tellSaveFailure (file, couldNotSaveSettingsText (file));
        return false;
    }

    shared.saveFailureToldFor = juce::File();
    shared.remember (file, written, values);
    return true;
}

bool changeSettings (const std::function<bool (juce::PropertySet&)>& change)
{
    auto& shared = sharedSettings();
    const std::scoped_lock lock (shared.lock);

    juce::PropertySet changed (false);
    changed.getAllProperties() = shared.current()->getAllProperties();

    if (! change (changed))
        return true;

    return saveSettings (changed.getAllProperties());
}

juce::String takeSettingsNotice()
{
    auto& shared = sharedSettings();
    const std::scoped_lock lock (shared.lock);
    return std::exchange (shared.pendingNotice, {});
}

juce::String unreadableSettingsText (const juce::File& settingsFile, const juce::File& keptAside)
{
    if (keptAside == juce::File())
        return "Couldn't read settings " + settingsFile.getFullPathName() + "; it was left untouched";

    return "Couldn't read settings; the old file was kept as " + keptAside.getFullPathName();
}

juce::String couldNotSaveSettingsText (const juce::File& settingsFile)
{
    return "Couldn't save settings to " + settingsFile.getFullPathName() + "; the previous file was kept";
}

juce::String settingsTooLargeText()
{
    return "Couldn't save settings: they would be larger than "
           + juce::String (maxSettingsFileBytes / (1024 * 1024)) + " MB; the previous file was kept";
}

} // namespace harvane
