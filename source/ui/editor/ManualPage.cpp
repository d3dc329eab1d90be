#include "ui/editor/ManualPage.h"

#include "BinaryData.h"

namespace harvane
{

namespace
{
   #if JUCE_LINUX || JUCE_BSD
    /** Whether one of the programs JUCE 7's Process::openDocument tries is there to be started. */
    bool hasDocumentOpener()
    {
        const auto path = juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", {});

        for (const auto* program : { "xdg-open", "firefox", "mozilla", "google-chrome", "chromium-browser", "opera", "konqueror" })
            for (const auto& folder : path)
                if (juce::File::isAbsolutePath (folder) && juce::File (folder).getChildFile (program).existsAsFile())
                    return true;

        return juce::File ("/etc/alternatives/x-www-browser").existsAsFile();
    }
   #endif
}

juce::String manualPageText()
{
    return juce::String::fromUTF8 (BinaryData::manual_html, BinaryData::manual_htmlSize);
}

juce::File writeManualPage (const juce::File& folder)
{
    if (folder == juce::File() || ! folder.isDirectory())
        return {};

    const auto page = folder.getChildFile (manualFileName);

    // Written beside and moved over the old copy, so a browser never reads half a page.
    if (! page.replaceWithText (manualPageText(), false, false, "\n"))
        return {};

    return page;
}

bool launchInDefaultBrowser (const juce::URL& url)
{
   #if JUCE_LINUX || JUCE_BSD
    if (! hasDocumentOpener())
        return false;
   #endif

    return url.launchInDefaultBrowser();
}

} // namespace harvane
