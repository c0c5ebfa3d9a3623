/*
 * Shows a printout in a dialog whose tool bar turns pages, zooms, and accepts or rejects the
 * print. The preview widget requests its pages through paintRequested, which runs the stored paint
 * callback on the printer it is given; previewChanged then refreshes the page label and buttons.
 * Print only closes the dialog as accepted, so the printing itself is left to the caller.
 */
#include "platform/printpreview.h"

#include "platform/errors.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace dayvex {

// The preview widget keeps the address of printer, so printer must outlive the dialog. paint is
// stored, because it is called again whenever the preview is regenerated.
PrintPreviewDialog::PrintPreviewDialog(QPrinter &printer, PaintPages paint, QWidget *parent)
    : QDialog(parent)
    , paint_(std::move(paint))
{
    setObjectName(QStringLiteral("dlgPrintPreview"));
    setWindowTitle(tr("Print Preview"));
    resize(760, 680);

    bar_ = new QToolBar(this);
    bar_->setObjectName(QStringLiteral("barPreview"));
    bar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Buttons appear in the order of these calls, which is how the page label comes to stand
    // between Previous and Next.
    auto add = [this](const char *name, const QString &caption, const QString &hint) {
        QAction *a = bar_->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hint);
        a->setStatusTip(hint);
        return a;
    };
    actPrint = add("actPrint", tr("Print"), tr("Print these pages"));
    actClose = add("actClose", tr("Close"), tr("Close without printing"));
    bar_->addSeparator();
    actFirst = add("actFirst", QStringLiteral("|<"), tr("First page"));
    actPrevious = add("actPrevious", QStringLiteral("<"), tr("Previous page"));
    lblPage = new QLabel(bar_);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    lblPage->setMinimumWidth(90);
    lblPage->setAlignment(Qt::AlignCenter);
    bar_->addWidget(lblPage);
    actNext = add("actNext", QStringLiteral(">"), tr("Next page"));
    actLast = add("actLast", QStringLiteral(">|"), tr("Last page"));
    bar_->addSeparator();
    actZoomOut = add("actZoomOut", tr("Zoom Out"), tr("Zoom out"));
    actZoomIn = add("actZoomIn", tr("Zoom In"), tr("Zoom in"));
    actFitWidth = add("actFitWidth", tr("Fit Width"), tr("Fit the page width"));
    actFitPage = add("actFitPage", tr("Whole Page"), tr("Show the whole page"));

    preview_ = new QPrintPreviewWidget(&printer, this);
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setZoomMode(QPrintPreviewWidget::FitInView);
    // The widget emits this when it needs its pages, so it must be connected before the dialog is
    // shown.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this,
            &PrintPreviewDialog::paintRequested);
    connect(preview_, &QPrintPreviewWidget::previewChanged, this,
            &PrintPreviewDialog::updatePageControls);

    // Scrolling moves the current page too; the page counter follows it.
    for (QScrollBar *bar : preview_->findChildren<QScrollBar *>())
        connect(bar, &QScrollBar::valueChanged, this, &PrintPreviewDialog::updatePageControls);

    connect(actPrint, &QAction::triggered, this, &QDialog::accept);
    connect(actClose, &QAction::triggered, this, &QDialog::reject);
    // A scroll bar signals only when its value really changes, so each paging command also
    // refreshes the counter itself.
    connect(actFirst, &QAction::triggered, this, [this] {
        preview_->setCurrentPage(1);
        updatePageControls();
    });
    // Pages count from 1. updatePageControls disables this action on page 1, so it does not ask
    // for page 0.
    connect(actPrevious, &QAction::triggered, this, [this] {
        preview_->setCurrentPage(preview_->currentPage() - 1);
        updatePageControls();
    });
    connect(actNext, &QAction::triggered, this, [this] {
        preview_->setCurrentPage(preview_->currentPage() + 1);
        updatePageControls();
    });
    connect(actLast, &QAction::triggered, this, [this] {
        preview_->setCurrentPage(preview_->pageCount());
        updatePageControls();
    });
    // The lambdas drop the bool that triggered carries; connected directly, it would arrive as the
    // zoom factor.
    connect(actZoomIn, &QAction::triggered, preview_, [this] { preview_->zoomIn(); });
    connect(actZoomOut, &QAction::triggered, preview_, [this] { preview_->zoomOut(); });
    connect(actFitWidth, &QAction::triggered, preview_, &QPrintPreviewWidget::fitToWidth);
    connect(actFitPage, &QAction::triggered, preview_, &QPrintPreviewWidget::fitInView);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar_);
    layout->addWidget(preview_, 1);
    actPrint->setShortcut(QKeySequence::Print);
}

int PrintPreviewDialog::pageCount() const
{
    return preview_->pageCount();
}

void PrintPreviewDialog::paintRequested(QPrinter *printer)
{
    QPainter painter;
    // The preview's own printer always opens; a failing paint shows an empty preview.
    if (!painter.begin(printer))
        return;
    // Qt does not support exceptions passing through its signal delivery, so the error has to stop
    // inside this slot.
    try {
        paint_(*printer, painter);
    } catch (const RunTimeError &) {
        // The preview shows the pages painted so far; printing them for real raises the same
        // error again, and the print command reports it there.
    }
    // Reached after a caught error as well, so the pages painted until then are completed.
    painter.end();
}

// On page 3 of 3, First and Previous are enabled, Next and Last are not. With no pages Print is
// disabled, and its shortcut with it, so an empty preview cannot be accepted that way.
void PrintPreviewDialog::updatePageControls()
{
    const int count = preview_->pageCount();
    const int current = preview_->currentPage();
    lblPage->setText(tr("Page %1 of %2").arg(current).arg(count));
    actFirst->setEnabled(current > 1);
    actPrevious->setEnabled(current > 1);
    actNext->setEnabled(current < count);
    actLast->setEnabled(current < count);
    actPrint->setEnabled(count > 0);
}

} // namespace dayvex
