/*
 * Builds the About box entirely in its constructor: a sunken panel with the program icon, name,
 * version and contact lines in a grid, and an OK button below it that accepts the dialog. The
 * layout's fixed-size constraint keeps the dialog exactly as large as its contents ask, with no
 * resizing.
 */
#include "Unit2.h"
#include "ProgramIcon.h"
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarsel {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About"));
    // Only a title bar and a close button; there are no minimize or maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    Panel1 = new QFrame;
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);

    ProgramIcon = new QLabel;
    // The member named ProgramIcon hides the function of the same name, hence the quarsel::
    // qualifier to reach the icon.
    ProgramIcon->setPixmap(quarsel::ProgramIcon().pixmap(48, 48));
    ProgramIcon->setFixedSize(48, 48);
    ProgramIcon->setScaledContents(true);

    ProductName = new QLabel(QStringLiteral("Quarsel"));
    QFont bold = ProductName->font();
    bold.setBold(true);
    ProductName->setFont(bold);

    Version = new QLabel(QStringLiteral("1.0.0 Builde 0703"));
    QPalette red = Version->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Version->setPalette(red);

    Copyright = new QLabel(QStringLiteral("作者：Quarsel 开发组"));
    Comments = new QLabel(QStringLiteral("电子邮件：support@quarsel.example"));
    Contact = new QLabel(QStringLiteral("网址：www.quarsel.example"));
    // Selectable so the operator can copy the contact lines.
    for (QLabel* label : {Copyright, Comments, Contact})
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* panel = new QGridLayout(Panel1);
    panel->setContentsMargins(12, 12, 16, 12);
    panel->setHorizontalSpacing(14);
    // The icon spans rows 0 and 1, held at the top, beside the name and the version.
    panel->addWidget(ProgramIcon, 0, 0, 2, 1, Qt::AlignTop);
    panel->addWidget(ProductName, 0, 1);
    panel->addWidget(Version, 1, 1);
    panel->addWidget(Copyright, 2, 1);
    panel->addWidget(Comments, 3, 1);
    panel->addWidget(Contact, 4, 1);

    OKButton = new QPushButton(QStringLiteral("OK"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* column = new QVBoxLayout(this);
    column->addWidget(Panel1);
    column->addWidget(OKButton, 0, Qt::AlignHCenter);
    column->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace quarsel
