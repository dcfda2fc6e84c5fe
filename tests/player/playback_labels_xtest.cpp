// The main window's labels as playback fills them, in the fonts of a real X display: the
// start and end of a slot stand on one line in modes 4 and 5, the status bar has the design's
// panels, and the clock stays whole beside them. Screenshots go to build/screenshots/.
#include "PlaybackFixture.h"

#include <QDir>
#include <QGroupBox>
#include <QStatusBar>

namespace {

class PlaybackLabels : public PlaybackTest {
protected:
    PlaybackLabels()
    {
        // The operator's system writes dates with two-digit months and days.
        SetLocaleFormats({QStringLiteral("yyyy-MM-dd"), QStringLiteral("HH:mm:ss"),
                          QStringLiteral("HH:mm"), u'-', u':'});
        QDir().mkpath(shots());
    }
    static QString shots() { return QStringLiteral(TEST_BINARY_DIR "/screenshots"); }

    // How many lines a label's text takes at the label's width.
    static int linesOf(const QLabel* label)
    {
        const QRect room = label->contentsRect();
        const QRect needed = label->fontMetrics().boundingRect(
            QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, label->text());
        return (needed.height() + label->fontMetrics().lineSpacing() / 2)
            / label->fontMetrics().lineSpacing();
    }
};

// The start and end of a slot in modes 4 and 5, in both languages: a slot later today on one
// line of the box; a slot on a later day, whose dates make the text wider than the box, on two
// lines broken between the start and the end, never inside a word.
TEST_F(PlaybackLabels, SlotTimesBreakOnlyBetweenStartAndEnd)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    clip(QStringLiteral("s.mpg"));
    struct Case {
        const char* what;
        int id;
        QTime start, end;
        const char* endText;
        int lines;
    };
    const Case cases[] = {
        {"later today", 160000, QTime(15, 0, 0), QTime(16, 0, 0), "16:00:00", 1},
        {"tomorrow", 93000, QTime(9, 0, 0), QTime(9, 30, 0), "2026-05-13  09:30:00", 2},
    };
    for (const Case& c : cases)
        for (int language : {0, 1})
            for (int mode : {4, 5}) {
                SCOPED_TRACE(testing::Message()
                             << c.what << ", language " << language << ", mode " << mode);
                sql(QStringLiteral("DELETE FROM slot; DELETE FROM slotrecycle;"));
                slotRow(c.id, c.start, c.end); // the clock stands at 14:30
                rotationRow(QStringLiteral("s.mpg"), QStringLiteral("slotrecycle"), c.id);
                chooseLanguage(language);
                options(mode, QStringLiteral("0200"));
                RecordingForm& f = startForm();
                f.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
                f.btn_Start->click();
                QTest::qWait(100);
                const QString text = f.lbl9->text();
                ASSERT_TRUE(text.endsWith(QLatin1String(c.endText))) << text.toStdString();
                f.grab().save(QStringLiteral("%1/player_slot_times_%2_%3_mode%4.png")
                                  .arg(shots(), QString::number(c.id))
                                  .arg(language)
                                  .arg(mode));
                EXPECT_EQ(linesOf(f.lbl9), c.lines) << text.toStdString();
                // Each part, the start and the end, fits the label's width whole.
                const qsizetype endAt = text.indexOf(f.FInfoText.value(c.lines == 1 ? 5 : 7));
                ASSERT_GT(endAt, 0);
                for (const QString& part : {text.left(endAt).trimmed(), text.mid(endAt)})
                    EXPECT_LE(f.lbl9->fontMetrics().horizontalAdvance(part),
                              f.lbl9->contentsRect().width())
                        << part.toStdString();
                if (c.lines == 1) {
                    EXPECT_LE(f.lbl9->fontMetrics().horizontalAdvance(text),
                              f.lbl9->contentsRect().width());
                }
                EXPECT_TRUE(f.grp5->contentsRect().contains(f.lbl9->geometry()));
                f.btn_StopClick(nullptr);
                form.reset();
            }
}

// The status panels are 150, 150 and 100 pixels wide; the clock's panel takes the rest and
// shows the whole date and time.
TEST_F(PlaybackLabels, StatusPanelsHaveTheDesignWidthsAndTheClockStaysWhole)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        chooseLanguage(language);
        options(1);
        TForm1& f = startForm();
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.tmr1Timer();
        QTest::qWait(50);
        const QLabel* const* panels = f.stat1Panels;
        EXPECT_EQ(panels[0]->width(), 150);
        EXPECT_EQ(panels[1]->width(), 150);
        EXPECT_EQ(panels[2]->width(), 100);
        EXPECT_GE(panels[3]->width(), 50);
        const QString clock = panels[3]->text();
        EXPECT_TRUE(clock.endsWith(QStringLiteral("2026-05-12 14:30:00"))) << clock.toStdString();
        EXPECT_LE(panels[3]->fontMetrics().horizontalAdvance(clock),
                  panels[3]->contentsRect().width())
            << clock.toStdString();
        EXPECT_LE(panels[3]->geometry().right(), f.statusBar()->contentsRect().right());
        f.statusBar()->grab().save(
            QStringLiteral("%1/player_status_bar_%2.png").arg(shots()).arg(language));
        form.reset();
    }
}

} // namespace
