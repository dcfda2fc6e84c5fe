#pragma once
// TForm_Caution, the caption editor: sets the rolling caption of the current row of the target
// preview grid. The edit takes at most 255 characters; a counter follows it.
#include <QDialog>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class TMainForm;

inline constexpr int kCaptionMaxLength = 255;

class TForm_Caution : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Caution(TMainForm* mainForm, QWidget* owner = nullptr);
    ~TForm_Caution() override;

    void ApplyLanguage(uint8_t languageIndex);
    void FormShow();
    void lbledt1Change();
    void btn1Click();

    QLabel* lbl1;
    QLabel* lbl2;
    QLabel* lbl3;
    QLabel* lbl4;
    QLabel* lbl_id;
    QLabel* lbl_name;
    QLabel* lbl_text;
    QLabel* lbledt1Label;
    QLineEdit* lbledt1;
    QPushButton* btn1;
    QPushButton* btn2;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();

    TMainForm* main_;
    QString FCounterText;
};

// The window caption of the dialog for a language index.
QString CautionCaption(uint8_t languageIndex);
// The counter text: prefix, the number of UTF-16 units, "/255".
QString CaptionCounterText(const QString& prefix, const QString& text);
