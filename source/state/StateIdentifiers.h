/*
 * Fixed juce::Identifier constants that name every element type and attribute stored in the
 * library file and the session tree. Each is an inline variable at namespace scope, so every
 * translation unit that includes the header shares one object per name. A juce::Identifier
 * compares by its pooled string, so two constants spelled alike are the same name wherever they
 * are used.
 */
#pragma once

#include <juce_core/juce_core.h>

namespace harvane
{

/** The names of every element and attribute that the library file and the session tree store.

    Stored projects and libraries depend on these exact spellings: never rename one. Each constant
    is created once, when the program starts, and shared by the library file and the session tree.
    The entry's tempo and the pattern's tempo share the name "bpm"; the chord's length and the
    pattern note's length share the name "duration".
*/
namespace ids
{
    // Elements
    inline const juce::Identifier HarvaneState     { "HarvaneState" };
    // Element names become tag names in the XML text and types in the value tree. Both forms match
    // them exactly, letter case included, so each must stay a valid XML name.
    inline const juce::Identifier Progression      { "Progression" };
    inline const juce::Identifier Saved            { "Saved" };
    inline const juce::Identifier Chord            { "Chord" };
    inline const juce::Identifier SavedProgression { "SavedProgression" };
    inline const juce::Identifier KeyChanges       { "KeyChanges" };
    inline const juce::Identifier KeyChange        { "KeyChange" };
    inline const juce::Identifier Folders          { "Folders" };
    inline const juce::Identifier Folder           { "Folder" };
    inline const juce::Identifier Pattern          { "Pattern" };
    inline const juce::Identifier Notes            { "Notes" };
    inline const juce::Identifier Note             { "Note" };
    inline const juce::Identifier CCs              { "CCs" };
    inline const juce::Identifier CC               { "CC" };
    inline const juce::Identifier Melody           { "Melody" };
    inline const juce::Identifier Ev               { "Ev" };

    // Chord attributes
    inline const juce::Identifier chordId      { "chordId" };
    // Attribute names are matched exactly too. A missing or misspelt one reads back as the
    // caller's default through the readStored functions; nothing fails.
    inline const juce::Identifier root         { "root" };
    inline const juce::Identifier quality      { "quality" };
    inline const juce::Identifier extensions   { "extensions" };
    inline const juce::Identifier display      { "display" };
    inline const juce::Identifier type         { "type" };
    inline const juce::Identifier numeral      { "numeral" };
    inline const juce::Identifier inversion    { "inversion" };
    inline const juce::Identifier octave       { "octave" };
    inline const juce::Identifier bass         { "bass" };
    inline const juce::Identifier upperRoot    { "upperRoot" };
    inline const juce::Identifier upperQuality { "upperQuality" };
    inline const juce::Identifier melodyNote   { "melodyNote" };
    // ids::duration and ids::noteDuration hold the same text, so they compare equal as
    // identifiers. Setting one on a tree overwrites the other, and a lookup by either finds the
    // same attribute.
    inline const juce::Identifier duration     { "duration" };
    inline const juce::Identifier tied         { "tied" };

    // Keys, key changes and meter
    inline const juce::Identifier keyRoot      { "keyRoot" };
    inline const juce::Identifier keyMode      { "keyMode" };
    inline const juce::Identifier keyOverride  { "keyOverride" };
    inline const juce::Identifier meterNum     { "meterNum" };
    inline const juce::Identifier meterDen     { "meterDen" };
    // afterChordId is only a name: nothing here ties its value to any chordId, so keeping the two
    // consistent is left to the code that writes and reads them.
    inline const juce::Identifier afterChordId { "afterChordId" };

    // Voicing, keyboard and view options
    inline const juce::Identifier openVoicingEnabled     { "openVoicingEnabled" };
    inline const juce::Identifier equalVoices            { "equalVoices" };
    inline const juce::Identifier dupBass                { "dupBass" };
    inline const juce::Identifier dupBassOct             { "dupBassOct" };
    inline const juce::Identifier voiceLeading           { "voiceLeading" };
    inline const juce::Identifier keyboardTriggerEnabled { "keyboardTriggerEnabled" };
    inline const juce::Identifier triggerRootNote        { "triggerRootNote" };
    inline const juce::Identifier chordVelocity          { "chordVelocity" };
    inline const juce::Identifier melodyVelocity         { "melodyVelocity" };
    inline const juce::Identifier filter                 { "filter" };
    inline const juce::Identifier viewMode               { "viewMode" };
    inline const juce::Identifier activeId               { "activeId" };

    // Library entries and folders
    inline const juce::Identifier id        { "id" };
    // Each of these is spelled differently from every chord attribute above, so an element can
    // carry id and chordId side by side.
    inline const juce::Identifier name      { "name" };
    inline const juce::Identifier bpm       { "bpm" };
    inline const juce::Identifier folder    { "folder" };
    inline const juce::Identifier color     { "color" };
    inline const juce::Identifier collapsed { "collapsed" };

    // Patterns
    inline const juce::Identifier totalBeats    { "totalBeats" };
    // This is the same identifier as ids::bpm, so one element can never hold two different tempo
    // attributes.
    inline const juce::Identifier patternBpm    { "bpm" };
    inline const juce::Identifier tsNum         { "tsNum" };
    inline const juce::Identifier tsDen         { "tsDen" };
    inline const juce::Identifier metronome     { "metronome" };
    inline const juce::Identifier preCount      { "preCount" };
    inline const juce::Identifier recordFromDaw { "recordFromDaw" };
    inline const juce::Identifier bars          { "bars" };
    inline const juce::Identifier grouping      { "grouping" };
    inline const juce::Identifier strict        { "strict" };
    inline const juce::Identifier start         { "start" };
    inline const juce::Identifier noteDuration  { "duration" };
    inline const juce::Identifier midi          { "midi" };
    inline const juce::Identifier velocity      { "velocity" };
    inline const juce::Identifier voiceIndex    { "voiceIndex" };
    inline const juce::Identifier octaveShift   { "octaveShift" };
    inline const juce::Identifier beat          { "beat" };
    inline const juce::Identifier num           { "num" };
    inline const juce::Identifier value         { "value" };

    // Melody events
    inline const juce::Identifier b  { "b" };
    inline const juce::Identifier on { "on" };
    inline const juce::Identifier n  { "n" };
    inline const juce::Identifier v  { "v" };
} // namespace ids

} // namespace harvane
