#pragma once

#include <juce_core/juce_core.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace harvane::test
{

/** Makes a folder read-only for this thread for as long as it lives: its mode loses every write
    bit and, for a test run as root, the thread gives up the capability that lets root write
    anywhere (it keeps it in reserve and takes it back at the end). Files in the folder can then
    be neither created, replaced nor renamed, as in a folder the user may only read.
*/
class ScopedReadOnlyFolder
{
public:
    explicit ScopedReadOnlyFolder (juce::File folderToProtect)
        : folder (std::move (folderToProtect))
    {
        ::chmod (folder.getFullPathName().toRawUTF8(), 0555);
        setWriteOverride (false);
    }

    ~ScopedReadOnlyFolder()
    {
        setWriteOverride (true);
        ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
    }

    ScopedReadOnlyFolder (const ScopedReadOnlyFolder&) = delete;
    ScopedReadOnlyFolder& operator= (const ScopedReadOnlyFolder&) = delete;

private:
    void setWriteOverride (bool allowed)
    {
        __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
        __user_cap_data_struct data[2] {};

        if (::syscall (SYS_capget, &header, data) != 0)
            return;

        constexpr auto bit = 1u << CAP_DAC_OVERRIDE;

        if (allowed)
            data[0].effective |= (data[0].permitted & bit);
        else
            data[0].effective &= ~bit;

        ::syscall (SYS_capset, &header, data);
    }

    juce::File folder;
};

} // namespace harvane::test
