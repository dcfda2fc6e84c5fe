/*
 * Builds the support dialog in its constructor, in one column: a bold navy heading, a read-only
 * text with the payment details, and an OK button that closes the dialog.
 */
#include "Unit3.h"
#include "ProgramIcon.h"
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarsel {

namespace {

const QString kPaymentDetails =
    QStringLiteral("如果您觉得本软件对您有帮助，欢迎资助作者，让本软件不断完善。\n"
                   "\n"
                   "银行汇款\n"
                   "  开户银行：示例银行 城南支行\n"
                   "  户    名：Quarsel 开发组\n"
                   "  账    号：6222 0000 1234 5678 901\n"
                   "\n"
                   "邮局汇款\n"
                   "  地    址：示例市 示例路 1 号\n"
                   "  收 款 人：Quarsel 开发组\n"
                   "\n"
                   "汇款后请发电子邮件至 support@quarsel.example 告知，谢谢！");

}

TForm3::TForm3(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("资助"));
    setWindowIcon(SupportIcon());

    Label1 = new QLabel(QStringLiteral("感谢您为Quarsel提供资助"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont heading = Label1->font();
    heading.setBold(true);
    // The heading is 1.2 times the default font size.
    heading.setPointSizeF(heading.pointSizeF() * 1.2);
    Label1->setFont(heading);
    QPalette navy = Label1->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label1->setPalette(navy);

    Memo1 = new QPlainTextEdit(kPaymentDetails);
    Memo1->setReadOnly(true);
    // At least 460 pixels wide and sixteen line heights tall, more than the twelve lines of
    // kPaymentDetails.
    Memo1->setMinimumSize(460, Memo1->fontMetrics().lineSpacing() * 16);

    Button1 = new QPushButton(QStringLiteral("OK"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);

    auto* column = new QVBoxLayout(this);
    column->addWidget(Label1);
    column->addWidget(Memo1);
    column->addWidget(Button1, 0, Qt::AlignHCenter);
}

void TForm3::Button1Click()
{
    // Closing the dialog also ends its exec call in N2Click.
    close();
}

} // namespace quarsel
