// What playback tells the operator while it runs by itself: media that cannot be played, a
// list with nothing left to play, a damaged play list file, errors of the end-of-play and timer
// handlers. Such a box never holds playback up: it opens once the handler that reported has
// returned, one at a time, and what comes up while one is open waits for it to close (the
// latest only), so that a fault met on every pass of a looping list never piles boxes up.
#include "Mainform.h"

#include "ConnectionString.h"
#include "DataError.h"
#include "Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTimer>
#include <utility>

void TForm1::ShowPlaybackNotice(const QString& text, const QString& caption)
{
    if (FNoticeOpen) {
        FNoticePending = {text, caption};
        return;
    }
    FNoticeOpen = true;
    QTimer::singleShot(0, this, [this, text, caption] {
        const QPointer<TForm1> alive(this);
        FMessageText = text;
        ShowMessageBox(text, caption, MessageIcon::Error, MessageButtons::Ok, true, this);
        if (!alive)
            return;
        FNoticeOpen = false;
        if (FNoticePending) {
            const auto [nextText, nextCaption] = *std::exchange(FNoticePending, std::nullopt);
            ShowPlaybackNotice(nextText, nextCaption);
        }
    });
}

// Each damaged file is named once per start.
void TForm1::ReportDamagedMedia(const QStringList& files)
{
    QStringList fresh;
    for (const QString& file : files)
        if (!FReportedMedia.contains(file) && !fresh.contains(file))
            fresh << file;
    if (fresh.isEmpty())
        return;
    for (const QString& file : std::as_const(fresh))
        FReportedMedia.insert(file);
    ShowPlaybackNotice(GetMessageText(QStringLiteral("A29")) + QStringLiteral("\n\n")
                           + fresh.join(u'\n'),
                       GetMessageText(QStringLiteral("A245")));
}

// No row of the list can be played: the list stops, and the notice says whether its files are
// missing or damaged (naming those).
void TForm1::ReportUnplayableList(const QStringList& damaged)
{
    btn_StopClick(nullptr);
    if (damaged.isEmpty()) {
        ShowPlaybackNotice(GetMessageText(QStringLiteral("A27")),
                           GetMessageText(QStringLiteral("A245")));
        return;
    }
    QStringList files = damaged;
    files.removeDuplicates();
    for (const QString& file : std::as_const(files))
        FReportedMedia.insert(file);
    ShowPlaybackNotice(GetMessageText(QStringLiteral("A30")) + QStringLiteral("\n\n")
                           + files.join(u'\n'),
                       GetMessageText(QStringLiteral("A245")));
}

QString TForm1::DamagedListText(const std::exception& error) const
{
    const auto* data = dynamic_cast<const DataError*>(&error);
    if (!data || data->cause() != DataError::Cause::Damaged)
        return QString();
    const QString file = ConnectionString(con1.connectionString()).dataSourceFile();
    return GetMessageText(QStringLiteral("A31")) + QStringLiteral("\n\n")
           + QDir::toNativeSeparators(file) + QStringLiteral("\n\n")
           + GetMessageText(QStringLiteral("A311"));
}

void TForm1::ReportPlaybackError(const std::exception& error)
{
    if (const QString damaged = DamagedListText(error); !damaged.isEmpty()) {
        ShowPlaybackNotice(damaged, GetMessageText(QStringLiteral("A245")));
        return;
    }
    ShowPlaybackNotice(QString::fromStdString(error.what()), QCoreApplication::applicationName());
}
