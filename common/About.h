#pragma once
// TAboutBox, the About box of both the list manager and the player: product name, the
// version and build of the running program file, the maker's web address as a link, a
// feedback line, a legal notice, a rights notice and a year. Its texts come from the language
// files in the language of the host program's main window, applied at every show.
#include "ProgramFolder.h"
#include "VersionRecord.h"

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // language gives the FLanguage of the host program's main window when the box is shown.
    explicit TAboutBox(std::function<uint8_t()> language, QWidget* owner = nullptr,
                       const QString& programFile = ProgramFile());

    void ApplyLanguage(uint8_t languageIndex);

    // "major.minor[.release] (Build n)" of a program file; empty without a version record.
    static QString GetVersionText(const QString& filePath);
    // The last-write time of a file as a local date-time in two-second steps; the date-time
    // origin (30 December 1899) when the file is not found.
    static QDateTime GetFileDate(const QString& filePath);

    // The components.
    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* lbl2;     // version
    QLabel* lbl4;     // caption of the web address
    QLabel* lbl5;     // the web address, a link
    QLabel* lbl3;     // feedback line
    QLabel* lbl1;     // legal notice
    QLabel* lblYear;  // the fixed label left of the year label
    QLabel* lbl6;     // year label
    QLabel* Comments; // rights notice
    QPushButton* OKButton;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void OKButtonClick();
    void lbl5Click();
    void placeFlowingLabels();

    std::function<uint8_t()> language_;
    QString programFile_;
};

// The version text of a version record: major.minor, then .release when above 0, then
// " (Build n)".
QString VersionText(const VersionRecord& record);
// The year label: the later of the file's year and today's, then " Veskor软件".
QString YearLabelText(const QDateTime& fileDate, const QDate& today);
