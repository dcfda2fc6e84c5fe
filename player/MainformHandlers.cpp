// Binds the events of the main window's controls to their handlers. Setting a radio button
// or a check box in code runs its handler when its state changes, as a click does.
#include "Mainform.h"

#include "Timer.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

// Binds handlers that take the sending control as their argument. Every control named here must
// already exist.
void TForm1::ConnectHandlers()
{
    auto onAction = [this](QAction* action, void (TForm1::*handler)(QObject*)) {
        connect(action, &QAction::triggered, this,
                [this, action, handler] { (this->*handler)(action); });
    };
    // Buttons call their handler on clicked, so setting their state in code does not run it.
    auto onClick = [this](QAbstractButton* button, void (TForm1::*handler)(QObject*)) {
        connect(button, &QAbstractButton::clicked, this,
                [this, button, handler] { (this->*handler)(button); });
    };
    // The handler runs only when a radio turns on. Unchecking the previous radio in a group
    // therefore gives no second call, and each selection runs the handler exactly once.
    auto onSelect = [this](QRadioButton* radio, void (TForm1::*handler)(QObject*)) {
        connect(radio, &QRadioButton::toggled, this, [this, radio, handler](bool on) {
            if (on)
                (this->*handler)(radio);
        });
    };

    onAction(fManager, &TForm1::btn_listClick);
    onAction(fCompress, &TForm1::fCompressExecute);
    onAction(fExit, &TForm1::fExitExecute);
    onAction(aList, &TForm1::FileExecute);
    onAction(lSimple, &TForm1::lSimpleExecute);
    onAction(lTradition, &TForm1::lTraditionExecute);
    onAction(Help, &TForm1::HelpExecute);
    onAction(ccOfficial, &TForm1::ccOfficialExecute);
    onAction(ccDownloadSite, &TForm1::ccDownloadSiteExecute);
    onAction(ccGoogle, &TForm1::ccGoogleExecute);
    onAction(cCopyright, &TForm1::cCopyrightExecute);
    onAction(pRestore, &TForm1::pRestoreExecute);
    onAction(pPlay, &TForm1::btn_StartClick);
    onAction(pStop, &TForm1::btn_StopClick);

    onClick(btn_list, &TForm1::btn_listClick);
    onClick(btn_Save, &TForm1::btn_SaveClick);
    onClick(btn_hide, &TForm1::btn_hideClick);
    onClick(btn_Exit, &TForm1::fExitExecute);
    onClick(btn_Start, &TForm1::btn_StartClick);
    onClick(btn_Stop, &TForm1::btn_StopClick);
    onClick(btn_Open, &TForm1::btn_OpenClick);
    onClick(btn_Open1, &TForm1::btn_OpenClick);
    onClick(btn_App, &TForm1::btn_AppClick);
    onClick(btn2, &TForm1::btn2Click);

    // All five play-mode radios share one handler, which receives the chosen radio as its
    // argument.
    for (QRadioButton* r : {rb_schOnly, rb_tcycle, rb_cycOnly, rb_tBothPlay, rb_BothPlay})
        onSelect(r, &TForm1::rb_schOnlyClick);
    onSelect(rb1, &TForm1::rb1Click);
    onSelect(rb2, &TForm1::rb2Click);
    // Check boxes call chk1Click when checked and when unchecked, including when changed in code.
    for (QCheckBox* box : {chk1, chk2, chk_time, chk_random})
        connect(box, &QCheckBox::toggled, this, [this, box] { chk1Click(box); });
    // Each text change runs the handler, including text set in code.
    for (QLineEdit* edit : {lbledt3, lbledt_cycle})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { lbledt3Change(edit); });
    for (QLineEdit* edit : {lbledt4, lbledt1, lbledt2})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { lbledt4Change(edit); });

    tmr1->OnTimer = [this] { tmr1Timer(); };

    // The window, caption and system pages connect their own controls last.
    ConnectPlayWindowCommands();
    ConnectCaptionPage();
    ConnectSystemPage();
}
