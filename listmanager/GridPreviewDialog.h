#pragma once
// The print preview of a data grid: one page at a time on its paper, with the tools to move
// between pages, zoom and print. The pages are laid out in short slices between the window's
// events, so the first page shows at once however long the list is, the page count grows
// until every row has its page, and only the part of the page that shows in the window is
// drawn, at the zoom. Printing shows its progress over the preview and can be cancelled.
#include <QDialog>
#include <functional>
#include <memory>

class GridPages;
class QAction;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QTimer;

class GridPreviewDialog : public QDialog {
    Q_OBJECT
public:
    // `print` prints every page onto the printer the operator chose, its progress shown over
    // the window it is given.
    using Printing = std::function<void(QPrinter&, QWidget*)>;
    GridPreviewDialog(QPrinter& printer, std::unique_ptr<GridPages> pages, Printing print,
                      QWidget* owner);
    ~GridPreviewDialog() override;

    const GridPages& Pages() const { return *pages_; }
    // The page shown, from 0.
    int CurrentPage() const { return current_; }
    void ShowPage(int page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class PaperView;

    void LayOutSlice();
    void Zoom(double factor);
    void FitWidth();
    void UpdateTools();
    void PrintPages();

    QPrinter& printer_;
    std::unique_ptr<GridPages> pages_;
    Printing print_;
    QTimer* layout_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PaperView* paper_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* pageCount_ = nullptr;
    QAction* first_ = nullptr;
    QAction* previous_ = nullptr;
    QAction* next_ = nullptr;
    QAction* last_ = nullptr;
    int current_ = 0;
    // Screen pixels a printer dot; 0 while the page fits the width of the window.
    double zoom_ = 0;
};
