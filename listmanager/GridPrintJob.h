#pragma once
// Prints the pages of a data grid from the window thread a slice at a time: between slices
// the window answers, a progress window tells how far the print has come, and its Cancel (or
// Escape, or closing it) ends the print. A cancelled print is aborted as far as the printer
// allows; a file being printed into is removed, so that no part of a list is left looking
// like the whole of it.
class GridPages;
class QPrinter;
class QWidget;

enum class PrintOutcome { Printed, Cancelled, Failed };

// How long one slice may hold the window, in milliseconds.
constexpr int kPrintSliceMs = 30;

// Lays out what `pages` has not laid out yet and paints every page onto `printer`; the
// progress window is owned by `owner` and blocks every other window while it shows. Failed:
// the printer could not be started or refused a page (nothing reported here).
PrintOutcome PrintGridPages(QPrinter& printer, GridPages& pages, QWidget* owner,
                            int sliceMs = kPrintSliceMs);
