/*
 * Checks OwnDirection, which takes a text's direction from its first letter that has one, looking
 * past placeholders, markup, entities and escapes unless nothing else is there; with no
 * directional letter at all, the direction passed in is returned.
 */
#include <gtest/gtest.h>

#include "editor/ui/TextDirection.h"

using lingua::editor::ui::OwnDirection;

TEST(OwnDirection, TheFirstLetterWithADirectionOutsideSymbolsDecides)
{
    struct Case {
        const char16_t* text;
        Qt::LayoutDirection expected;
    };
    const Qt::LayoutDirection ltr = Qt::LeftToRight;
    const Qt::LayoutDirection rtl = Qt::RightToLeft;
    const Case cases[] = {
        {u"Save &As...", ltr},
        {u"... \u062D\u0641\u0638 Save", rtl},
        {u"%d \u0645\u0644\u0641\u0627\u062A", rtl},
        {u"%-5.2f \u0645\u0644\u0641", rtl},
        {u"{count} \u0645\u0644\u0641", rtl},
        {u"<b>\u062D\u0641\u0638</b>", rtl},
        {u"&amp; \u062D\u0641\u0638", rtl},
        {u"\\n\u062D\u0641\u0638", rtl},
        {u"\u062D\u0641\u0638 %s file", rtl},
        {u"%d \u4EF6", ltr},
        {u"%d", ltr},        // only a symbol: its letter decides
        {u"{\u0627}", rtl},  // the same
        {u"... 123 !", rtl}, // nothing with a direction: the window's
        {u"", rtl},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(OwnDirection(text, rtl), c.expected) << text.toStdString();
    }
    // With a left-to-right fallback, "..." comes back left to right, so the fallback follows the
    // argument.
    EXPECT_EQ(OwnDirection(QStringLiteral("..."), ltr), ltr);
}
