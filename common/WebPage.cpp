/*
 * Passes the address to StartWebBrowser without checking whether a browser started.
 */
#include "WebPage.h"

#include "HelpViewer.h"

void OpenWebPage(const QString& address)
{
    StartWebBrowser(address);
}
