#include "ui/editor/EditorTestSupport.h"

namespace harvane::test
{
namespace
{

using Editor = HarvaneAudioProcessorEditor;

/** The vertical placement of the stack, in logical pixels: y and height of each panel. */
struct Stack
{
    int progressionY, progressionHeight;
    int suggestionsY, suggestionsHeight;
    int pickerY, pickerHeight;
};

struct LayoutCase
{
    const char* name;
    std::function<void (Editor&)> change;
    Stack expected;
    int rememberedProgression, rememberedPicker;
};

class EditorLayoutTest  : public EditorTest {};

/** The host's state of the processor, as the host would store it. */
juce::MemoryBlock chunkOf (HarvaneAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

TEST_F (EditorLayoutTest, TheStackFollowsSizeSplittersAndMinima)
{
    const LayoutCase cases[] {
        { "defaults", [] (Editor&) {}, { 52, 180, 238, 350, 594, 266 }, 180, 266 },
        // 378 logical pixels of stack: the progression at its minimum, the picker takes what is
        // left below its own, the suggestions nothing. The wanted heights lose their third of
        // the 430 pixels each down to their minima (180 - 143 and 266 - 143 are held there).
        { "smallest window", [] (Editor& e) { e.setSize (640, 430); }, { 52, 172, 230, 0, 230, 200 }, 172, 266 },
        // 90 more: a third each to the progression and the picker, the rest to the suggestions.
        { "grown by 90", [] (Editor& e) { e.setSize (1280, 950); }, { 52, 210, 268, 380, 654, 296 }, 210, 296 },
        // then 7 less: 7 / 3 truncates to 2 from each, the suggestions lose the other 3.
        { "grown by 90, shrunk by 7", [] (Editor& e) { e.setSize (1280, 950); e.setSize (1280, 943); },
          { 52, 208, 266, 377, 649, 294 }, 208, 294 },
        // a collapsed picker leaves a 17-pixel strip under its bar.
        { "picker collapsed", [] (Editor& e) { e.pickerSplitter.onToggle(); }, { 52, 180, 238, 599, 843, 0 }, 180, 266 },
        // the progression takes everything the picker leaves, and keeps its wanted height.
        { "suggestions collapsed", [] (Editor& e) { e.progressionSplitter.onToggle(); },
          { 52, 530, 588, 0, 594, 266 }, 180, 266 },
        { "bar dragged down 40", [] (Editor& e) { e.progressionSplitter.onDrag (40); }, { 52, 220, 278, 310, 594, 266 }, 220, 266 },
        { "picker bar dragged up over a collapsed picker",
          [] (Editor& e) { e.pickerSplitter.onToggle(); e.pickerSplitter.onDrag (-10); },
          { 52, 180, 238, 340, 584, 276 }, 180, 276 },
        { "scale 1.5", [] (Editor& e) { e.toolbar.onScale (1.5f); }, { 52, 180, 238, 350, 594, 266 }, 180, 266 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        makeFreshProcessor();
        auto& e = open();
        c.change (e);

        const Stack actual { e.progression.getY(), e.progression.getHeight(),
                             e.suggestions.getY(), e.suggestions.getHeight(),
                             e.chordPicker.getY(), e.chordPicker.getHeight() };
        EXPECT_EQ (std::vector<int> ({ actual.progressionY, actual.progressionHeight, actual.suggestionsY,
                                       actual.suggestionsHeight, actual.pickerY, actual.pickerHeight }),
                   std::vector<int> ({ c.expected.progressionY, c.expected.progressionHeight, c.expected.suggestionsY,
                                       c.expected.suggestionsHeight, c.expected.pickerY, c.expected.pickerHeight }));

        // The bars sit right below the progression and right above the picker, across the stack.
        EXPECT_EQ (e.progressionSplitter.getY(), actual.progressionY + actual.progressionHeight);
        EXPECT_EQ (e.pickerSplitter.getBottom(), actual.suggestionsY + actual.suggestionsHeight + e.pickerSplitter.getHeight());
        EXPECT_EQ (e.progressionHeight, c.rememberedProgression);
        EXPECT_EQ (e.pickerHeight, c.rememberedPicker);
        EXPECT_EQ (e.sidebar.getWidth(), 208);
        EXPECT_EQ (e.toolbar.getBounds(), juce::Rectangle<int> (0, 0, e.content.getWidth(), 52));
        close();
    }
}

TEST_F (EditorLayoutTest, ReturningToASizeTheWindowHadBringsBackItsLayout)
{
    struct RoundTrip
    {
        const char* name;
        std::function<void (Editor&)> resize;
        Stack expected;
        int wantedProgression, wantedPicker;
    };

    const Stack defaults { 52, 180, 238, 350, 594, 266 };
    const RoundTrip cases[] {
        { "grown, shrunk to the minimum, back",
          [] (Editor& e) { e.setSize (1280, 950); e.setSize (1280, 430); e.setSize (1280, 860); }, defaults, 180, 266 },
        // Steps of 2 and 1 pixels share out nothing, the 3 back would take 1 from each.
        { "small steps", [] (Editor& e) { e.setSize (1280, 862); e.setSize (1280, 863); e.setSize (1280, 860); },
          defaults, 180, 266 },
        // A host that cannot give the window its size at 150 % makes it shorter.
        { "scaled up in a window that cannot grow, and back",
          [] (Editor& e) { e.toolbar.onScale (1.5f); e.setSize (1600, 1000); e.toolbar.onScale (1.0f); }, defaults, 180, 266 },
        { "collapsed picker, shrunk and back",
          [] (Editor& e) { e.pickerSplitter.onToggle(); e.setSize (1280, 430); e.setSize (1280, 860); },
          { 52, 180, 238, 599, 843, 0 }, 180, 266 },
        // A drag in between sets the layout anew: the way back shares out from there.
        { "dragged at 950, back",
          [] (Editor& e) { e.setSize (1280, 950); e.progressionSplitter.onDrag (20); e.setSize (1280, 860); },
          { 52, 200, 258, 330, 594, 266 }, 200, 266 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        makeFreshProcessor();
        auto& e = open();
        c.resize (e);

        EXPECT_EQ (std::vector<int> ({ e.progression.getY(), e.progression.getHeight(), e.suggestions.getY(),
                                       e.suggestions.getHeight(), e.chordPicker.getY(), e.chordPicker.getHeight() }),
                   std::vector<int> ({ c.expected.progressionY, c.expected.progressionHeight, c.expected.suggestionsY,
                                       c.expected.suggestionsHeight, c.expected.pickerY, c.expected.pickerHeight }));
        EXPECT_EQ (e.progressionHeight, c.wantedProgression);
        EXPECT_EQ (e.pickerHeight, c.wantedPicker);
        close();
    }
}

TEST_F (EditorLayoutTest, WantedHeightsStayAtTheMinimaWhereverTheyAreKeptAndTheWayBackIsExact)
{
    // A tall window shrunk to the smallest would share out more than the panels have (1500 to
    // 430 takes 356 from each, 535 with a panel collapsed); a splitter dragged far past a
    // minimum asks for a negative height.
    struct Case
    {
        const char* name;
        std::function<void (Editor&)> arrange;
        std::function<void (Editor&)> shrink;
        std::function<void (Editor&)> back;
    };

    const auto tall = [] (Editor& e) { e.setSize (1280, 1500); };
    const auto smallest = [] (Editor& e) { e.setSize (640, 430); };
    const auto none = [] (Editor&) {};
    const Case cases[] {
        { "both shown", none, smallest, tall },
        { "picker collapsed", [] (Editor& e) { e.pickerSplitter.onToggle(); }, smallest, tall },
        { "suggestions collapsed", [] (Editor& e) { e.progressionSplitter.onToggle(); }, smallest, tall },
        { "both collapsed", [] (Editor& e) { e.pickerSplitter.onToggle(); e.progressionSplitter.onToggle(); }, smallest, tall },
        { "bars dragged past the minima",
          none, [] (Editor& e) { e.progressionSplitter.onDrag (-600); e.pickerSplitter.onDrag (900); }, nullptr },
        { "bar dragged down over a collapsed picker",
          [] (Editor& e) { e.pickerSplitter.onToggle(); }, [] (Editor& e) { e.pickerSplitter.onDrag (900); }, nullptr },
    };

    const auto placement = [] (Editor& e)
    {
        return std::vector<int> { e.progression.getY(), e.progression.getHeight(), e.suggestions.getHeight(),
                                  e.chordPicker.getY(), e.chordPicker.getHeight(),
                                  e.progressionHeight, e.pickerHeight, e.pickerHeightSaved };
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& p = makeFreshProcessor();
        auto& e = open();
        c.arrange (e);

        if (c.back != nullptr)
            c.back (e);

        const auto before = placement (e);
        c.shrink (e);

        const auto chunk = chunkOf (p);
        const auto stored = juce::ValueTree::readFromData (chunk.getData(), chunk.getSize()).getChildWithName ("EditorUI");
        const std::vector<std::pair<int, int>> wantedAndMinimum {
            { e.progressionHeight, 172 }, { e.pickerHeight, 266 }, { e.pickerHeightSaved, 266 },
            { p.progressionHeight, 172 }, { p.pickerHeight, 266 }, { p.pickerHeightSaved, 266 },
            { stored["progressionHeight"], 172 }, { stored["pickerHeight"], 266 }, { stored["pickerHeightSaved"], 266 },
        };

        for (const auto& [wanted, minimum] : wantedAndMinimum)
            EXPECT_GE (wanted, minimum);

        if (c.back == nullptr)
        {
            close();
            juce::PropertiesFile file (makeSettingsOptions());
            EXPECT_GE (file.getIntValue ("uiVST3_progressionHeight"), 172);
            EXPECT_GE (file.getIntValue ("uiVST3_pickerHeight"), 266);
            EXPECT_GE (file.getIntValue ("uiVST3_pickerHeightSaved"), 266);
            continue;
        }

        // Back at the tall window, the remembered heights bring the same layout back.
        c.back (e);
        EXPECT_EQ (placement (e), before);
        close();
    }
}

TEST_F (EditorLayoutTest, TheScaleDrawsTheSameLayoutLarger)
{
    auto& e = open();
    e.toolbar.onScale (1.5f);

    EXPECT_EQ (e.getWidth(), 1920);
    EXPECT_EQ (e.getHeight(), 1290);
    EXPECT_EQ (e.content.getBounds(), juce::Rectangle<int> (0, 0, 1280, 860));
    EXPECT_EQ (physicalBounds (e.chordPicker), juce::Rectangle<int> (312, 891, 1608, 399));
    EXPECT_FLOAT_EQ (e.toolbar.uiScale, 1.5f);
    EXPECT_FLOAT_EQ (processor->editorScale, 1.5f);

    juce::PropertiesFile file (makeSettingsOptions());
    EXPECT_DOUBLE_EQ (file.getDoubleValue ("editorScale"), 1.5);
}

TEST_F (EditorLayoutTest, SplitterBarTellsHandleClicksFromDrags)
{
    struct BarCase
    {
        const char* name;
        int pressX, releaseX, dragDistance;
        int expectedToggles;
        std::vector<int> expectedDrags;
    };

    // The bar is 400 wide, so the handle is 185..215 and a release counts up to 14 away.
    const BarCase cases[] {
        { "click on the handle", 200, 200, 0, 1, {} },
        { "released 14 away", 200, 214, 0, 1, {} },
        { "released 15 away", 200, 215, 0, 0, {} },
        { "drag from the handle", 200, 200, 20, 1, {} },
        { "drag beside the handle", 20, 20, 20, 0, { 20 } },
        { "press beside the handle, release on it", 20, 200, 0, 0, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Component parent;
        Editor::SplitterBar bar;
        parent.setBounds (0, 0, 400, 300);
        parent.addAndMakeVisible (bar);
        bar.setBounds (0, 100, 400, 6);

        int toggles = 0;
        std::vector<int> drags;
        bar.onToggle = [&] { ++toggles; };
        bar.onDrag = [&] (int distance) { drags.push_back (distance); };

        bar.mouseDown (mouseEventAt (bar, { c.pressX, 3 }));

        if (c.dragDistance != 0)
            bar.mouseDrag (mouseEventAt (bar, { c.pressX, 3 + c.dragDistance }));

        bar.mouseUp (mouseEventAt (bar, { c.releaseX, 3 + c.dragDistance }));

        EXPECT_EQ (toggles, c.expectedToggles);
        EXPECT_EQ (drags, c.expectedDrags);
    }
}

TEST_F (EditorLayoutTest, CollapsingThePickerRemembersItsHeight)
{
    auto& e = open();
    e.pickerSplitter.onDrag (-30);
    ASSERT_EQ (e.pickerHeight, 296);

    e.pickerSplitter.onToggle();
    EXPECT_TRUE (e.pickerSplitter.collapsed);
    EXPECT_EQ (e.pickerHeightSaved, 296);

    e.pickerSplitter.onToggle();
    EXPECT_FALSE (e.pickerSplitter.collapsed);
    EXPECT_EQ (e.chordPicker.getHeight(), 296);
}

TEST_F (EditorLayoutTest, SplitterBarDrawsItsArrowAndDotsInBothThemes)
{
    for (const bool dark : bothThemes)
    {
        darkMode = dark;
        Editor::SplitterBar bar;
        bar.setSize (200, 6);
        const auto arrow = juce::Colour (dark ? 0xFFB0B2BCu : 0xFF564B42u);

        const auto image = paintToImage (bar);
        // The arrow's middle (x = cx - 9) and the first dot (cx + 3), at alpha 140 when idle.
        EXPECT_TRUE (closeColours (image.getPixelAt (91, 2), arrow.withAlpha ((juce::uint8) 140), 40)) << hex (image.getPixelAt (91, 2));
        EXPECT_GT (image.getPixelAt (103, 3).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (10, 3).getAlpha(), 0);

        bar.handleHovered = true;
        const auto hovered = paintToImage (bar);
        // Beside the handle the accent at alpha 31, on the handle at 71.
        EXPECT_NEAR (hovered.getPixelAt (10, 3).getAlpha(), 31, 1);
        EXPECT_NEAR (hovered.getPixelAt (110, 1).getAlpha(), 71, 1);
        EXPECT_GT (hovered.getPixelAt (10, 3).getGreen(), hovered.getPixelAt (10, 3).getRed());
    }
}

} // namespace
} // namespace harvane::test
