#pragma once
// The support form: thanks, and how to support the maker.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quarsel {

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    void Button1Click();

    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;
};

} // namespace quarsel
