#pragma once
// TForm_Language, the chooser shown at the player's first start while language.ini holds no
// language: two items naming the languages, each in its own script, and OK. OK stores the
// choice and applies it to the main window; closing the dialog otherwise stores nothing.
#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;
class TForm1;

class TForm_Language : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Language(TForm1* owner);

    void FormShow();
    void OKClick();
    // The selected item: 0, 1, or -1 when none is selected.
    int ItemIndex() const;

    QGroupBox* rg1;
    QRadioButton* rg1Item0;
    QRadioButton* rg1Item1;
    QPushButton* OK;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TForm1* main_;
};
