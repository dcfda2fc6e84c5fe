/*
 * Builds the caption editor: it fills its labels from the main window's active grid when
 * constructed, and on confirm writes the edited text into that grid's caption cell. The row is
 * taken from the main window's auto row when FAutoGridActive is 1, and from its manual row
 * otherwise. Texts start in simplified Chinese and are relabelled on each show through the key
 * table, which finds its widgets by object name.
 */
#include "Caution.h"

#include "ListManagerKeys.h"
#include "Main.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString CautionCaption(uint8_t languageIndex)
{
    // Index 0 gives simplified Chinese; every other index, not only 1, gives traditional.
    return languageIndex == 0 ? QStringLiteral("设置滚动字幕内容")
                              : QStringLiteral("設置滾動字幕內容");
}

QString CaptionCounterText(const QString& prefix, const QString& text)
{
    // The "/255" is literal, not read from kCaptionMaxLength; "abc" with prefix "字数检查：" gives
    // "字数检查：3/255".
    return prefix + QString::number(text.size()) + QStringLiteral("/255");
}

namespace {

QLabel* MarkedLabel(QWidget* parent, const char* color)
{
    auto* label = new QLabel(parent);
    label->setStyleSheet(
        QStringLiteral("color: %1; text-decoration: underline").arg(QLatin1String(color)));
    // Plain text, so a file name or caption that holds markup is shown as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TForm_Caution::TForm_Caution(TMainForm* mainForm, QWidget* owner) : QDialog(owner), main_(mainForm)
{
    setObjectName(QStringLiteral("Form_Caution"));
    setWindowTitle(CautionCaption(0));
    lbl1 = new QLabel(QStringLiteral("媒体序号："), this);
    lbl2 = new QLabel(QStringLiteral("媒体名称："), this);
    lbl3 = new QLabel(QStringLiteral("原字幕内容："), this);
    lbl4 = new QLabel(QStringLiteral("字数检查：0/255"), this);
    lbl_id = MarkedLabel(this, "red");
    lbl_name = MarkedLabel(this, "red");
    lbl_text = MarkedLabel(this, "blue");
    lbl_text->setWordWrap(true);
    lbledt1Label = new QLabel(QStringLiteral("更新字幕内容："), this);
    lbledt1 = new QLineEdit(this);
    lbledt1->setMaxLength(kCaptionMaxLength);
    lbledt1->setMinimumWidth(420);
    btn1 = new QPushButton(QStringLiteral("确定更改 (Enter)"), this);
    btn2 = new QPushButton(QStringLiteral("放弃更改 (Esc)"), this);
    btn1->setDefault(true);
    btn2->setAutoDefault(false);
    // The two arrays pair by position, and the loop covers exactly their 11 entries. The key
    // table's targets are matched against these names, so renaming one stops its text from
    // following the language.
    const char* names[] = {"lbl1",     "lbl2",          "lbl3",    "lbl4", "lbl_id", "lbl_name",
                           "lbl_text", "lbledt1.label", "lbledt1", "btn1", "btn2"};
    QWidget* controls[] = {lbl1,     lbl2,         lbl3,    lbl4, lbl_id, lbl_name,
                           lbl_text, lbledt1Label, lbledt1, btn1, btn2};
    for (int i = 0; i < 11; ++i)
        controls[i]->setObjectName(QString::fromLatin1(names[i]));

    auto* grid = new QGridLayout;
    grid->addWidget(lbl1, 0, 0);
    grid->addWidget(lbl_id, 0, 1);
    grid->addWidget(lbl2, 1, 0);
    grid->addWidget(lbl_name, 1, 1);
    grid->addWidget(lbl3, 2, 0, Qt::AlignTop);
    grid->addWidget(lbl_text, 2, 1);
    grid->addWidget(lbledt1Label, 3, 0);
    grid->addWidget(lbledt1, 3, 1);
    grid->addWidget(lbl4, 4, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn1);
    buttons->addWidget(btn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(lbledt1, &QLineEdit::textChanged, this, [this] { lbledt1Change(); });
    connect(btn1, &QPushButton::clicked, this, [this] { btn1Click(); });
    connect(btn2, &QPushButton::clicked, this, &QDialog::reject);
    // Runs last, after every label exists; the row is read once here, so the labels show the row
    // that was current when the dialog was built.
    FormCreate();
}

TForm_Caution::~TForm_Caution() = default;

void TForm_Caution::FormCreate()
{
    const int32_t row = main_->FAutoGridActive == 1 ? main_->FAutoRow : main_->FManualRow;
    const PreviewGrid* grid = main_->ActiveGrid();
    lbl_id->setText(QString::number(row));
    lbl_name->setText(grid->Cells(kColFile, row));
    lbl_text->setText(grid->Cells(kColCaption, row));
}

void TForm_Caution::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TForm_Caution::FormShow()
{
    const uint8_t language = main_->FLanguage;
    // Any other language leaves the texts and title set at construction.
    if (language != 0 && language != 1)
        return;
    ApplyLanguage(language);
    setWindowTitle(CautionCaption(language));
}

void TForm_Caution::ApplyLanguage(uint8_t languageIndex)
{
    ApplyKeyTable(CautionKeyTable(), languageIndex,
                  [this](const LanguageKeyRow& row, const QString& text) {
                      for (const QString& target : row.targets) {
                          // FCounterText is a stored prefix, not a widget. A label is looked for
                          // before a button, and a target that matches neither is skipped.
                          if (target == QLatin1String("FCounterText"))
                              FCounterText = text;
                          else if (auto* label = findChild<QLabel*>(target))
                              label->setText(text);
                          else if (auto* button = findChild<QPushButton*>(target))
                              button->setText(text);
                      }
                  });
    // Redraws the counter, since its prefix may just have changed.
    lbledt1Change();
}

void TForm_Caution::lbledt1Change()
{
    lbl4->setText(CaptionCounterText(FCounterText, lbledt1->text()));
}

void TForm_Caution::btn1Click()
{
    // The row is read again at click time by the same rule as FormCreate; an empty edit writes an
    // empty caption.
    const int32_t row = main_->FAutoGridActive == 1 ? main_->FAutoRow : main_->FManualRow;
    main_->ActiveGrid()->SetCells(kColCaption, row, lbledt1->text());
    accept();
}
