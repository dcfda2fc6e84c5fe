// Starting the other programs of the system, the help viewer, the About box and web pages.
#include "Mainform.h"

#include "About.h"
#include "HelpTopic.h"
#include "LaunchProgram.h"
#include "ProgramFolder.h"
#include "WebPage.h"

namespace {
// The three pages opened by the web commands. The first one is built from kMakerWebAddress.
const QString kOfficialPage = kMakerWebAddress + QStringLiteral("download/");
const QString kDownloadSitePage = QStringLiteral("http://soft.veskor.com/lumarra/");
const QString kSearchPage =
    QStringLiteral("https://www.google.com/search?q=Veskor%20VeskorLumarra");
} // namespace

// The launch commands pass the same language, message text, parent and OS major version, and
// differ only in the program they start.
void TForm1::btn_listClick(QObject*)
{
    LaunchProgram(PlayerStartsListManager(), FLanguage, FMessageText, this, FOsMajorVersion);
}

void TForm1::fCompressExecute(QObject*)
{
    LaunchProgram(PlayerStartsDbTool(), FLanguage, FMessageText, this, FOsMajorVersion);
}

void TForm1::HelpExecute(QObject*)
{
    // When the help topic cannot be shown, an error box with message keys A8 and A245 follows.
    // Nothing else is reported.
    if (!ShowHelpTopic(ProgramFolderPath(QStringLiteral("help.chm")),
                       QStringLiteral("firstrun.htm")))
        ShowMessage({QStringLiteral("A8")}, QStringLiteral("A245"), MessageIcon::Error);
}

void TForm1::cCopyrightExecute(QObject*)
{
    // The About box reads the language through a callback, so it gets FLanguage when it asks.
    // exec() keeps the box modal until it closes.
    TAboutBox about([this] { return FLanguage; }, this);
    about.exec();
}

void TForm1::ccOfficialExecute(QObject*)
{
    OpenWebPage(kOfficialPage);
}

void TForm1::ccDownloadSiteExecute(QObject*)
{
    OpenWebPage(kDownloadSitePage);
}

void TForm1::ccGoogleExecute(QObject*)
{
    OpenWebPage(kSearchPage);
}
