// Handlers of the system page and of the caption page that the main window's own handlers and
// the playback call. They act once those parts of the player are in place; until then they
// do nothing.
#include "Mainform.h"

void TForm1::btn_AppClick(QObject*)
{
}

void TForm1::btn2Click(QObject*)
{
}

void TForm1::LoadSystemSettings()
{
}

void TForm1::ArmScheduledAction()
{
}

void TForm1::PerformSystemAction(uint8_t)
{
}
