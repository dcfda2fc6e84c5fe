// The start-time edit's mask on a Qt line edit.
#include "TimeMask.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

TEST(TimeMask, ParsesFilledMasksOnly)
{
    struct Case {
        const char* text;
        std::optional<QTime> time;
    } cases[] = {
        {"21:15:00", QTime(21, 15, 0)},  {" 8:05:09", QTime(8, 5, 9)},
        {"08:05:09", QTime(8, 5, 9)},    {"00:00:00", QTime(0, 0, 0)},
        {"23:59:59", QTime(23, 59, 59)}, {"25:00:00", std::nullopt},
        {"24:00:00", std::nullopt},      {"12:60:00", std::nullopt},
        {"12:00:60", std::nullopt},      {"  :  :  ", std::nullopt},
        {"1 :00:00", std::nullopt},      {"12:3 :00", std::nullopt},
        {"12:30:0 ", std::nullopt},      {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseMaskedTime(QString::fromLatin1(c.text)), c.time) << c.text;
}

TEST(TimeMask, LineEditTakesDigitsAtTheirPlaces)
{
    QLineEdit edit;
    edit.setInputMask(kSetTimeInputMask);
    EXPECT_EQ(MaskedEditText(edit.displayText()), kSetTimeEmptyText);
    QTest::keyClicks(&edit, "211500");
    EXPECT_EQ(MaskedEditText(edit.displayText()), "21:15:00");
    // Letters and separators are not taken; the separators stay where they are.
    edit.clear();
    QTest::keyClicks(&edit, "0a8:3x0");
    EXPECT_EQ(MaskedEditText(edit.displayText()), "08:30:  ");
    EXPECT_FALSE(ParseMaskedTime(MaskedEditText(edit.displayText())));
    // The hour's first digit may stay blank (the cursor steps over it).
    edit.clear();
    QTest::keyClick(&edit, Qt::Key_Right);
    QTest::keyClicks(&edit, "71500");
    EXPECT_EQ(MaskedEditText(edit.displayText()), " 7:15:00");
    EXPECT_EQ(ParseMaskedTime(MaskedEditText(edit.displayText())), QTime(7, 15, 0));
}
