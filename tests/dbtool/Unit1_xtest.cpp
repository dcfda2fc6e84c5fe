// Quarsel's windows on a real X display: every text has its glyphs and fits, and a picture of
// each window is written under build/screenshots for a person to look at.
#include "ScriptedDialogs.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace quarsel;

namespace {

// Every character that is not a space must have a glyph in the widget's font; a failure prints its
// code point in hex.
void ExpectGlyphs(const QWidget* widget, const QString& text)
{
    QFontMetrics metrics(widget->font());
    for (QChar c : text)
        EXPECT_TRUE(c.isSpace() || metrics.inFont(c))
            << "no glyph for U+" << std::hex << int(c.unicode()) << " in " << text.toStdString();
}

// Removes every '&' mnemonic marker before measuring, then requires the text's width to stay
// within the widget's contents rectangle.
void ExpectFits(const QWidget* widget, const QString& text)
{
    ExpectGlyphs(widget, text);
    QString line = text;
    line.remove('&');
    EXPECT_LE(QFontMetrics(widget->font()).horizontalAdvance(line), widget->contentsRect().width())
        << text.toStdString();
}

void Save(QWidget* widget, const QString& name)
{
    QDir().mkpath(TEST_BINARY_DIR "/screenshots");
    // The screenshot file is overwritten each run, and mkpath succeeds if the folder already
    // exists.
    QString file = QStringLiteral(TEST_BINARY_DIR "/screenshots/") + name;
    EXPECT_TRUE(widget->grab().save(file)) << file.toStdString();
}

void ShowExposed(QWidget* widget)
{
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    QTest::qWait(100); // let the window manager-less server draw the first frame
}

TEST(QuarselScreens, MainWindow)
{
    ScopedScriptedDialogs dialogs;
    // The command is fixed and its start reports success at once, so nothing is really run.
    TForm1 form({[] { return QStringLiteral("/opt/q/dbcompact"); },
                 [](const QString&, const QStringList&, CommandDone done) {
                     done(CommandOutcome{true, true, 0, {}});
                 }});
    ShowExposed(&form);
    for (QPushButton* b : {form.Button1, form.Button2, form.Button3}) {
        ExpectGlyphs(b, b->text());
        // A button whose preferred width is larger than its actual width would have its caption
        // clipped.
        EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
    }
    ExpectFits(form.GroupBox1, form.GroupBox1->title());
    ExpectGlyphs(form.Memo1, form.Memo1->toPlainText());
    // A scroll maximum of zero means all the text fits without scrolling.
    EXPECT_EQ(form.Memo1->verticalScrollBar()->maximum(), 0) << "usage notes cut off";
    for (QAction* menu : form.menuBar()->actions())
        ExpectGlyphs(form.menuBar(), menu->text());
    // The main window must not offer a maximize button.
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    Save(&form, "quarsel_main.png");
}

TEST(QuarselScreens, AboutBoxAndSupportForm)
{
    TAboutBox about;
    ShowExposed(&about);
    // Each label on the About box must have glyphs for all its text and fit on one line.
    for (QLabel* label :
         {about.ProductName, about.Version, about.Copyright, about.Comments, about.Contact})
        ExpectFits(label, label->text());
    Save(&about, "quarsel_about.png");

    TForm3 support;
    ShowExposed(&support);
    ExpectFits(support.Label1, support.Label1->text());
    ExpectGlyphs(support.Memo1, support.Memo1->toPlainText());
    EXPECT_EQ(support.Memo1->verticalScrollBar()->maximum(), 0) << "payment details cut off";
    Save(&support, "quarsel_support.png");
}

} // namespace
