/*
 * Decides whether quitting may go ahead while library changes are unsaved. The component overload
 * retries the save through the model and quits at once when it succeeds. Otherwise it shows a
 * dialog with two buttons, and that dialog's callback alone decides whether to quit. The processor
 * overload finds the editor to ask in and the state to check, and quits straight away when it has
 * neither.
 */
#include "ui/editor/UnsavedLibraryOnQuit.h"

#include "audio/HarvaneAudioProcessor.h"
#include "ui/common/HarvaneDialogOverlay.h"

namespace harvane
{

void quitUnlessLibraryChangesAreLost (juce::Component& anchor, AppState& model, std::function<void()> quit)
{
    if (model.saveUnsavedLibraryChanges())
    {
        quit();
        return;
    }

    // "Cancel" last: Return, like Escape, keeps the program and the changes.
    HarvaneDialogOverlay::showMessage (&anchor, "Library Not Saved",
                                       "Changes to your library couldn't be saved to "
                                           + model.getLibraryFile().getFullPathName()
                                           + ". They are lost when Harvane quits.",
                                       { { "Quit Anyway" }, { "Cancel", true } },
                                       [quit = std::move (quit)] (int result)
                                       {
                                           // Index 0 is "Quit Anyway", the first entry of the
                                           // button list; any other result leaves the program
                                           // running.
                                           if (result == 0)
                                               quit();
                                       });
}

void quitUnlessLibraryChangesAreLost (juce::AudioProcessor& processor, std::function<void()> quit)
{
    auto* harvane = dynamic_cast<HarvaneAudioProcessor*> (&processor);
    auto* editor = processor.getActiveEditor();

    if (harvane == nullptr || editor == nullptr)
    {
        quit();
        return;
    }

    quitUnlessLibraryChangesAreLost (*editor, harvane->appState, std::move (quit));
}

} // namespace harvane
