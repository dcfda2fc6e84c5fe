#pragma once
// Binding a data grid of the main window to its grid model: the grid's current row and the
// data set's current row follow each other, and a refusal of the data layer reaches the
// program's error box.
class DataSetModel;
class QString;
class QTableView;

// Shows the model in the grid (the grid's previous selection model is released) and keeps the
// current rows of both in step.
void BindDataGrid(QTableView* grid, DataSetModel* model);

// Closes the grid's open cell editor, if any: with keepText its text goes into its row first,
// as when the cursor leaves the cell; otherwise the text is dropped.
void CloseGridEditor(QTableView* grid, bool keepText);

// The class library's default error box: the error's own text under the application's title.
void ShowDefaultErrorBox(const QString& text);
