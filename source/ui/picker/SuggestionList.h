#pragma once

#include "ui/picker/SuggestionItem.h"

#include <vector>

namespace harvane
{

/** The scrolling content of the suggestions panel: the current suggestions as cards under
    headings, one section per suggestion type, in wrapping rows.

    Sections follow a fixed musical order (tonic, subdominant ... the modes), except that a list
    made only of modes (the "Modal" tab) puts the modes that fit best first. Types outside the
    known sections are not listed. At most one card is expanded at a time; while one is, a press
    anywhere outside it collapses it. Message thread only.
*/
class SuggestionsComponent::List  : public juce::Component
{
public:
    List();
    ~List() override;

    /** Rebuilds every section and card from the model's current suggestions. Each card gets
        copies of the play and open callbacks and no add override; nothing of the old cards
        (expansion, hover) survives. */
    void buildSuggestionSections (AppState& state,
                                  const std::function<void (const Chord&)>& onPlay,
                                  const std::function<void (const ChordSuggestion&)>& onOpen);

    /** Collapses every expanded card but the given one; lays out again when one collapsed. */
    void collapseOthers (Item* keep);

    /** Stops listening for presses outside the expanded card, if it was listening. */
    void removeOutsideClickWatcher();

    /** Appends a section: its heading, then one card per suggestion in the given order, each
        with copies of the callbacks (any may be empty) and wired to the list's expansion
        handling. Lays nothing out; call resized afterwards. */
    void addSection (AppState& state, const juce::String& heading, const std::vector<ChordSuggestion>& suggestions,
                     const std::function<void (const Chord&)>& onPlay,
                     const std::function<void (const ChordSuggestion&)>& onOpen,
                     const std::function<void (const Chord&)>& onAdd);

    /** Drops every card and heading, and the watcher. */
    void clearSections();

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Collapses the expanded card when a press lands outside it, then stops listening. */
    struct OutsideClickWatcher  : public juce::MouseListener
    {
        explicit OutsideClickWatcher (List& owner) : list (owner) {}
        void mouseDown (const juce::MouseEvent&) override;

        List& list;
    };

    juce::OwnedArray<Item> items;            ///< every card, section after section
    juce::OwnedArray<juce::Label> headers;   ///< one heading per section
    std::vector<int> sectionSizes;           ///< cards per section; cuts `items` into sections
    std::vector<int> headerTops;             ///< y of each heading, from the last layout
    OutsideClickWatcher outsideClickWatcher { *this };
    bool watcherInstalled = false;

private:
    void itemExpandedChanged (Item& item);
    int measuredWidth (Item& item) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (List)
};

/** One headed section of the list. */
struct SuggestionSection
{
    juce::String type;
    juce::String heading;
    std::vector<ChordSuggestion> suggestions;   ///< in the order they arrived
};

/** Sorts suggestions into sections by their type: in the fixed order of suggestionSectionOrder,
    or, when every type is a mode id, by distinctSuggestionTypes for the key (best-fitting
    modes first). Types without a section are left out; no section is empty.
    e.g. "dorian", "tonic" and "pivot_chord" give "Tonic" then "Dorian".
*/
std::vector<SuggestionSection> groupSuggestionsIntoSections (const std::vector<ChordSuggestion>& suggestions,
                                                             const KeyInfo& key);

/** The heading of a suggestion type's section ("secondary" is "Secondary Dominants"), or empty
    for a type that has no section. */
juce::String suggestionSectionHeading (const juce::String& type);

/** The section types in their fixed display order. */
const juce::StringArray& suggestionSectionOrder();

} // namespace harvane
