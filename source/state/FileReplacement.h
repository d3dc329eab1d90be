#pragma once

#include <juce_core/juce_core.h>

#include "state/FileIdentity.h"

namespace harvane
{

/** Replaces `target` with the given bytes so that a failure never costs the old file.

    The bytes go to a hidden temporary file beside the target, are flushed to disk and checked,
    and only then does the temporary file take the target's place, in one step where the
    platform allows (a reader or a crash sees the old file or the new one, never none). Returns
    true only when the target now holds exactly these bytes; on false (folder not writable,
    disk full...) the target is as it was and no temporary file is left. The target's folder
    must exist. A target that is a symbolic link (or a chain of them) stays one: the file it
    leads to is replaced.
    When given, replacedVersion receives the identity of the file that took the target's place,
    or unknown on failure.
*/
bool replaceFileContents (const juce::File& target, const void* data, size_t numBytes,
                          FileIdentity* replacedVersion = nullptr);

} // namespace harvane
