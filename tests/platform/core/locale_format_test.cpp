// Locale formats: pinned formats make and read texts; the system formats are usable.
#include "LocaleFormat.h"

#include <gtest/gtest.h>

namespace {

class LocaleFormatTest : public ::testing::Test {
protected:
    // Pins a date format, a long and a short time format and the two separators, so the expected
    // texts do not depend on the machine's locale.
    void SetUp() override
    {
        SetLocaleFormats({QStringLiteral("yyyy/M/d"), QStringLiteral("H:mm:ss"),
                          QStringLiteral("H:mm"), u'/', u':'});
    }
    // Puts the system formats back so later tests are not left with the pinned ones.
    void TearDown() override { SetLocaleFormats(SystemLocaleFormats()); }
};

TEST_F(LocaleFormatTest, PinnedFormatsMakeTexts)
{
    EXPECT_EQ(DateToStr(QDate(2024, 3, 5)), "2024/3/5");
    // "H" gives the hour without a leading zero while minutes and seconds keep two digits, so
    // 8:05:09 and 0:00:00.
    EXPECT_EQ(TimeToStr(QTime(8, 5, 9)), "8:05:09");
    EXPECT_EQ(TimeToStr(QTime(0, 0)), "0:00:00");
    EXPECT_EQ(ShortTimeToStr(QTime(21, 15)), "21:15");
    EXPECT_EQ(DateTimeToStr(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59))), "2024/3/5 23:59:59");
}

TEST_F(LocaleFormatTest, ReadsTimes)
{
    struct Case {
        const char* text;
        // An empty optional means the text must be rejected.
        std::optional<QTime> time;
    };
    // Beyond the pinned format, AM/PM suffixes are read (12 AM is midnight, 13 PM is rejected),
    // and a fraction of one to three digits after the seconds is read as milliseconds, so ".5" is
    // 500 ms.
    const Case cases[] = {
        {"8:00:00", QTime(8, 0)},
        {" 8:05:09", QTime(8, 5, 9)}, // the masked edit leaves the first digit blank
        {"08:05", QTime(8, 5)},
        {"23:59:59", QTime(23, 59, 59)},
        {"12:30:00.250", QTime(12, 30, 0, 250)},
        {"8:00:00 PM", QTime(20, 0)},
        {"12:00:00 AM", QTime(0, 0)},
        {"  :  :  ", std::nullopt}, // the empty mask
        {"25:00:00", std::nullopt},
        {"12:60:00", std::nullopt},
        {"12", std::nullopt},
        {"1:2:3:4", std::nullopt},
        {"ab:cd:ef", std::nullopt},
        {"", std::nullopt},
        {"13:00:00 PM", std::nullopt},
        {"12:30:00.5", QTime(12, 30, 0, 500)},
        {"12:30:00.", std::nullopt},
        {"12:30:00.1234", std::nullopt},
        {"12:30.5", std::nullopt},
        {"123:00", std::nullopt},
        {"12:30:", std::nullopt},
        {"ï¼ï¼:00", std::nullopt}, // full-width digits are not read
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrToTime(QString::fromUtf8(c.text)), c.time) << c.text;
}

TEST_F(LocaleFormatTest, ReadsDatesInTheOrderOfTheFormat)
{
    EXPECT_EQ(StrToDate("2024/3/5"), QDate(2024, 3, 5));
    // The order of year, month and day comes from the pinned format, yet '-' is also accepted as a
    // separator and a two-digit year such as 24 is read as 2024.
    EXPECT_EQ(StrToDate("2024-03-05"), QDate(2024, 3, 5));
    EXPECT_EQ(StrToDate("24/3/5"), QDate(2024, 3, 5));
    // An impossible day such as 30 February is rejected rather than moved into March.
    EXPECT_EQ(StrToDate("2024/2/30"), std::nullopt);
    EXPECT_EQ(StrToDate("2024/3"), std::nullopt);

    // Switches to day-month-year order with two-digit years; "99" is then read as 1999, not 2099.
    SetLocaleFormats({QStringLiteral("dd.MM.yy"), QStringLiteral("HH:mm:ss"),
                      QStringLiteral("HH:mm"), u'.', u':'});
    EXPECT_EQ(DateToStr(QDate(2024, 3, 5)), "05.03.24");
    EXPECT_EQ(StrToDate("05.03.24"), QDate(2024, 3, 5));
    EXPECT_EQ(StrToDate("05.03.99"), QDate(1999, 3, 5));
}

TEST_F(LocaleFormatTest, ReadsDateTimesAndTimesAloneOnTheBaseDate)
{
    // A time alone lands on 1899-12-30, and every result is in UTC.
    EXPECT_EQ(StrToDateTime("12:30:00"), QDateTime(QDate(1899, 12, 30), QTime(12, 30), Qt::UTC));
    EXPECT_EQ(StrToDateTime("2024/3/5"), QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(StrToDateTime("2024/3/5 8:00:00"),
              QDateTime(QDate(2024, 3, 5), QTime(8, 0), Qt::UTC));
    // Text left over after a valid date makes the whole text invalid.
    EXPECT_EQ(StrToDateTime("2024/3/5 x"), std::nullopt);
}

TEST_F(LocaleFormatTest, SystemFormatsReadBackWhatTheyWrite)
{
    SetLocaleFormats(SystemLocaleFormats());
    const LocaleFormats& f = localeFormats();
    // The system long time format must have no 't' (time zone) field, which a read could not turn
    // back into a time.
    EXPECT_FALSE(f.longTime.contains(u't'));
    const QTime t(21, 15, 7);
    EXPECT_EQ(StrToTime(TimeToStr(t)), t) << TimeToStr(t).toStdString();
    const QDate d(2024, 12, 31);
    EXPECT_EQ(StrToDate(DateToStr(d)), d) << DateToStr(d).toStdString();
}

} // namespace
