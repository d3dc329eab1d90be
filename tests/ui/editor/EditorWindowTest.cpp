// The editor window as a musician meets it: two instances side by side, the Save button while
// typing, the scale on a small display, the About card's icon and the manual that ships with it.

#include "ui/editor/EditorTestSupport.h"

#include "state/PrivateTempFolder.h"
#include "state/ScopedTempFolder.h"
#include "state/SettingsFileProperties.h"
#include "ui/common/HarvaneDialogOverlay.h"
#include "ui/common/ScaledPopupWrapper.h"
#include "ui/editor/ManualPage.h"
#include "ui/progression/SaveProgressionDialog.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include <sys/stat.h>
#include <unistd.h>

namespace harvane::test
{
namespace
{

using Editor = HarvaneAudioProcessorEditor;

class EditorWindowTest  : public EditorTest {};

/** The standalone program's window as JUCE's wrapper builds it (its own processor, editor and
    audio devices) on the settings file in the test's settings folder, shown as the program shows
    it. Creating the wrapper's processor marks the whole process as the standalone program; that
    is put back once the window is gone, for the tests that follow in the same process. */
class StandaloneWindow
{
public:
    StandaloneWindow()
    {
        window->setVisible (true);
    }

    ~StandaloneWindow()
    {
        window.reset();
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = loadedAs;
    }

    juce::StandaloneFilterWindow& get() noexcept    { return *window; }

    HarvaneAudioProcessorEditor& editor() const
    {
        return dynamic_cast<HarvaneAudioProcessorEditor&> (*window->getAudioProcessor()->getActiveEditor());
    }

private:
    const juce::AudioProcessor::WrapperType loadedAs = juce::PluginHostType::getPluginLoadedAs();
    SettingsFileProperties settings;
    std::unique_ptr<juce::StandaloneFilterWindow> window
        = std::make_unique<juce::StandaloneFilterWindow> ("Harvane", juce::Colours::grey, &settings, false);
};

/** Opens the editor's main menu as its button does; the menu once it is shown, or null. */
juce::Component* openMainMenu (HarvaneAudioProcessorEditor& e)
{
    e.toolbar.showKebabMenu();
    juce::Component* menu = nullptr;

    runMessagesUntil ([&]
    {
        for (auto* child : e.getChildren())
            if (child->getName() == "menu")
                menu = child;

        return menu != nullptr;
    });

    return menu;
}

/** How many pixels of the two images differ (they must have the same size). */
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return a.getWidth() * a.getHeight();

    int count = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

    return count;
}

//==============================================================================
TEST_F (EditorWindowTest, ClosingOneOfTwoEditorsLeavesTheOtherAndWhatItOpenedAsTheyWere)
{
    ASSERT_TRUE (displayReady);

    // The windows opened here take the keyboard focus of the shared display.
    ScopedKeyboardFocusTurn focusTurn;

    // Each editor in a window of its own: one as a host shows it, the other in the standalone
    // program's window, the one that offers the audio settings.
    juce::Component firstWindow;
    firstWindow.addAndMakeVisible (open());
    firstWindow.setSize (editor->getWidth(), editor->getHeight());

    StandaloneWindow standalone;
    auto& second = standalone.editor();
    auto& secondWindow = standalone.get();

    // The program finds the wrapper it runs in: its menu offers the audio settings. (Asked of the
    // program: the test program is built without JUCE's standalone flag, and JUCE's own look-up
    // compiled here would find nothing.)
    const auto offersAudioSettings = [&second]
    {
        const auto menu = second.toolbar.buildKebabMenu();

        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (it.getItem().itemID == 300 && it.getItem().text == "Audio / MIDI")
                return true;

        return false;
    };
    ASSERT_TRUE (offersAudioSettings());

    EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), static_cast<juce::LookAndFeel*> (&editor->lookAndFeel));
    EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), static_cast<juce::LookAndFeel*> (&second.lookAndFeel));

    // What the second editor opens: a menu, a dialog on its host's window, a call-out box from
    // that dialog, the About card, and the standalone program's audio settings window.
    juce::Component::SafePointer<juce::Component> menu (openMainMenu (second));
    ASSERT_NE (menu, nullptr);

    // The menu is looked at while it is open: choosing "Audio / MIDI" closes it before the
    // settings window opens, as a modal window beside an open menu sends JUCE 7.0.5's modal
    // manager into endless recursion when another window on the display comes to the front.
    EXPECT_EQ (&menu->getLookAndFeel(), static_cast<juce::LookAndFeel*> (&second.lookAndFeel));
    const auto menuBefore = paintToImage (*menu);
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (runMessagesUntil ([&] { return menu == nullptr; }));

    HarvaneDialogOverlay::showMessage (&second.toolbar, "Question", "Which?", { { "Cancel" }, { "OK", true } }, {});
    auto* dialog = HarvaneDialogOverlay::getOpenOverlays (&second).getLast();
    ASSERT_NE (dialog, nullptr);
    launchScaledPopup (*dialog->getButton (1), std::make_unique<juce::Label> ("popup", "popup"), PopupTiming::nextMessage);

    juce::Component* box = nullptr;
    ASSERT_TRUE (runMessagesUntil ([&]
    {
        for (auto* child : secondWindow.getChildren())
            if (dynamic_cast<juce::CallOutBox*> (child) != nullptr)
                box = child;

        return box != nullptr;
    }));

    second.toolbar.showAboutWindow();
    second.toolbar.handleKebabMenuResult (300);
    runMessagesFor (50);

    juce::Component* settingsWindow = nullptr;

    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        if (auto* window = dynamic_cast<juce::DialogWindow*> (juce::Desktop::getInstance().getComponent (i)))
            if (window->getName() == "Audio/MIDI Settings")
                settingsWindow = window;

    ASSERT_NE (settingsWindow, nullptr);
    EXPECT_TRUE (settingsWindow->isCurrentlyModal());

    // Held safely: whatever closes too early shows as missing instead of crashing the test.
    using Opened = std::pair<const char*, juce::Component::SafePointer<juce::Component>>;
    const Opened opened[] {
        { "a toolbar button", &second.toolbar.playButton },
        { "the tooltip window", second.tooltipWindow.get() },
        { "a dialog on the host's window", dialog },
        { "a call-out box from the dialog", box },
        { "the About card", second.toolbar.aboutOverlay.getComponent() },
        { "the audio settings window", settingsWindow },
    };

    std::vector<juce::Image> before;

    for (const auto& [what, component] : opened)
    {
        SCOPED_TRACE (what);
        ASSERT_NE (component, nullptr);
        EXPECT_EQ (&component->getLookAndFeel(), static_cast<juce::LookAndFeel*> (&second.lookAndFeel));
        before.push_back (paintToImage (*component));
    }

    const auto editorBefore = paintToImage (second);

    close();
    runMessagesFor (20);

    for (size_t i = 0; i < std::size (opened); ++i)
    {
        SCOPED_TRACE (opened[i].first);
        auto* component = opened[i].second.getComponent();
        ASSERT_NE (component, nullptr);
        EXPECT_EQ (&component->getLookAndFeel(), static_cast<juce::LookAndFeel*> (&second.lookAndFeel));
        EXPECT_EQ (differingPixels (paintToImage (*component), before[i]), 0);
    }

    EXPECT_EQ (differingPixels (paintToImage (second), editorBefore), 0);

    // The settings window and the call-out box close as a user closes them.
    settingsWindow->exitModalState (0);
    static_cast<juce::CallOutBox*> (box)->dismiss();
    ASSERT_TRUE (runMessagesUntil ([&] { return opened[3].second == nullptr && opened[5].second == nullptr; }));

    // The menu, opened again without a modal window beside it, still looks as it did.
    menu = openMainMenu (second);
    ASSERT_NE (menu, nullptr);
    EXPECT_EQ (&menu->getLookAndFeel(), static_cast<juce::LookAndFeel*> (&second.lookAndFeel));
    EXPECT_EQ (differingPixels (paintToImage (*menu), menuBefore), 0);
    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_TRUE (runMessagesUntil ([&] { return menu == nullptr; }));
}

//==============================================================================
TEST_F (EditorWindowTest, TheSaveButtonLooksAsEnabledAsItIsAfterEveryKeystroke)
{
    auto& e = open();
    e.progression.showSaveDialog();
    auto* dialog = HarvaneDialogOverlay::getOpenOverlays (&e).getLast();
    ASSERT_NE (dialog, nullptr);
    auto* content = dynamic_cast<SaveDialogContent*> (dialog->getContent());
    ASSERT_NE (content, nullptr);
    auto* save = dialog->getButton (1);
    ASSERT_FALSE (save->isEnabled());

    // What the window shows comes from the button's cached image, which only a repaint renews;
    // a fresh paint without the cache is what the button looks like in its current state.
    const auto fill = dialog->getLocalPoint (save, juce::Point<int> (6, save->getHeight() / 2));
    const auto shown = [&] { return paintToImage (*dialog).getPixelAt (fill.x, fill.y); };
    const auto fresh = [&]
    {
        save->setBufferedToImage (false);
        const auto colour = shown();
        save->setBufferedToImage (true);
        shown();
        return colour;
    };

    save->setBufferedToImage (true);
    const auto disabledLook = shown();

    struct Keystroke { const char* field; const char* text; bool enabled; };
    const Keystroke keystrokes[] {
        { "folder", "Jazz", false },
        { "name", "V", true },
        { "name", "", false },
        { "name", "Verse", true },
        { "folder", " ", false },
    };

    for (const auto& k : keystrokes)
    {
        SCOPED_TRACE (juce::String (k.field) + " '" + k.text + "'");
        auto& field = juce::String (k.field) == "name" ? content->nameField : content->folderField;
        field.setText (k.text, true);
        ASSERT_TRUE (runMessagesUntil ([&] { return save->isEnabled() == k.enabled; }));
        runMessagesFor (5);

        const auto colour = shown();
        EXPECT_EQ (hex (colour), hex (fresh()));
        EXPECT_EQ (colour == disabledLook, ! k.enabled) << hex (colour);
    }

    dialog->dismiss (-1);
    runMessagesUntil ([&] { return HarvaneDialogOverlay::getOpenOverlays (&e).isEmpty(); });
}

//==============================================================================
TEST_F (EditorWindowTest, TheStandaloneOffersOnlyScalesWhoseWindowFitsTheDisplay)
{
    struct DisplayCase
    {
        const char* name;
        juce::AudioProcessor::WrapperType wrapper;
        juce::Rectangle<int> area;
        const char* offered;
    };

    const auto all = "50%, 60%, 70%, 80%, 90%, 100%, 110%, 120%, 130%, 140%, 150%";
    const DisplayCase cases[] {
        { "1920 x 1290 display", juce::AudioProcessor::wrapperType_Standalone, { 0, 0, 1920, 1290 }, all },
        // 1.2 x 860 is 1032, more than the 1000 pixels there are.
        { "1600 x 1000 display", juce::AudioProcessor::wrapperType_Standalone, { 0, 40, 1600, 1000 },
          "50%, 60%, 70%, 80%, 90%, 100%, 110%" },
        { "800 x 600 display", juce::AudioProcessor::wrapperType_Standalone, { 0, 0, 800, 600 }, "50%, 60%" },
        { "no display known", juce::AudioProcessor::wrapperType_Standalone, {}, all },
        // The host sizes a plug-in's window: the editor offers every scale.
        { "plug-in", juce::AudioProcessor::wrapperType_VST3, { 0, 0, 800, 600 }, all },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        makeProcessor (c.wrapper);
        auto& e = open();
        e.usableDisplayArea = [area = c.area] { return area; };

        juce::StringArray offered;
        const auto menu = e.toolbar.buildKebabMenu();

        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (const auto& item = it.getItem(); item.itemID >= 50 && item.itemID <= 150 && item.isEnabled)
                offered.add (item.text);

        EXPECT_EQ (offered.joinIntoString (", "), c.offered);
        close();
    }
}

TEST_F (EditorWindowTest, AWindowRestoredTooLargeComesBackOnScreenAtTheLargestScaleThatFits)
{
    ASSERT_TRUE (displayReady);
    ScopedKeyboardFocusTurn focusTurn;

    // The last run, on a larger display, left the program at 130% near the bottom right.
    config.write ({ { "editorScale", 1.3 }, { "windowX", 700 }, { "windowY", 500 } });

    StandaloneWindow standalone;
    auto& window = standalone.get();
    auto& e = standalone.editor();
    ASSERT_EQ (e.getWidth(), 1664);

    // The display it comes back on is smaller. The editor checks the fit again once the wrapper
    // has finished putting the window together, on the next message: the display is given to
    // it before that.
    const juce::Rectangle<int> display (0, 0, 1600, 1000);
    e.usableDisplayArea = [display] { return display; };
    runMessagesUntil ([&e] { return e.uiScale < 1.3f; });

    // 1.1 is the largest step whose 1408 x 946 editor, with the window's border, fits.
    EXPECT_FLOAT_EQ (e.uiScale, 1.1f);
    EXPECT_EQ (e.getBounds().withZeroOrigin(), juce::Rectangle<int> (0, 0, 1408, 946));
    EXPECT_TRUE (display.contains (window.getBounds())) << window.getBounds().toString();
    EXPECT_EQ (e.progression.getHeight(), 180) << "the layout is the same, only smaller";

    // Choosing a scale afterwards keeps the window on the display too.
    e.toolbar.handleKebabMenuResult (100);
    EXPECT_TRUE (display.contains (window.getBounds())) << window.getBounds().toString();
}

//==============================================================================
TEST_F (EditorWindowTest, TheAboutCardShowsTheProgramsIconInBothThemes)
{
    for (const bool dark : bothThemes)
    {
        SCOPED_TRACE (dark ? "dark" : "light");
        auto& e = open();
        e.applyTheme (dark);
        e.toolbar.showAboutWindow();
        auto* card = e.toolbar.aboutOverlay.getComponent();
        ASSERT_NE (card, nullptr);

        // The icon is drawn 108 x 108, 20 pixels in from the card's left and 53 below its top.
        const auto image = paintToImage (*card);
        const juce::Rectangle<int> iconBox ((card->getWidth() - 420) / 2 + 20, (card->getHeight() - 214) / 2 + 53, 108, 108);
        const auto cardFill = image.getPixelAt (iconBox.getRight() + 8, iconBox.getCentreY());
        int inked = 0, green = 0;

        for (int y = iconBox.getY(); y < iconBox.getBottom(); ++y)
        {
            for (int x = iconBox.getX(); x < iconBox.getRight(); ++x)
            {
                const auto pixel = image.getPixelAt (x, y);
                inked += closeColours (pixel, cardFill, 12) ? 0 : 1;
                green += pixel.getGreen() > pixel.getRed() + 60 && pixel.getGreen() > pixel.getBlue() + 60 ? 1 : 0;
            }
        }

        // Most of the square is the icon's tile, and its bright "next chord" is there.
        EXPECT_GT (inked, iconBox.getWidth() * iconBox.getHeight() / 2);
        EXPECT_GT (green, 100);
        close();
    }
}

//==============================================================================
TEST_F (EditorWindowTest, ManualOpensThePageThatShipsWithTheProgramFromThePrivateFolder)
{
    const ScopedTempFolder temp;
    auto& e = open();
    juce::Array<juce::URL> launched;
    e.toolbar.openInBrowser = [&launched] (const juce::URL& url) { launched.add (url); return true; };

    e.toolbar.handleKebabMenuResult (501);

    ASSERT_EQ (launched.size(), 1);
    ASSERT_TRUE (launched[0].isLocalFile()) << launched[0].toString (false);
    const auto page = launched[0].getLocalFile();
    EXPECT_EQ (page, privateTempFolder().getChildFile (manualFileName));
    EXPECT_EQ (page.loadFileAsString(), manualPageText());

    const auto html = juce::XmlDocument::parse (page);
    ASSERT_NE (html, nullptr) << juce::XmlDocument (page).getLastParseError();
    EXPECT_TRUE (html->hasTagName ("html"));
    EXPECT_NE (html->getChildByName ("head"), nullptr);
    ASSERT_NE (html->getChildByName ("body"), nullptr);

    const auto text = html->getChildByName ("body")->getAllSubText();

    for (const auto* topic : { "Detect Chords", "Harmonize Melody", "Pattern mode", "Save Progression", "Export MIDI",
                               "key change", "saved_progressions.xml", "Harvane.settings" })
        EXPECT_TRUE (text.contains (topic)) << topic;

    // Self-contained: nothing is fetched, every link stays on the page.
    std::function<void (const juce::XmlElement&)> checkLinks = [&] (const juce::XmlElement& element)
    {
        EXPECT_FALSE (element.hasAttribute ("src")) << element.getTagName();
        EXPECT_TRUE (element.getStringAttribute ("href", "#").startsWith ("#")) << element.getTagName();

        for (auto* child : element.getChildIterator())
            checkLinks (*child);
    };
    checkLinks (*html);

    // Opening it again replaces the copy, whatever was left there.
    page.replaceWithText ("changed");
    e.toolbar.handleKebabMenuResult (501);
    EXPECT_EQ (page.loadFileAsString(), manualPageText());
}

TEST_F (EditorWindowTest, ManualThatCannotBeOpenedSaysSoInTheToast)
{
    // Two ways it fails: the private folder is not ours to write into, or the system has no
    // browser or file handler to take the page (the launcher stands in for the system's).
    struct Case
    {
        const char* what;
        bool sharedFolder;
        bool systemOpensIt;
        int expectedLaunches;
    };

    const Case cases[] {
        { "a shared folder at the private folder's name", true,  true,  0 },
        { "nothing on the system to open the page",      false, false, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const ScopedTempFolder temp;
        const auto folder = temp.privateFolderName();

        if (c.sharedFolder)
        {
            ASSERT_TRUE (folder.createDirectory());
            ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
        }

        makeProcessor();
        auto& e = open();
        int launches = 0;
        e.toolbar.openInBrowser = [&launches, &c] (const juce::URL&) { ++launches; return c.systemOpensIt; };

        e.toolbar.handleKebabMenuResult (501);
        processor->appState.dispatchPendingMessages();

        EXPECT_EQ (launches, c.expectedLaunches);
        EXPECT_EQ (c.sharedFolder, ! folder.getChildFile (manualFileName).exists());
        EXPECT_EQ (e.toast.getMessage(), "Couldn't open the manual");
        close();
    }
}

} // namespace
} // namespace harvane::test
