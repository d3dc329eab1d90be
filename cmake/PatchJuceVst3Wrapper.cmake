# JUCE 7.0.5's VST3 wrapper (Debian's juce-modules-source) trusts the private-data trailer it
# appends to every state chunk: the trailer's size field, and the value tree it holds (the bypass
# state), which goes to ValueTree::readFromData unchecked. A damaged project whose size field says
# 0x7fffffff, or the chunk's whole length, makes setStateInformation read far past the chunk;
# private data that claims two billion properties or array elements freezes the host for minutes
# or grows its memory until it is killed, and counts near the int limits overflow in JUCE's reader.
# The wrapper cannot be configured to check either, so this build compiles a copy of it with two
# changes:
# - a trailer whose size does not fit in the chunk (more than the chunk's size - 15 - 16 bytes) is
#   ignored, and the whole chunk goes to the plug-in, whose own reader stops at the end of its data
#   and accepts the bytes after it;
# - private data that fails the structure check the plug-in's own state passes
#   (isSafeToReadValueTreeData, source/state/ValueTreeDataCheck.h, in the shared code the bundle
#   links) is not parsed; the rest of the chunk still goes to the plug-in.
#
# The copy is made at configure time. When a text below is not found (another JUCE version), the
# configuration stops, so that the checks are looked at again rather than silently lost.

set (HARVANE_JUCE_VST3_WRAPPER_DIR "${JUCE_MODULES_DIR}/juce_audio_plugin_client/VST3")
set (HARVANE_PATCHED_VST3_WRAPPER "${CMAKE_CURRENT_BINARY_DIR}/patched_juce/juce_VST3_Wrapper.cpp")

file (READ "${HARVANE_JUCE_VST3_WRAPPER_DIR}/juce_VST3_Wrapper.cpp" harvane_wrapper_text)
string (REPLACE "\r\n" "\n" harvane_wrapper_text "${harvane_wrapper_text}")

set (harvane_unchecked_trailer [=[
                privateDataSize = ByteOrder::swapIfBigEndian (privateDataSize);
                size -= privateDataSize + jucePrivDataIdentifierSize + sizeof (uint64);

                if (privateDataSize > 0)
                    setJucePrivateStateInformation (buffer + size, static_cast<int> (privateDataSize));

                size -= sizeof (uint64);
]=])

set (harvane_checked_trailer [=[
                privateDataSize = ByteOrder::swapIfBigEndian (privateDataSize);

                // Changed for Harvane: a size that does not fit in the chunk is damage. The
                // trailer is then ignored and the whole chunk is the plug-in's. Private data that
                // JUCE's reader could not read safely is not read; the plug-in gets its part.
                const auto trailerFrame = (uint64) jucePrivDataIdentifierSize + 2 * sizeof (uint64);

                if (size >= trailerFrame && privateDataSize <= size - trailerFrame)
                {
                    size -= privateDataSize + jucePrivDataIdentifierSize + sizeof (uint64);

                    if (privateDataSize > 0 && harvane::isSafeToReadValueTreeData (buffer + size, (size_t) privateDataSize))
                        setJucePrivateStateInformation (buffer + size, static_cast<int> (privateDataSize));

                    size -= sizeof (uint64);
                }
]=])

# Replaces the JUCE 7.0.5 text `original` in the wrapper's text by `changed`, or stops.
function (harvane_patch_wrapper_text original changed)
    string (FIND "${harvane_wrapper_text}" "${original}" harvane_original_at)

    if (harvane_original_at EQUAL -1)
        message (FATAL_ERROR "The JUCE VST3 wrapper at ${HARVANE_JUCE_VST3_WRAPPER_DIR} is not the JUCE 7.0.5 "
                             "text that cmake/PatchJuceVst3Wrapper.cmake patches: check whether this JUCE "
                             "version checks the state chunk's private-data trailer and update the patch.")
    endif()

    string (REPLACE "${original}" "${changed}" harvane_wrapper_text "${harvane_wrapper_text}")
    set (harvane_wrapper_text "${harvane_wrapper_text}" PARENT_SCOPE)
endfunction()

set (harvane_last_wrapper_include [=[
#include <juce_audio_processors/format_types/juce_VST3Common.h>
]=])

harvane_patch_wrapper_text ("${harvane_last_wrapper_include}"
                            "${harvane_last_wrapper_include}#include \"state/ValueTreeDataCheck.h\"   // Changed for Harvane: checks the private data in setStateInformation\n")
harvane_patch_wrapper_text ("${harvane_unchecked_trailer}" "${harvane_checked_trailer}")

# Written only when it changed, so that configuring again does not rebuild the plug-in.
set (harvane_previous_text "")

if (EXISTS "${HARVANE_PATCHED_VST3_WRAPPER}")
    file (READ "${HARVANE_PATCHED_VST3_WRAPPER}" harvane_previous_text)
endif()

if (NOT harvane_previous_text STREQUAL harvane_wrapper_text)
    file (WRITE "${HARVANE_PATCHED_VST3_WRAPPER}" "${harvane_wrapper_text}")
endif()

set_property (DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${HARVANE_JUCE_VST3_WRAPPER_DIR}/juce_VST3_Wrapper.cpp")

# The plug-in compiles the copy in place of JUCE's file, which does nothing but include the
# wrapper. The copy's own includes ("../utility/...") are found through the wrapper's folder.
get_target_property (harvane_vst3_client_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
list (TRANSFORM harvane_vst3_client_sources REPLACE ".*/juce_audio_plugin_client_VST3\\.cpp$" "${HARVANE_PATCHED_VST3_WRAPPER}")

if (NOT harvane_vst3_client_sources MATCHES "patched_juce/juce_VST3_Wrapper\\.cpp")
    message (FATAL_ERROR "juce_audio_plugin_client_VST3 no longer lists juce_audio_plugin_client_VST3.cpp; "
                         "update cmake/PatchJuceVst3Wrapper.cmake.")
endif()

set_target_properties (juce_audio_plugin_client_VST3 PROPERTIES INTERFACE_SOURCES "${harvane_vst3_client_sources}")
target_include_directories (Harvane_VST3 PRIVATE "${HARVANE_JUCE_VST3_WRAPPER_DIR}")
