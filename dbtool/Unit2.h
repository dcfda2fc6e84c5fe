#pragma once
// Quarsel's own About box: its icon, name, version and the maker's contact details.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace quarsel {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* Comments = nullptr;
    QLabel* Contact = nullptr;
    QPushButton* OKButton = nullptr;
};

} // namespace quarsel
