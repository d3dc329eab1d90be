// The keyboard while a dialog, a card or the tour is open, as a user at a real window meets it:
// Tab never leaves the dialog, Escape and Return answer whichever field has the focus, neither
// answers a question the way that loses work, a click on the body puts the caret nowhere, and the
// Save dialog opens showing its placeholders.

#include "ui/editor/OnScreenEditorTest.h"

#include "ui/common/CreatePatternContent.h"
#include "ui/common/DetectChordsContent.h"
#include "ui/progression/ProgressionHeaderButtons.h"
#include "ui/progression/SaveProgressionDialog.h"

#include <algorithm>
#include <optional>

namespace harvane::test
{
namespace
{

using Editor = HarvaneAudioProcessorEditor;

// Fixture for tests at a real window: every test needs a display, and the MIDI files it writes go
// into a folder that is its own.
class EditorDialogKeyboardTest  : public OnScreenEditorTest
{
protected:
    // Stops the test at once when no display is ready, then creates the folder that writeMidi
    // fills.
    void SetUp() override
    {
        ASSERT_TRUE (displayReady);
        folder.createDirectory();
    }

    // The base class closes the editor first; only then is the folder and every file in it
    // deleted.
    void TearDown() override
    {
        OnScreenEditorTest::TearDown();
        folder.deleteRecursively();
    }

    /** What a key reaching the window behind a dialog could change: the session, the library,
        every parameter and the toolbar's toggles. */
    juce::String sessionAndToolbar() const
    {
        // Chords are listed by their display text, but the undo stack, key changes and library
        // only by their counts, which any change a stray key makes would move.
        const auto& model = processor->appState;
        juce::StringArray parts;

        for (const auto& chord : model.progression)
            parts.add (chord.display);

        parts.add ("undo " + juce::String ((int) model.undoStack.size()));
        parts.add ("key changes " + juce::String ((int) model.keyChanges.size()));
        parts.add ("saved " + juce::String ((int) model.savedProgressions.size()));
        parts.add ("key " + model.getEffectiveKey().getDisplayName());

        // Each parameter's name, cut to 40 characters, with its value, so that any change to any
        // parameter changes the returned text.
        for (auto* parameter : processor->getParameters())
            parts.add (parameter->getName (40) + " " + juce::String (parameter->getValue()));

        // Only the toolbar's direct children that are buttons are listed, with name, text and
        // toggle state.
        for (auto* child : editor->toolbar.getChildren())
            if (auto* button = dynamic_cast<juce::Button*> (child))
                parts.add (button->getName() + button->getButtonText() + (button->getToggleState() ? " on" : " off"));

        // One string, so a single EXPECT_EQ compares the whole state and prints both versions on
        // failure.
        return parts.joinIntoString ("|");
    }

    /** A one-track file at 480 ticks per quarter, 120 BPM, 4/4: notes as (note, start beat, beats). */
    juce::File writeMidi (const juce::String& name, const std::vector<std::tuple<int, double, double>>& notes)
    {
        juce::MidiMessageSequence track;
        // 500000 microseconds per quarter note is 120 BPM, set at tick 0.
        track.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0.0);

        for (const auto& [note, start, beats] : notes)
        {
            // Beats become ticks at 480 a quarter: { 65, 4, 4 } turns on at tick 1920 and off at
            // 3840, on channel 1 at velocity 90.
            track.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 90), start * 480.0);
            track.addEvent (juce::MidiMessage::noteOff (1, note), (start + beats) * 480.0);
        }

        // Links each note-on to its note-off in the sequence before it is written out.
        track.updateMatchedPairs();
        juce::MidiFile file;
        file.setTicksPerQuarterNote (480);
        file.addTrack (track);

        auto target = folder.getChildFile (name);
        target.deleteFile();   // a stream on an existing file would append
        juce::FileOutputStream out (target);
        file.writeTo (out);
        return target;
    }

    /** C and F major triads, a bar each. */
    juce::File twoTriads()
    {
        // C-E-G held over beats 0 to 4, then F-A-C over beats 4 to 8.
        return writeMidi ("triads.mid", { { 60, 0, 4 }, { 64, 0, 4 }, { 67, 0, 4 }, { 65, 4, 4 }, { 69, 4, 4 }, { 72, 4, 4 } });
    }

    juce::File melody()
    {
        // E and D for two beats each, then C for four.
        return writeMidi ("melody.mid", { { 64, 0, 2 }, { 62, 2, 2 }, { 60, 4, 4 } });
    }

    /** Opens the import question on a file and answers it with a click on one of its buttons. */
    void importThrough (const juce::File& file, int choice)
    {
        // choice is an index into the question's buttons, not a label.
        editor->showImportMidiChooser (file);
        auto* question = topDialog();
        ASSERT_NE (question, nullptr);
        click (*question->getButton (choice));
        // Waits up to 60 seconds for a different dialog to come on top, the one the chosen answer
        // leads to.
        ASSERT_TRUE (runMessagesUntil ([this, question] { return topDialog() != nullptr && topDialog() != question; }, 60000));
    }

    /** The Add or Overwrite question that a detection or harmonization asks over chords. */
    bool addOrOverwriteAsked() const
    {
        // Recognised only by a top dialog having three buttons.
        return topDialog() != nullptr && topDialog()->getNumButtons() == 3;
    }

    static const std::vector<Chord>& threeChords()
    {
        // Built once and shared; its size of 3 is what the tests treat as an unchanged
        // progression.
        static const std::vector<Chord> chords { Chord ("C", "maj"), Chord ("F", "maj"), Chord ("G", "7") };
        return chords;
    }

    // A fresh, not yet existing child of the temp directory for each fixture instance.
    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("harvane_dialog_keys", {}) };
};

//==============================================================================
TEST_F (EditorDialogKeyboardTest, TabStaysInEveryDialogAndReturnPressesItsLastButton)
{
    struct DialogCase
    {
        const char* what;
        // Each case supplies these three steps, and the loop below runs them the same way for
        // every dialog.
        std::function<void()> open;                 // as the user opens it
        std::function<juce::Component*()> dialog;   // what holds the keyboard once it is open
        std::function<bool()> lastButtonPressed;    // what its last button does, seen from outside
    };

    const auto overlayOpen = [this]() -> juce::Component* { return topDialog(); };
    // The Replace Progression question's last button must close it and keep all three chords.
    const auto closedAndUnchanged = [this]
    {
        return topDialog() == nullptr && processor->appState.progression.size() == threeChords().size();
    };

    const DialogCase cases[] {
        { "Replace Progression", [this] { click (editor->sidebar.newProgressionButton); },
          overlayOpen, closedAndUnchanged },   // its last button is "Cancel"
        { "Save Progression",
          [this]
          {
              // Saving first means the Save dialog's last button updates this entry, which the
              // toast then reports as "Tab test updated".
              processor->appState.saveProgressionAs ("Tab test", "Tests");
              click (*editor->progression.saveButton);
          },
          overlayOpen, [this] { return editor->toast.getMessage() == "Tab test updated"; } },
        { "Create Pattern",
          [this]
          {
              click (editor->toolbar.patternButton);

              // The first time, the introduction comes first; Return answers it.
              if (editor->patternIntroOverlay != nullptr)
              {
                  // Waits until the introduction holds the focus, so the Return below reaches it
                  // and not the window.
                  ASSERT_TRUE (runMessagesUntil ([this] { return focusIsInside (editor->patternIntroOverlay.getComponent()); }, 60000));
                  press (returnKey());
              }

              ASSERT_TRUE (runMessagesUntil ([this] { return editor->patternDialog != nullptr; }, 60000));
          },
          [this]() -> juce::Component* { return editor->patternDialog.getComponent(); },
          [this] { return editor->recordingActive; } },
        { "Detect Chords", [this] { importThrough (twoTriads(), 1); }, overlayOpen, [this] { return addOrOverwriteAsked(); } },
        { "Harmonize Melody", [this] { importThrough (melody(), 0); }, overlayOpen, [this] { return addOrOverwriteAsked(); } },
        { "Voicing Options", [this] { click (*editor->progression.voicingOptionsButton); }, overlayOpen,
          [this]
          {
              // Closed with nothing modal left, so no menu or box was opened in its place.
              return topDialog() == nullptr && juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0;
          } },
        { "the tour", [this] { editor->startTour(); },
          [this]() -> juce::Component* { return editor->tourOverlay.get(); },
          [this] { return editor->tourOverlay != nullptr && editor->tourOverlay->stepIndex == 1; } },
    };

    for (const auto& dialogCase : cases)
    {
        SCOPED_TRACE (dialogCase.what);
        // Each case starts from a newly opened editor with three chords.
        openOnScreen (threeChords());
        dialogCase.open();

        auto* dialog = dialogCase.dialog();
        ASSERT_NE (dialog, nullptr);
        ASSERT_TRUE (runMessagesUntil ([&] { return focusIsInside (dialog); }, 60000)) << "the dialog takes the focus";

        // Messages already posted are delivered before the snapshot, so that what they change is
        // not blamed on Tab.
        deliverPostedMessages();
        const auto before = sessionAndToolbar();
        const auto* topBefore = topDialog();

        // Twenty presses of Tab, then twenty of Shift-Tab, each checked at once; the failure
        // message names what took the focus and its type.
        for (const auto& key : { tab(), shiftTab() })
        {
            for (int i = 0; i < 20; ++i)
            {
                press (key);
                const auto* focused = juce::Component::getCurrentlyFocusedComponent();
                ASSERT_TRUE (isInside (*dialog, focused))
                    << (key == tab() ? "Tab " : "Shift-Tab ") << i + 1 << " gave the focus to "
                    << (focused == nullptr ? juce::String ("nothing") : focused->getName() + " (" + typeid (*focused).name() + ")");
            }
        }

        EXPECT_EQ (sessionAndToolbar(), before);
        EXPECT_EQ (topDialog(), topBefore) << "nothing stacked over it";
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0) << "no menu opened";

        // A dialog reports which button answered it; Escape's plain dismissal (-1) is no answer.
        if (auto* overlay = dynamic_cast<HarvaneDialogOverlay*> (dialog))
            EXPECT_EQ (pressAnswering (*overlay, returnKey()), overlay->getNumButtons() - 1) << "Return presses the last button";
        else
            press (returnKey());

        // The effect may arrive through later messages, so this waits up to 60 seconds for it.
        EXPECT_TRUE (runMessagesUntil (dialogCase.lastButtonPressed, 60000)) << "what the last button does is done";
    }
}

TEST_F (EditorDialogKeyboardTest, AClickOnTheBodyLeavesEscapeWithTheDialogAndReturnInTheTempoFieldPressesTheAction)
{
    struct BodyCase
    {
        const char* what;
        std::vector<Chord> chords;
        std::function<void()> open;
        std::function<juce::TextEditor&()> tempoField;
        std::function<bool()> actionPressed;
    };

    // Detect Chords opens over an empty progression, so any chord in it afterwards shows that its
    // action ran.
    const BodyCase cases[] {
        { "Create Pattern", threeChords(), [this] { editor->showCreatePatternDialog(); },
          [this]() -> juce::TextEditor& { return dynamic_cast<CreatePatternContent&> (*topDialog()->getContent()).bpmChip.field; },
          [this] { return editor->recordingActive; } },
        { "Detect Chords", {}, [this] { editor->showDetectChordsDialog (twoTriads()); },
          [this]() -> juce::TextEditor& { return dynamic_cast<DetectChordsContent&> (*topDialog()->getContent()).bpmChip.field; },
          [this] { return ! processor->appState.progression.empty(); } },
    };

    for (const auto& bodyCase : cases)
    {
        SCOPED_TRACE (bodyCase.what);
        openOnScreen (bodyCase.chords);

        // Empty space of the body, right of the tempo and length rows.
        bodyCase.open();
        auto* dialog = topDialog();
        ASSERT_NE (dialog, nullptr);
        ASSERT_TRUE (runMessagesUntil ([&] { return focusIsInside (dialog); }, 60000));
        // The point (300, 68) is in the content's own coordinates.
        click (*dialog->getContent(), juce::Point<int> (300, 68));
        // hasKeyboardFocus (true) also counts the field's children, so no caret may be anywhere
        // inside it.
        EXPECT_FALSE (bodyCase.tempoField().hasKeyboardFocus (true)) << "no caret in the tempo field";
        EXPECT_TRUE (focusIsInside (dialog));

        press (escape());
        EXPECT_TRUE (runMessagesUntil ([this] { return topDialog() == nullptr; }, 60000)) << "Escape closes it";
        // Escape closed the dialog without doing what its action button does.
        EXPECT_FALSE (bodyCase.actionPressed());

        // The tempo field clicked, then Return: the field commits and the dialog acts.
        bodyCase.open();
        dialog = topDialog();
        ASSERT_NE (dialog, nullptr);
        auto& field = bodyCase.tempoField();
        click (field);
        // The Return below is sent only after the field really holds the focus.
        ASSERT_TRUE (runMessagesUntil ([&] { return field.hasKeyboardFocus (false); }, 60000));

        // Return must answer with the last button, the action, even while the tempo field is being
        // edited.
        EXPECT_EQ (pressAnswering (*dialog, returnKey()), dialog->getNumButtons() - 1);
        EXPECT_TRUE (runMessagesUntil (bodyCase.actionPressed, 60000)) << "Return presses the dialog's action";
    }
}

TEST_F (EditorDialogKeyboardTest, ReturnAndEscapeNeverAnswerAQuestionTheWayThatLosesWork)
{
    struct QuestionCase
    {
        const char* what;
        const char* riskyButton;
        std::function<void()> ask;       // as the user comes to the question, over three chords
        std::function<bool()> lost;      // what the risky answer takes away for good
    };

    // The export target whose contents the Replace File? case guards.
    const auto song = folder.getChildFile ("song.mid");
    // Filled in by the Delete case's ask step and read back by its lost check.
    juce::String deletedId;

    const QuestionCase cases[] {
        { "Delete Progression", "Delete",
          [&]
          {
              // Clicks the first saved entry that is showing and records its id, so the check can
              // tell whether exactly that entry is gone.
              for (auto* row : editor->sidebar.itemList->rows)
              {
                  if (auto* saved = dynamic_cast<SidebarComponent::SavedItem*> (row); saved != nullptr && saved->isShowing())
                  {
                      deletedId = saved->progressionId;
                      click (*saved, juce::Point<int> (16, saved->getHeight() / 2));   // its trash zone
                      return;
                  }
              }
          },
          [&]
          {
              const auto& library = processor->appState.savedProgressions;
              // Work is lost when no library entry with the recorded id remains.
              return std::none_of (library.begin(), library.end(), [&] (const SavedProgression& e) { return e.id == deletedId; });
          } },
        { "Replace Progression over an import", "Overwrite",
          [this]
          {
              importThrough (twoTriads(), 1);
              // In the detect dialog, Detect leads to the Add or Overwrite question over the three
              // chords.
              click (*topDialog()->getButton (buttonLabelled (*topDialog(), "Detect")));
              ASSERT_TRUE (runMessagesUntil ([this] { return addOrOverwriteAsked(); }, 60000));
          },
          [this] { return processor->appState.progression.size() != threeChords().size(); } },
        { "Replace Progression for a new one", "Overwrite",
          [this] { click (editor->sidebar.newProgressionButton); },
          [this] { return processor->appState.progression.empty(); } },
        { "Replace File?", "Replace",
          [&]
          {
              // The file exists with known text before the export, so the export must ask whether
              // to replace it.
              song.replaceWithText ("keep me");
              editor->finishMidiExport (folder.getChildFile ("song.txt"));   // renamed onto song.mid
          },
          [&] { return song.loadFileAsString() != "keep me"; } },
    };

    enum class Answer { returnKey, escape, riskyClick };

    for (const auto& question : cases)
    {
        // Every question is asked three times over a freshly opened editor, once for each answer.
        for (const auto answer : { Answer::returnKey, Answer::escape, Answer::riskyClick })
        {
            SCOPED_TRACE (juce::String (question.what) + (answer == Answer::returnKey ? ", Return"
                                                          : answer == Answer::escape  ? ", Escape"
                                                                                      : ", a click on " + juce::String (question.riskyButton)));
            openOnScreen (threeChords());
            question.ask();

            auto* dialog = topDialog();
            ASSERT_NE (dialog, nullptr);
            const auto risky = buttonLabelled (*dialog, question.riskyButton);
            // A question without its risky button cannot be tested, so the case stops here.
            ASSERT_GE (risky, 0);
            ASSERT_TRUE (runMessagesUntil ([&] { return focusIsInside (dialog); }, 60000));

            // Return must answer with Cancel, and Escape with -1, the plain dismissal.
            if (answer == Answer::returnKey)
                EXPECT_EQ (pressAnswering (*dialog, returnKey()), buttonLabelled (*dialog, "Cancel"));
            else if (answer == Answer::escape)
                EXPECT_EQ (pressAnswering (*dialog, escape()), -1);
            else
                click (*dialog->getButton (risky));

            // Every answer, the risky click included, must close the question.
            ASSERT_TRUE (runMessagesUntil ([this] { return topDialog() == nullptr; }, 60000));
            // Only the deliberate click on the risky button may lose work.
            EXPECT_EQ (question.lost(), answer == Answer::riskyClick);
        }
    }
}

TEST_F (EditorDialogKeyboardTest, TheSaveDialogOpensShowingBothPlaceholdersAndTypingStartsInTheName)
{
    auto& e = openOnScreen (threeChords());
    // The library size is recorded here so that the later Escape can be shown to have saved
    // nothing.
    const auto savedBefore = processor->appState.savedProgressions.size();
    click (*e.progression.saveButton);

    auto* dialog = topDialog();
    ASSERT_NE (dialog, nullptr);
    auto& content = dynamic_cast<SaveDialogContent&> (*dialog->getContent());
    ASSERT_TRUE (runMessagesUntil ([&] { return focusIsInside (dialog); }, 60000));
    // Neither field holds the focus, which is when placeholders are drawn.
    EXPECT_FALSE (content.folderField.hasKeyboardFocus (true));
    EXPECT_FALSE (content.nameField.hasKeyboardFocus (true));

    // A placeholder is drawn only in an empty field without the focus: the dialog as painted
    // now differs from the same dialog without placeholder texts in each field's area.
    const auto withPlaceholders = paintToImage (*dialog);
    // Kept so the placeholders can be restored after the comparison paint.
    const auto placeholders = std::make_pair (content.folderField.getTextToShowWhenEmpty(), content.nameField.getTextToShowWhenEmpty());
    // An empty, transparent placeholder, so the second paint shows each field without one.
    content.folderField.setTextToShowWhenEmpty ({}, juce::Colours::transparentBlack);
    content.nameField.setTextToShowWhenEmpty ({}, juce::Colours::transparentBlack);
    const auto without = paintToImage (*dialog);

    for (auto* field : { &content.folderField, &content.nameField })
    {
        // The field's bounds in the dialog's coordinates, matching the painted images.
        const auto area = dialog->getLocalArea (field, field->getLocalBounds());
        auto differing = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                differing += withPlaceholders.getPixelAt (x, y) != without.getPixelAt (x, y) ? 1 : 0;

        // More than 40 changed pixels inside a field's area counts as a placeholder drawn there.
        EXPECT_GT (differing, 40) << (field == &content.nameField ? "name" : "folder") << " placeholder";
    }

    // Restored with the muted text colour before typing starts.
    content.folderField.setTextToShowWhenEmpty (placeholders.first, palette::mutedText.get());
    content.nameField.setTextToShowWhenEmpty (placeholders.second, palette::mutedText.get());

    // Shift-L then o, sent to whatever holds the focus; they must land in the name field and leave
    // the folder empty.
    press (juce::KeyPress ('L', juce::ModifierKeys::shiftModifier, 'L'));
    press (juce::KeyPress ('o', {}, 'o'));
    EXPECT_EQ (content.nameField.getText(), "Lo");
    EXPECT_TRUE (content.nameField.hasKeyboardFocus (false));
    EXPECT_TRUE (content.folderField.isEmpty());

    press (escape());
    EXPECT_TRUE (runMessagesUntil ([this] { return topDialog() == nullptr; }, 60000));
    // Escape closed the dialog without adding an entry to the library.
    EXPECT_EQ (processor->appState.savedProgressions.size(), savedBefore);
}

} // namespace
} // namespace harvane::test
