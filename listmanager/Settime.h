#pragma once
// TForm_SetTime, the start-time dialog: sets the start time of the current row of the target
// preview grid (the automatic or the manual page) or, on the query page, of the current stored
// row of the timed list. It reads the main window's state when it is created and writes its
// result itself.
#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class TMainForm;

class TForm_SetTime : public QDialog {
    Q_OBJECT
public:
    explicit TForm_SetTime(TMainForm* mainForm, QWidget* owner = nullptr);
    ~TForm_SetTime() override;

    void ApplyLanguage(uint8_t languageIndex);
    void btn1Click();
    void btn2Click();

    QLabel* lbl4;
    QLabel* lbl1;
    QLabel* lbl2;
    QLabel* lbl3;
    QLineEdit* medt1;
    QPushButton* btn1;
    QPushButton* btn2;

    // The text of medt1 as the mask gives it ("  :  :  " when nothing is typed).
    QString MaskedText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void refuse();

    TMainForm* main_;
    std::array<QString, 2> FLabelText;
};

// The window caption of the dialog for a language index.
QString SetTimeCaption(uint8_t languageIndex);
