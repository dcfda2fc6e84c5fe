// Handlers of playback that the main window's own handlers call. They act once playback is
// in place; until then they do nothing.
#include "Mainform.h"

void TForm1::btn_StartClick(QObject*)
{
}

void TForm1::btn_StopClick(QObject*)
{
}

void TForm1::ShowFirstRotationAsNext()
{
}
