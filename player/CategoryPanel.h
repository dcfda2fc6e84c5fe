#pragma once
// A category panel of the main window's left column: a caption bar that collapses and
// expands the controls below it.
#include <QWidget>

class QToolButton;
class QVBoxLayout;

class CategoryPanel : public QWidget {
    Q_OBJECT
public:
    explicit CategoryPanel(const QString& caption, QWidget* parent = nullptr);

    QString caption() const;
    void setCaption(const QString& caption);
    bool collapsed() const;
    void setCollapsed(bool collapsed);
    // The area that holds the panel's controls.
    QWidget* body() const { return body_; }

private:
    QToolButton* header_;
    QWidget* body_;
};
