/*
 * Pins each shared sign constant to its exact UTF-8 bytes. It compares each one as a juce::String
 * against the decoded bytes and byte for byte through toRawUTF8, so a wrong code point or a wrong
 * encoding each make it fail.
 */
#include "theory/Glyphs.h"

#include "Utf8Text.h"

#include <gtest/gtest.h>

TEST (Glyphs, EachSignIsTheIntendedCharacter)
{
    struct Row { const juce::String& glyph; const char* expectedUtf8; };

    const Row rows[] {
        { harvane::sharpSign,          "\xe2\x99\xaf" },
        { harvane::flatSign,           "\xe2\x99\xad" },
        { harvane::diminishedSign,     "\xc2\xb0" },
        { harvane::halfDiminishedSign, "\xc3\xb8" },
        { harvane::arrowSeparator,     " \xe2\x86\x92 " },
        { harvane::superscriptPlus,    "\xe2\x81\xba" },
        { harvane::superscriptSix,     "\xe2\x81\xb6" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.expectedUtf8);
        EXPECT_EQ (row.glyph, utf8 (row.expectedUtf8));
        EXPECT_STREQ (row.glyph.toRawUTF8(), row.expectedUtf8);
    }
}
