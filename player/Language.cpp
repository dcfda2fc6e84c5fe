/*
 * Builds the language chooser as a fixed-size dialog with two radio items and an OK button. Each
 * time the dialog is shown, the item texts are filled from the chooser's key table. OK stores the
 * selected index, sets the owner's language actions and applies the language before the dialog is
 * accepted.
 */
#include "Language.h"

#include "LanguageChoice.h"
#include "Mainform.h"
#include "PlayerKeys.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TForm_Language::TForm_Language(TForm1* owner) : QDialog(owner), main_(owner)
{
    setObjectName(QStringLiteral("Form_Language"));
    setWindowTitle(QStringLiteral("Welcome"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    rg1 = new QGroupBox(QStringLiteral("Select Language"), this);
    rg1->setObjectName(QStringLiteral("rg1"));
    rg1Item0 = new QRadioButton(rg1);
    rg1Item0->setObjectName(QStringLiteral("rg1Item0"));
    rg1Item1 = new QRadioButton(rg1);
    rg1Item1->setObjectName(QStringLiteral("rg1Item1"));
    auto* items = new QHBoxLayout(rg1);
    items->addWidget(rg1Item0);
    items->addWidget(rg1Item1);
    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rg1);
    layout->addWidget(OK, 0, Qt::AlignHCenter);
    connect(OK, &QPushButton::clicked, this, [this] {
        OKClick();
        accept();
    });
    // The width is at least 280 pixels, whatever the size hint asks for.
    setFixedSize(sizeHint().expandedTo(QSize(280, 0)));
    CentreOnScreen(this);
}

void TForm_Language::showEvent(QShowEvent* event)
{
    // The item texts are set before the base handler runs, so they are in place when the dialog
    // appears.
    FormShow();
    QDialog::showEvent(event);
}

void TForm_Language::FormShow()
{
    // Each language names itself from its own file, whatever language.ini holds.
    ApplyKeyTable(LanguageChooserKeyTable(), 0,
                  [this](const LanguageKeyRow& row, const QString& text) {
                      for (const QString& target : row.targets)
                          (target.endsWith(u'0') ? rg1Item0 : rg1Item1)->setText(text);
                  });
}

int TForm_Language::ItemIndex() const
{
    if (rg1Item0->isChecked())
        return 0;
    if (rg1Item1->isChecked())
        return 1;
    return -1;
}

void TForm_Language::OKClick()
{
    const int index = ItemIndex();
    WriteLanguageChoice(index);
    main_->FLanguage = static_cast<uint8_t>(index);
    // Index 0 checks lSimple and 1 checks lTradition, so the menu agrees with the choice before
    // ApplyLanguage runs.
    if (index == 0)
        main_->lSimple->setChecked(true);
    else if (index == 1)
        main_->lTradition->setChecked(true);
    main_->ApplyLanguage(static_cast<uint8_t>(index));
}
