#pragma once

#include "platform/dialogs.h"

#include <QDialog>

class QAction;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QToolBar;

namespace dayvex {

// The preview of a printout before any paper is used: the pages exactly as the printer would
// get them (same paper, orientation and resolution), with page stepping and zoom. Print ends
// the preview accepted, so the command goes on to print; Close (or Escape) ends it rejected.
class PrintPreviewDialog final : public QDialog
{
    Q_OBJECT

public:
    PrintPreviewDialog(QPrinter &printer, PaintPages paint, QWidget *parent = nullptr);

    QPrintPreviewWidget *preview() const { return preview_; }
    // The number of pages in the preview (after it was first drawn, which showing does).
    int pageCount() const;

    QAction *actPrint = nullptr;
    QAction *actClose = nullptr;
    QAction *actFirst = nullptr, *actPrevious = nullptr, *actNext = nullptr, *actLast = nullptr;
    QAction *actZoomIn = nullptr, *actZoomOut = nullptr, *actFitWidth = nullptr,
            *actFitPage = nullptr;
    QLabel *lblPage = nullptr;

private:
    void paintRequested(QPrinter *printer);
    void updatePageControls();

    PaintPages paint_;
    QToolBar *bar_ = nullptr;
    QPrintPreviewWidget *preview_ = nullptr;
};

} // namespace dayvex
