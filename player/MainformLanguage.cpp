// The texts of the main window: message texts, applying a language to every control and kept
// text, and the two commands that switch the language.
#include "Mainform.h"

#include "CategoryPanel.h"
#include "InterfaceLanguage.h"
#include "LanguageChoice.h"
#include "MessageText.h"
#include "PlayerKeys.h"
#include "ProductTitle.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSystemTrayIcon>
#include <QTabWidget>

// Looks up the message for key in the language now in force (FLanguage), so callers never pass a
// language of their own.
QString TForm1::GetMessageText(const QString& key) const
{
    return ::GetMessageText(key, FLanguage);
}

// Routes one target of the key table to what it names, and returns false when nothing matches, so
// a target with no widget behind it changes nothing. A target of the form FStatusText[n] or
// FInfoText[n] replaces a kept text. "name.label" sets the label nameLabel, "name.itemN" sets the
// radio button nameItemN and "name.hint" sets a tooltip. A bare name sets an action's text, a tab
// title, a panel caption, a group title, or a button or label text, tried in that order.
bool TForm1::SetTargetText(const QString& target, const QString& text)
{
    // Static, so the pattern is compiled once. Capture 1 picks the list and capture 2 the index;
    // \d+ allows no sign.
    static const QRegularExpression kept(QStringLiteral("^(FStatusText|FInfoText)\\[(\\d+)\\]$"));
    if (const auto match = kept.match(target); match.hasMatch()) {
        QStringList& texts =
            match.captured(1) == QStringLiteral("FStatusText") ? FStatusText : FInfoText;
        const int index = match.captured(2).toInt();
        // An index past the end is refused, and the list is not grown. For example, FStatusText[3]
        // with three kept texts returns false.
        if (index >= texts.size())
            return false;
        texts[index] = text;
        return true;
    }
    const int dot = target.indexOf(u'.');
    const QString name = dot < 0 ? target : target.left(dot);
    const QString part = dot < 0 ? QString() : target.mid(dot + 1);
    // pnl3 is a frame with no text of its own, so its bare name is sent to the label pnl3Caption
    // that is built inside it.
    if (part == QStringLiteral("label") || (part.isEmpty() && name == QStringLiteral("pnl3"))) {
        const QString labelName =
            part.isEmpty() ? name + QStringLiteral("Caption") : name + QStringLiteral("Label");
        QLabel* label = findChild<QLabel*>(labelName);
        if (label)
            label->setText(text);
        return label != nullptr;
    }
    if (part.startsWith(QStringLiteral("item"))) {
        // "item" is four characters long, so "rg_position.item1" looks for rg_positionItem1.
        auto* item = findChild<QRadioButton*>(name + QStringLiteral("Item") + part.mid(4));
        if (item)
            item->setText(text);
        return item != nullptr;
    }
    if (part == QStringLiteral("hint")) {
        auto* control = findChild<QWidget*>(name);
        if (control)
            control->setToolTip(text);
        return control != nullptr;
    }
    // Actions are searched before widgets, and a match ends the search. A name that belongs to an
    // action therefore never reaches the widget cases below.
    if (QAction* action = findChild<QAction*>(name)) {
        action->setText(text);
        return true;
    }
    QWidget* control = findChild<QWidget*>(name);
    if (!control)
        return false;
    // A page of pgc1 is relabelled through its tab title. This is tested before the widget kinds
    // because the pages are plain QWidgets.
    if (const int page = pgc1->indexOf(control); page >= 0)
        pgc1->setTabText(page, text);
    else if (auto* panel = qobject_cast<CategoryPanel*>(control))
        panel->setCaption(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else
        return false;
    return true;
}

void TForm1::ApplyLanguage(uint8_t languageIndex)
{
    // Every row gives its text in the chosen language and the targets that show it. A target that
    // SetTargetText cannot place is ignored.
    ApplyKeyTable(
        PlayerMainFormKeyTable(), languageIndex,
        [this](const LanguageKeyRow& row, const QString& text) {
            for (const QString& target : row.targets)
                SetTargetText(target, text);
            // The tray commands follow the play buttons.
            if (row.section == QStringLiteral("BUTTON") && row.key == QStringLiteral("A3"))
                pPlay->setText(btn_Start->text() + QStringLiteral("(&P)"));
            if (row.section == QStringLiteral("BUTTON") && row.key == QStringLiteral("A4"))
                pStop->setText(btn_Stop->text() + QStringLiteral("(&S)"));
        });

    // Selecting the mode again lets the mode handler relabel the item boxes in the new texts.
    FApplyingLanguage = true;
    // The checked mode's radio button is noted first. A different radio (rb_tBothPlay when
    // rb_schOnly is checked, otherwise rb_schOnly) is checked next, so that checking the noted one
    // again is a real change. FApplyingLanguage is true only during this round.
    QRadioButton* noted = ModeRadio(CheckedMode());
    // Whether rb_schOnly's font is red is recorded before the round of checks and set again after
    // it.
    const bool firstRed = FontIsRed(rb_schOnly);
    (rb_schOnly->isChecked() ? rb_tBothPlay : rb_schOnly)->setChecked(true);
    noted->setChecked(true);
    if (firstRed)
        SetFontColor(rb_schOnly, Qt::red);
    FApplyingLanguage = false;

    // The same title goes to the window, the application name and the tray tooltip. Boxes
    // captioned with applicationName, as in ReportPlaybackError, therefore follow the language
    // too.
    const QString title = ProductTitle(languageIndex);
    setWindowTitle(title);
    QCoreApplication::setApplicationName(title);
    SetInterfaceLanguage(languageIndex);
    trycn1->setToolTip(title);
}

// Serves both language commands. Sender lTradition selects index 1, and any other sender, null
// included, selects index 0.
void TForm1::lSimpleExecute(QObject* sender)
{
    const uint8_t language = sender == lTradition ? 1 : 0;
    ApplyLanguage(language);
    // The index is stored only after every text is applied. The stored value is then used to
    // redraw the playback state and is written as the saved choice.
    FLanguage = language;
    // Panel 0 shows the same state in the new language.
    ShowPlaybackState(FPlaybackState);
    // A failed write is not reported: the language stays applied until the program ends.
    WriteLanguageChoice(FLanguage);
}

// Shares lSimpleExecute, where the sender alone picks the language.
void TForm1::lTraditionExecute(QObject* sender)
{
    lSimpleExecute(sender);
}
