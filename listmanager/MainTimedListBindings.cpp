// Binds the controls of the automatic and the manual page to their handlers, and makes the
// hidden media player MTest that the three pages share.
#include "Main.h"

#include "MediaPlayer.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

void TMainForm::BindTimedListPages()
{
    MTest = new MediaPlayer(this);
    MTest->setObjectName(QStringLiteral("MTest"));

    auto onClick = [this](QPushButton* button, void (TMainForm::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    onClick(btn_aadd, &TMainForm::btn_aaddClick);
    onClick(btn_Replace, &TMainForm::btn_ReplaceClick);
    onClick(btn_Insert, &TMainForm::btn_InsertClick);
    onClick(btn1, &TMainForm::btn1Click);
    onClick(btn_Preview, &TMainForm::btn_PreviewClick);
    onClick(btn2, &TMainForm::btn2Click);
    onClick(btn_amake, &TMainForm::btn_amakeClick);
    onClick(btn_Addcycle, &TMainForm::btn_AddcycleClick);
    onClick(btn_Rpcycle, &TMainForm::btn_RpcycleClick);
    onClick(btn_Incycle, &TMainForm::btn_IncycleClick);
    onClick(btn_Playtimes, &TMainForm::btn_PlaytimesClick);
    onClick(btn8, &TMainForm::btn8Click);
    onClick(btn_manul, &TMainForm::btn_manulClick);
    onClick(btn_autotest, &TMainForm::btn_autotestClick);
    onClick(btn_manualtest, &TMainForm::btn_manualtestClick);
    onClick(btn_ordertest, &TMainForm::btn_ordertestClick);

    connect(rb_addauto, &QRadioButton::clicked, this, [this] { rb_addautoClick(rb_addauto); });
    connect(rb_addmanual, &QRadioButton::clicked, this,
            [this] { rb_addmanualClick(rb_addmanual); });

    // A check box set in code runs its handler as a click does, so the boxes follow each
    // other however they change.
    connect(chk_aweek, &QCheckBox::toggled, this, [this] { chk_aweekClick(); });
    for (QCheckBox* box : {chk_amon, chk_atue, chk_awed, chk_athu, chk_afri, chk_asat, chk_asun})
        connect(box, &QCheckBox::toggled, this, [this] { chk_amonClick(); });
    connect(chk_maweek, &QCheckBox::toggled, this, [this] { chk_maweekClick(); });
    for (QCheckBox* box : {chk_mmon, chk_mtue, chk_mwed, chk_mthu, chk_mfri, chk_msat, chk_msun})
        connect(box, &QCheckBox::toggled, this, [this] { chk_mmonClick(); });
}
