/*
 * Builds the About dialog by hand with fixed geometry. The labels are filled first with the key
 * table's default texts, then with the program file's version and year. At each show the texts of
 * the host's language are applied again, and the widths and positions of the labels that share a
 * line are refitted. Every key row aimed at the legal notice is joined into one indented text.
 */
#include "About.h"

#include "Clock.h"
#include "LanguageKeyTable.h"
#include "WebPage.h"

#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

namespace {
const QString kMakerSuffix = QStringLiteral(" Veskor软件");
const QString kNoticeIndent = QStringLiteral("    ");
// The value GetFileDate returns for a missing file; its year is then compared with today's in
// YearLabelText.
const QDateTime kDateTimeOrigin(QDate(1899, 12, 30), QTime(0, 0));

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

void setColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}
} // namespace

QString VersionText(const VersionRecord& record)
{
    QString text = QStringLiteral("%1.%2").arg(record.major).arg(record.minor);
    // A release of 0 is left out: major 3, minor 2, build 57 reads "3.2 (Build 57)", and release 1
    // reads "3.2.1 (Build 57)".
    if (record.release > 0)
        text += QStringLiteral(".%1").arg(record.release);
    return text + QStringLiteral(" (Build %1)").arg(record.build);
}

QString YearLabelText(const QDateTime& fileDate, const QDate& today)
{
    // The fixed year is used only when both dates are invalid. Otherwise an invalid date counts as
    // year 0 and the later of the two years wins.
    if (!fileDate.isValid() && !today.isValid())
        return QStringLiteral("2009") + kMakerSuffix;
    const int year = std::max(fileDate.isValid() ? fileDate.date().year() : 0,
                              today.isValid() ? today.year() : 0);
    return QString::number(year) + kMakerSuffix;
}

QString TAboutBox::GetVersionText(const QString& filePath)
{
    const std::optional<VersionRecord> record = ReadVersionRecord(filePath);
    // Without a record the text is empty, so lbl2 shows just "V".
    return record ? VersionText(*record) : QString();
}

QDateTime TAboutBox::GetFileDate(const QString& filePath)
{
    const QFileInfo info(filePath);
    if (!info.exists())
        return kDateTimeOrigin;
    const QDateTime written = info.lastModified().toLocalTime();
    // The stored date and time have two-second steps and no fraction.
    const QTime time = written.time();
    // Odd seconds round down and milliseconds are dropped, so 13:45:37.800 becomes 13:45:36.
    return QDateTime(written.date(),
                     QTime(time.hour(), time.minute(), time.second() - time.second() % 2));
}

TAboutBox::TAboutBox(std::function<uint8_t()> language, QWidget* owner, const QString& programFile)
    : QDialog(owner), language_(std::move(language)), programFile_(programFile)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("关于本软件"));
    // The size is fixed because every child below has absolute geometry and no layout manages it.
    setFixedSize(380, 208);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(8, 8, 364, 160);

    ProgramIcon = makeLabel(Panel1, "ProgramIcon", QRect(10, 10, 64, 64));
    ProgramIcon->setAlignment(Qt::AlignCenter);
    // A Qt resource image, scaled into the 64x64 icon label with its aspect ratio kept.
    const QPixmap picture(QStringLiteral(":/about.png"));
    ProgramIcon->setPixmap(
        picture.scaled(ProgramIcon->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    ProductName = makeLabel(Panel1, "ProductName", QRect(84, 10, 272, 24));
    QFont productFont = ProductName->font();
    productFont.setBold(true);
    productFont.setPixelSize(16);
    ProductName->setFont(productFont);
    setColor(ProductName, QColor(0, 0, 128));

    lbl2 = makeLabel(Panel1, "lbl2", QRect(84, 36, 272, 18));
    setColor(lbl2, Qt::red);
    lbl4 = makeLabel(Panel1, "lbl4", QRect(84, 56, 120, 18));
    lbl5 = makeLabel(Panel1, "lbl5", QRect(204, 56, 150, 18));
    QFont linkFont = lbl5->font();
    linkFont.setUnderline(true);
    lbl5->setFont(linkFont);
    setColor(lbl5, Qt::blue);
    lbl5->setCursor(Qt::PointingHandCursor);
    lbl5->setText(kMakerWebAddressText);
    // The dialog filters lbl5's events so that a left-button release on it opens the web address.
    lbl5->installEventFilter(this);
    lbl3 = makeLabel(Panel1, "lbl3", QRect(84, 76, 272, 18));

    lbl1 = makeLabel(Panel1, "lbl1", QRect(10, 98, 344, 36));
    lbl1->setWordWrap(true);
    lbl1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setColor(lbl1, Qt::blue);

    lblYear = makeLabel(Panel1, "lblYear", QRect(10, 136, 80, 18));
    lblYear->setText(QStringLiteral("Copyright ©"));
    lbl6 = makeLabel(Panel1, "lbl6", QRect(90, 136, 120, 18));
    Comments = makeLabel(Panel1, "Comments", QRect(210, 136, 144, 18));

    OKButton = new QPushButton(this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(152, 176, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

    // The built-in texts are the simplified defaults of the key table.
    QString notice = kNoticeIndent;
    for (const LanguageKeyRow& row : AboutBoxKeyTable()) {
        for (const QString& target : row.targets) {
            // Every row aimed at lbl1 is appended to one notice, so the legal rows join in table
            // order after the indent. Other targets are looked up as child labels by object name,
            // and then as OKButton.
            if (target == QLatin1String("lbl1"))
                notice += row.defaultText;
            else if (auto* label = findChild<QLabel*>(target))
                label->setText(row.defaultText);
            else if (target == OKButton->objectName())
                OKButton->setText(row.defaultText);
        }
    }
    lbl1->setText(notice);

    FormCreate();
    // Runs last because it sizes the labels to the texts just set.
    placeFlowingLabels();
}

void TAboutBox::FormCreate()
{
    lbl2->setText(QStringLiteral("V") + GetVersionText(programFile_));
    lbl6->setText(YearLabelText(GetFileDate(programFile_), currentClock().now().date()));
}

void TAboutBox::FormShow()
{
    // Without a callback, 255 is used; like any value other than 0 or 1 it matches neither branch,
    // so the current texts and title stay.
    const uint8_t language = language_ ? language_() : uint8_t(255);
    if (language == 0) {
        ApplyLanguage(0);
        setWindowTitle(QStringLiteral("关于"));
    } else if (language == 1) {
        ApplyLanguage(1);
        setWindowTitle(QStringLiteral("關于"));
    }
}

void TAboutBox::ApplyLanguage(uint8_t languageIndex)
{
    // The notice is rebuilt from the indent on each call, so repeated shows do not append the
    // texts twice.
    QString notice = kNoticeIndent;
    ApplyKeyTable(AboutBoxKeyTable(), languageIndex,
                  [&](const LanguageKeyRow& row, const QString& text) {
                      for (const QString& target : row.targets) {
                          if (target == QLatin1String("lbl1"))
                              notice += text;
                          else if (auto* label = findChild<QLabel*>(target))
                              label->setText(text);
                          else if (target == OKButton->objectName())
                              OKButton->setText(text);
                      }
                  });
    lbl1->setText(notice);
    // The new texts have new widths, so the labels that share a line are refitted.
    placeFlowingLabels();
}

void TAboutBox::OKButtonClick()
{
    accept();
}

void TAboutBox::lbl5Click()
{
    OpenWebPage(kMakerWebAddress);
}

// The link follows its caption, the year follows its fixed label and the rights notice the
// year, whatever length the texts of the language have.
void TAboutBox::placeFlowingLabels()
{
    auto fitWidth = [](QLabel* label) {
        // The width becomes the text's advance plus 2 pixels, and the height is kept.
        label->resize(label->fontMetrics().horizontalAdvance(label->text()) + 2, label->height());
    };
    // The left label is fitted first, so the next one is placed from its real width: with lbl4 at
    // x 84 fitted to 100 px, lbl5 moves to 84+100+2 = 186 on the same row.
    auto placeAfter = [&](QLabel* label, QLabel* left, int gap) {
        fitWidth(left);
        label->move(left->x() + left->width() + gap, left->y());
        fitWidth(label);
    };
    placeAfter(lbl5, lbl4, 2);
    placeAfter(lbl6, lblYear, 3);
    // Must follow the line above, because Comments is placed from lbl6's newly fitted width.
    placeAfter(Comments, lbl6, 10);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    // The language texts are applied before the base class handles the show.
    FormShow();
    QDialog::showEvent(event);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lbl5 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lbl5Click();
        // Returning true consumes the release, so nothing else acts on it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
