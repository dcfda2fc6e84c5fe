// The main window's texts: ApplyLanguage over its key table and the language switch.
#include "Main.h"

#include "InterfaceLanguage.h"
#include "LanguageChoice.h"
#include "ListManagerKeys.h"
#include "TwoLevelHeader.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>

namespace {

// Column 2 of the preview grids shows its title after 19 blanks.
const QString kFileTitleIndent = QString(19, u' ');

// "FInfoText[3]" -> ("FInfoText", 3).
std::optional<std::pair<QString, int>> KeptTextTarget(const QString& target)
{
    // The pattern is compiled once, and it must match the whole string: a word name, then a
    // decimal index in brackets.
    static const QRegularExpression pattern(QStringLiteral(R"(^(\w+)\[(\d+)\]$)"));
    const QRegularExpressionMatch match = pattern.match(target);
    if (!match.hasMatch())
        return std::nullopt;
    // Example: "FStatusText[2]" gives ("FStatusText", 2).
    return std::pair{match.captured(1), match.captured(2).toInt()};
}

} // namespace

void TMainForm::ApplyLanguage(uint8_t languageIndex)
{
    // ApplyKeyTable hands this callback each row with its text for languageIndex, and every target
    // of the row is set to that text.
    ApplyKeyTable(MainFormKeyTable(), languageIndex,
                  [this](const LanguageKeyRow& row, const QString& text) {
                      for (const QString& target : row.targets)
                          SetLanguageTarget(target, text);
                  });
    setWindowTitle(QStringLiteral("VeskorLumarra【列表管理】"));
    // Index 0 gives the simplified-script name; any other index gives the traditional one.
    QCoreApplication::setApplicationName(languageIndex == 0 ? QStringLiteral("播放列表管理软件")
                                                            : QStringLiteral("播放列表管理軟體"));
    SetInterfaceLanguage(languageIndex);
}

void TMainForm::SetLanguageTarget(const QString& target, const QString& text)
{
    // at() throws std::out_of_range when the index is past the array's end; a bracketed name other
    // than these two is ignored.
    if (const auto kept = KeptTextTarget(target)) {
        const auto [name, index] = *kept;
        if (name == QLatin1String("FInfoText"))
            FInfoText.at(static_cast<size_t>(index)) = text;
        else if (name == QLatin1String("FStatusText"))
            FStatusText.at(static_cast<size_t>(index)) = text;
        return;
    }
    const qsizetype dot = target.indexOf(u'.');
    // "title" is 5 characters, so the column starts at dot + 6: in "dbg_slot.title2" the dot is at
    // 8 and mid(14) gives "2".
    if (dot > 0 && target.mid(dot + 1).startsWith(QLatin1String("title"))) {
        const QString grid = target.left(dot);
        const int col = target.mid(dot + 6).toInt();
        // A PreviewGrid is tried first, and its file column gets the 19-blank indent; otherwise a
        // QTableView's two-level header takes the title, and "|" can split it.
        if (auto* preview = findChild<PreviewGrid*>(grid))
            preview->gridModel()->SetTitle(col, col == kColFile ? kFileTitleIndent + text : text);
        else if (auto* data = findChild<QTableView*>(grid))
            if (TwoLevelHeader* header = qobject_cast<TwoLevelHeader*>(data->horizontalHeader()))
                header->SetTitle(col, text);
        return;
    }
    // The rest are looked up by their full object name, and the casts run from most to least
    // specific; a plain widget counts only if it is a page of pgc1, and anything else is only
    // logged as a warning.
    QObject* control = findChild<QObject*>(target);
    if (auto* action = qobject_cast<QAction*>(control))
        action->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
    else if (auto* menu = qobject_cast<QMenu*>(control))
        menu->setTitle(text);
    else if (auto* page = qobject_cast<QWidget*>(control); page && pgc1->indexOf(page) >= 0)
        pgc1->setTabText(pgc1->indexOf(page), text);
    else
        qWarning("language target %s not found", qPrintable(target));
}

void TMainForm::mm_CTClick(QAction* sender)
{
    // 1. Which hints the status bar shows, by the kept texts of the language in force.
    const bool dragHint = StatusPanel(1) == FStatusText[1];
    const bool reorderHint = StatusPanel(2) == FStatusText[0];
    // 2. The texts of the chosen language.
    if (sender == mm_CS) {
        ApplyLanguage(0);
        FLanguage = 0;
    } else if (sender == mm_CT) {
        ApplyLanguage(1);
        FLanguage = 1;
    }
    // The sender is checked even when it is neither language item.
    sender->setChecked(true);
    // 3. The same hints in the new language.
    if (dragHint)
        SetStatusPanel(1, FStatusText[1]);
    if (reorderHint)
        SetStatusPanel(2, FStatusText[0]);
    // 4. The choice is kept; a failed write changes nothing of the above.
    WriteLanguageChoice(FLanguage);
}
