/*
 * Builds the start-time dialog and carries out one edit. FormCreate runs at the end of the
 * constructor and shows the record number and start time of one row: the query page's stored row,
 * or the remembered row of the active preview grid. btn1Click parses the masked input and writes
 * the new time back to that same place. Both pick the place from pgc1's page index, where 2 and
 * above means the query page. An unparsable time or a failing store shows an error box and keeps
 * the dialog open; only a stored time accepts it.
 */
#include "Settime.h"

#include "Dialogs.h"
#include "ListManagerKeys.h"
#include "Main.h"
#include "TimeMask.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <stdexcept>

QString SetTimeCaption(uint8_t languageIndex)
{
    return languageIndex == 0 ? QStringLiteral("设置播放时刻") : QStringLiteral("設置播放時刻");
}

TForm_SetTime::TForm_SetTime(TMainForm* mainForm, QWidget* owner) : QDialog(owner), main_(mainForm)
{
    setObjectName(QStringLiteral("Form_SetTime"));
    setWindowTitle(QStringLiteral("设定播放时刻"));
    // Makes a fixed-size dialog with only a title and a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    lbl4 = new QLabel(QStringLiteral("设定记录号："), this);
    lbl1 = new QLabel(QStringLiteral("原播放时刻："), this);
    lbl2 = new QLabel(QStringLiteral("新播放时刻："), this);
    lbl3 = new QLabel(QStringLiteral("注意：格式为hhmmss，否则会出错"), this);
    lbl3->setStyleSheet(QStringLiteral("color: red"));
    medt1 = new QLineEdit(this);
    medt1->setInputMask(kSetTimeInputMask);
    medt1->setMaxLength(8);
    // Input methods are off so that every character goes through the mask key by key.
    medt1->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Lets eventFilter see medt1's keys before the line edit handles them.
    medt1->installEventFilter(this);
    btn1 = new QPushButton(QStringLiteral("设定(Enter)"), this);
    btn2 = new QPushButton(QStringLiteral("取消(Esc)"), this);
    // As the default button, btn1 is pressed by Enter in medt1; btn2 does not become the default
    // when it is focused.
    btn1->setDefault(true);
    btn1->setAutoDefault(true);
    btn2->setAutoDefault(false);
    const char* names[] = {"lbl4", "lbl1", "lbl2", "lbl3", "medt1", "btn1", "btn2"};
    QWidget* controls[] = {lbl4, lbl1, lbl2, lbl3, medt1, btn1, btn2};
    for (int i = 0; i < 7; ++i)
        controls[i]->setObjectName(QString::fromLatin1(names[i]));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl4);
    layout->addWidget(lbl1);
    auto* editRow = new QHBoxLayout;
    editRow->addWidget(lbl2);
    editRow->addWidget(medt1, 1);
    layout->addLayout(editRow);
    layout->addWidget(lbl3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn1);
    buttons->addWidget(btn2);
    layout->addLayout(buttons);

    connect(btn1, &QPushButton::clicked, this, [this] { btn1Click(); });
    connect(btn2, &QPushButton::clicked, this, [this] { btn2Click(); });
    // Runs last because it writes into the labels built above.
    FormCreate();
}

TForm_SetTime::~TForm_SetTime() = default;

void TForm_SetTime::ApplyLanguage(uint8_t languageIndex)
{
    ApplyKeyTable(SetTimeKeyTable(), languageIndex,
                  [this](const LanguageKeyRow& row, const QString& text) {
                      for (const QString& target : row.targets) {
                          // A key row may name several targets. The FLabelText entries are
                          // prefixes that FormCreate joins with the number and the time, not
                          // widgets.
                          if (target == QLatin1String("FLabelText[0]"))
                              FLabelText[0] = text;
                          else if (target == QLatin1String("FLabelText[1]"))
                              FLabelText[1] = text;
                          else if (target == QLatin1String("lbl2"))
                              lbl2->setText(text);
                          else if (target == QLatin1String("lbl3"))
                              lbl3->setText(text);
                          else if (target == QLatin1String("btn1"))
                              btn1->setText(text);
                          else if (target == QLatin1String("btn2"))
                              btn2->setText(text);
                      }
                  });
}

void TForm_SetTime::FormCreate()
{
    const uint8_t language = main_->FLanguage;
    // Any other language index leaves the texts set in the constructor.
    if (language == 0 || language == 1) {
        ApplyLanguage(language);
        setWindowTitle(SetTimeCaption(language));
    }
    if (main_->pgc1->currentIndex() >= 2) {
        // The query page: the current stored row.
        const auto& row = main_->queryRow;
        // The stored row is reached through optional callbacks. A missing callback shows 0, or no
        // time at all, since an invalid QTime formats to an empty string.
        const int number = row.recordNumber ? row.recordNumber() : 0;
        const QTime start = row.begintime ? row.begintime() : QTime();
        lbl4->setText(FLabelText[0] + QString::number(number));
        lbl1->setText(FLabelText[1] + start.toString(QStringLiteral("HH:mm:ss")));
    } else {
        // FAutoGridActive 1 picks the automatic page's remembered row; any other value picks the
        // manual one.
        const int32_t row = main_->FAutoGridActive == 1 ? main_->FAutoRow : main_->FManualRow;
        lbl4->setText(FLabelText[0] + QString::number(row));
        lbl1->setText(FLabelText[1] + main_->ActiveGrid()->Cells(kColStart, row));
    }
}

bool TForm_SetTime::eventFilter(QObject* watched, QEvent* event)
{
    // A blank typed at the hour's first digit leaves that digit blank, as the mask allows.
    if (watched == medt1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && medt1->cursorPosition() == 0) {
        // Deleting the selected first position blanks it under the mask, and then the cursor moves
        // to the next digit. Returning true keeps the space from reaching the line edit.
        medt1->setSelection(0, 1);
        medt1->del();
        medt1->setCursorPosition(1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QString TForm_SetTime::MaskedText() const
{
    return MaskedEditText(medt1->displayText());
}

void TForm_SetTime::refuse()
{
    ShowMessageBox(QStringLiteral("播放时刻不正确！请重新设定！"), QStringLiteral("设定出错"),
                   MessageIcon::Error, MessageButtons::Ok, true, nullptr);
    // The field is emptied and refocused so that a new time can be typed.
    medt1->clear();
    medt1->setFocus();
}

void TForm_SetTime::btn1Click()
{
    const QString text = MaskedText();
    const std::optional<QTime> time = ParseMaskedTime(text);
    if (!time) {
        refuse();
        return;
    }
    if (main_->pgc1->currentIndex() >= 2) {
        // A missing setter and any std::exception from the store both end in refuse.
        try {
            if (!main_->queryRow.setBegintime)
                throw std::runtime_error("no stored row");
            main_->queryRow.setBegintime(*time);
        } catch (const std::exception&) {
            refuse();
            return;
        }
    } else {
        // Picks the row the same way as FormCreate, so the new time lands on the row that was
        // shown.
        const int32_t row = main_->FAutoGridActive == 1 ? main_->FAutoRow : main_->FManualRow;
        // The grid gets the masked text as typed, not the parsed time formatted again.
        main_->ActiveGrid()->SetCells(kColStart, row, text);
    }
    accept();
}

void TForm_SetTime::btn2Click()
{
    reject();
}
