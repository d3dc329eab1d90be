/*
 * Exercises the toolbar's small widgets on their own (icon buttons, toggle icons, the volume and
 * listen buttons, chips, the field chip, the title and the menu dots) by painting each into an
 * image and checking alpha, colour or layout, and by sending mouse-up events straight to the
 * widget. The fixture installs the application look-and-feel as the default for each test's
 * lifetime, so every paint goes through it without being attached to each widget. maximumAlpha and
 * sameImages are the two pixel helpers the tests compare with.
 */
#include "ui/UiTestSupport.h"
#include "ui/common/HarvaneLookAndFeel.h"
#include "ui/editor/ToolbarComponent.h"

namespace harvane::test
{
namespace
{

class ToolbarWidgetsTest  : public UiTest
{
protected:
    // The default is cleared in the destructor body, which runs before the lookAndFeel member is
    // destroyed, so the default never points at a dead object between tests.
    ToolbarWidgetsTest()    { juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel); }
    ~ToolbarWidgetsTest() override    { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }

    /** The highest alpha of any pixel. */
    static int maximumAlpha (const juce::Image& image)
    {
        // Starting at zero means an image with no painted pixels, or with no pixels at all,
        // returns 0; tests read that as nothing drawn.
        int highest = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                highest = juce::jmax (highest, (int) image.getPixelAt (x, y).getAlpha());

        return highest;
    }

    // Loops over the size of a only and returns at the first differing pixel, so both images must
    // come from components of the same size, as every caller here arranges.
    static bool sameImages (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    }

    HarvaneLookAndFeel lookAndFeel;
};

// Checks the unavailable and available states in turn on one button, then shows that a release
// only counts as a click when no drag happened.
TEST_F (ToolbarWidgetsTest, AnUnavailableUndoIsDimmedAndIgnoresClicks)
{
    ToolbarComponent::IconButton undo;
    undo.setSize (28, 30);
    int clicks = 0;
    undo.onClick = [&] { ++clicks; };

    undo.available = false;
    // Caption colour at alpha 0x40: nothing drawn is more opaque than that.
    EXPECT_LE (maximumAlpha (paintToImage (undo)), 0x41);
    EXPECT_EQ (undo.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
    // The release lands inside the 28 by 30 bounds, so it is only the unavailable flag that stops
    // onClick from running.
    undo.mouseUp (mouseEventAt (undo, { 14, 15 }));
    EXPECT_EQ (clicks, 0);

    undo.available = true;
    // Once available, at least one pixel is fully opaque, which the dimmed state never reaches.
    EXPECT_EQ (maximumAlpha (paintToImage (undo)), 0xFF);
    EXPECT_EQ (undo.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));

    // Pressed, dragged and released: no click.
    const auto now = juce::Time::getCurrentTime();
    // A hand-built event whose mouse-down point (14, 15) differs from the release point (20, 20)
    // and whose last argument marks the mouse as dragged.
    undo.mouseUp ({ juce::Desktop::getInstance().getMainMouseSource(), { 20.0f, 20.0f }, {},
                    juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &undo, &undo, now,
                    { 14.0f, 15.0f }, now, 1, true });
    EXPECT_EQ (clicks, 0);

    // The test helper's plain release at the same point counts exactly one click.
    undo.mouseUp (mouseEventAt (undo, { 14, 15 }));
    EXPECT_EQ (clicks, 1);
}

TEST_F (ToolbarWidgetsTest, UndoAndRedoAreMirrorImages)
{
    ToolbarComponent::IconButton undo, redo;
    redo.mirrored = true;

    for (auto* button : { &undo, &redo })
        button->setSize (28, 30);

    // Both buttons are the same size, so redo's column 27 - x faces undo's column x.
    const auto undoImage = paintToImage (undo);
    const auto redoImage = paintToImage (redo);
    int mismatches = 0;

    // Alpha differences above 0x30 count as mismatches; smaller ones come from antialiasing and
    // are allowed.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 28; ++x)
            mismatches += std::abs ((int) undoImage.getPixelAt (x, y).getAlpha()
                                    - (int) redoImage.getPixelAt (27 - x, y).getAlpha()) > 0x30 ? 1 : 0;

    // Without this, two blank images would mirror each other and pass.
    EXPECT_GT (maximumAlpha (undoImage), 0);
    // Up to four pixels may differ after rounding.
    EXPECT_LE (mismatches, 4);
}

TEST_F (ToolbarWidgetsTest, AToggleIconIsParsedOncePerColour)
{
    ToolbarComponent::PatternButton pattern;
    pattern.setSize (34, 30);
    pattern.setColour (juce::TextButton::buttonColourId, toolbarPalette::chipFill.get());

    // The first paint creates the icon and records the colour it was tinted with.
    paintToImage (pattern);
    ASSERT_NE (pattern.icon, nullptr);
    EXPECT_EQ (pattern.iconColour, toolbarPalette::idleIcon.get());
    const auto* parsed = pattern.icon.get();

    // A second paint in the same colour must keep the same icon object, and the pointer comparison
    // proves that no new parse happened.
    paintToImage (pattern);
    EXPECT_EQ (pattern.icon.get(), parsed);

    pattern.active = true;
    paintToImage (pattern);
    EXPECT_EQ (pattern.iconColour, juce::Colours::white);

    pattern.active = false;
    // Switching the theme with the button idle changes the colour the icon is tinted with on the
    // next paint.
    darkMode = true;
    paintToImage (pattern);
    EXPECT_EQ (pattern.iconColour, juce::Colour (0xFFB0B2BC));
}

TEST_F (ToolbarWidgetsTest, EveryIconButtonPaintsItsIconInBothThemes)
{
    ToolbarComponent::CaptureButton capture;
    ToolbarComponent::KbdTriggerButton trigger;
    ToolbarComponent::SyncButton sync;
    ToolbarComponent::VolumeButton volume;
    // The four subclasses go through one loop through their shared TintedIconButton base.
    std::vector<ToolbarComponent::TintedIconButton*> buttons { &capture, &trigger, &sync, &volume };

    for (auto dark : bothThemes)
    {
        darkMode = dark;

        for (auto* button : buttons)
        {
            button->setSize (34, 30);
            button->setColour (juce::TextButton::buttonColourId, toolbarPalette::chipFill.get());
            paintToImage (*button);
            EXPECT_NE (button->icon, nullptr);
            // idleIcon is read after darkMode is set, so the expected colour follows the theme
            // under test.
            EXPECT_EQ (button->iconColour, toolbarPalette::idleIcon.get());
        }
    }
}

TEST_F (ToolbarWidgetsTest, AMutedVolumeIsFadedAndStruckThrough)
{
    ToolbarComponent::VolumeButton volume;
    volume.setSize (34, 30);
    volume.setColour (juce::TextButton::buttonColourId, toolbarPalette::chipFill.get());

    // The same button is painted before and after muting, so the only difference between the two
    // images is the muted state.
    const auto plain = paintToImage (volume);
    volume.muted = true;
    const auto muted = paintToImage (volume);

    EXPECT_FALSE (sameImages (plain, muted));
    // Near the slash's lower-left end, where the speaker leaves the button plain, the slash
    // darkens it.
    const auto before = plain.getPixelAt (10, 21).getBrightness();
    // Brightness runs from 0 to 1, so the slash has to darken this pixel by more than a fifth of
    // the range; on failure both colours are printed in hex.
    const auto after = muted.getPixelAt (10, 21).getBrightness();
    EXPECT_LT (after, before - 0.2f) << hex (plain.getPixelAt (10, 21)) << " " << hex (muted.getPixelAt (10, 21));
}

TEST_F (ToolbarWidgetsTest, TheListenButtonShowsARedDotWhenActive)
{
    ToolbarComponent::RecordButton listen;
    listen.setSize (34, 30);

    listen.active = true;
    const auto on = paintToImage (listen);
    // The centre of a 34 by 30 button, at (17, 15), is opaque white when active.
    EXPECT_EQ (hex (on.getPixelAt (17, 15)), "FFFFFFFF");
    EXPECT_TRUE (closeColours (on.getPixelAt (3, 15), juce::Colour (0xFFE70000))) << hex (on.getPixelAt (3, 15));

    listen.active = false;
    const auto off = paintToImage (listen);
    // The expected idle centre is computed by overlaying the same colour at alpha 0x26 on the chip
    // fill, so the check still holds when the palette's chip fill changes.
    const auto expected = toolbarPalette::chipFill.get().overlaidWith (juce::Colour (0xFFE70000).withAlpha ((juce::uint8) 0x26));
    EXPECT_TRUE (closeColours (off.getPixelAt (17, 15), expected)) << hex (off.getPixelAt (17, 15));
}

TEST_F (ToolbarWidgetsTest, AChipDropsItsDetailWhenNoRoomIsLeft)
{
    ChipButton chip ("KEY");
    chip.setValueText ("C major");
    // Each call resizes the chip and swaps only the detail text, so two images from the same width
    // differ only by the detail.
    const auto paintWithDetail = [&chip] (int width, const juce::String& detail)
    {
        chip.setSize (width, 30);
        chip.detailText = detail;
        return paintToImage (chip);
    };

    // At 176 px there is room left, so the detail changes the image.
    EXPECT_FALSE (sameImages (paintWithDetail (176, "(auto)"), paintWithDetail (176, {})));
    // Too narrow: the value takes an ellipsis and the detail is left out.
    EXPECT_TRUE (sameImages (paintWithDetail (90, "(auto)"), paintWithDetail (90, {})));

    const auto image = paintWithDetail (176, {});
    // x 88 is half of 176 and y 1 is just below the top edge, so this checks that the fill reaches
    // the chip's top row in the middle.
    EXPECT_TRUE (closeColours (image.getPixelAt (88, 1), toolbarPalette::chipFill.get())) << hex (image.getPixelAt (88, 1));
}

TEST_F (ToolbarWidgetsTest, TheFieldChipGivesItsEditorTheRoomAfterTheCaption)
{
    LabeledFieldChip field ("TRIGGER");
    field.setSize (100, 30);

    // Rounded up, so the lower bound below is never a fraction short of the drawn caption.
    const auto captionWidth = (int) std::ceil (sansFont (12.0f, mediumWeight).getStringWidthFloat ("TRIGGER"));
    const auto noteWidth = monoFont (14.0f, 0).getStringWidthFloat ("F#3");
    // The editor starts after 12 px of lead-in plus the caption, and no later than 72.
    EXPECT_LE (field.editor.getX(), 72);
    EXPECT_GE (field.editor.getX(), 12 + captionWidth);
    EXPECT_GE ((float) field.editor.getWidth(), noteWidth);     // a whole note name stays in sight
    // The right edge sits 8 px in from the 100 px width.
    EXPECT_EQ (field.editor.getRight(), 92);

    field.setSize (40, 30);
    // At 40 px nothing is left after the caption, and the editor's width becomes 0.
    EXPECT_EQ (field.editor.getWidth(), 0);
}

TEST_F (ToolbarWidgetsTest, TheTitleAndMenuDotsClickOnlyWithoutADrag)
{
    ToolbarComponent::TitleLabel title;
    ToolbarComponent::KebabButton kebab;
    int clicks = 0;
    title.onClick = [&] { ++clicks; };
    kebab.onClick = [&] { ++clicks; };
    const auto now = juce::Time::getCurrentTime();

    // Both pointers are cast to Component* so that the braced list has one element type.
    for (juce::Component* target : { static_cast<juce::Component*> (&title), static_cast<juce::Component*> (&kebab) })
    {
        target->setSize (38, 30);
        // Each target first gets a dragged release, which must be ignored, and then a plain one,
        // which counts; two targets give the expected two clicks.
        target->mouseUp ({ juce::Desktop::getInstance().getMainMouseSource(), { 30.0f, 20.0f }, {},
                           juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, target, target, now,
                           { 4.0f, 4.0f }, now, 1, true });
        target->mouseUp (mouseEventAt (*target, { 4, 4 }));
    }

    EXPECT_EQ (clicks, 2);
    EXPECT_EQ (kebab.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    // The menu dots draw something visible, not just a hit area.
    EXPECT_GT (maximumAlpha (paintToImage (kebab)), 0);
}

} // namespace
} // namespace harvane::test
