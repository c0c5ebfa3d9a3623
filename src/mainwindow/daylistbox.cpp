/*
 * Shows the lines of a day in a list view and turns selection changes, keys and mouse moves into
 * signals or a drag. The view holds no line data: it hands new lines and their looks to its model,
 * and its getters ask the model back by role or by row. The model keeps each optional column of
 * looks either empty or as long as the lines, and its lookups rely on that. A drag takes two
 * steps: a press arms it, and a far enough move starts it.
 */
#include "mainwindow/daylistbox.h"

#include "items/daylists.h"
#include "platform/ansi.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace dayvex {

namespace {

// The mark of a line that repeats: a circle of an arrow, small enough for a 16-pixel line.
QPixmap repeatMarkPixmap(const QColor &color)
{
    QPixmap mark(12, 12);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.5));
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock: the arc starts
    // at 100 degrees and spans 290, ending at 30. The arrow head below sits at the 100-degree end
    // and points into the gap.
    painter.drawArc(QRectF(1.5, 1.5, 9, 9), 100 * 16, 290 * 16);
    painter.setBrush(color);
    painter.setPen(Qt::NoPen);
    const QPointF head[] = {{5.0, 0.0}, {9.0, 2.5}, {5.0, 5.0}};
    painter.drawPolygon(head, 3);
    return mark;
}

} // namespace

void DayListModel::setLines(std::vector<std::string> lines, DayLineLooks looks)
{
    beginResetModel();
    lines_ = std::move(lines);
    looks_ = std::move(looks);
    // A look that does not cover every line is no look at all: the lines stand on their own.
    if (looks_.fullLines.size() != lines_.size())
        looks_.fullLines.clear();
    if (looks_.hints.size() != lines_.size())
        looks_.hints.clear();
    if (looks_.errors.size() != lines_.size())
        looks_.errors.clear();
    if (looks_.recurrenceIds.size() != lines_.size())
        looks_.recurrenceIds.clear();
    if (looks_.repeats.size() != lines_.size())
        looks_.repeats.clear();
    // When this is true, repeats covers every line, since an empty column has nothing to find;
    // data() indexes the column on the strength of this flag alone.
    anyRepeats_ =
        std::find(looks_.repeats.begin(), looks_.repeats.end(), true) != looks_.repeats.end();
    if (anyRepeats_ && repeatMark_.isNull()) {
        repeatMark_ = repeatMarkPixmap(QApplication::palette().color(QPalette::Text));
        noMark_ = QPixmap(repeatMark_.size());
        noMark_.fill(Qt::transparent);
    }
    endResetModel();
}

std::string DayListModel::recurrenceId(int row) const
{
    // Checking against lines_ is enough, because setLines() leaves the column empty or equally
    // long. Row -1, which selectedRow() gives for no selection, yields an empty id here.
    if (looks_.recurrenceIds.empty() || row < 0 || row >= static_cast<int>(lines_.size()))
        return {};
    return looks_.recurrenceIds[static_cast<std::size_t>(row)];
}

bool DayListModel::repeats(int row) const
{
    return !looks_.repeats.empty() && row >= 0 && row < static_cast<int>(lines_.size()) &&
           looks_.repeats[static_cast<std::size_t>(row)];
}

QColor DayListModel::errorColor(const QPalette &palette)
{
    const bool dark = palette.color(QPalette::Base).lightness() < 128;
    return dark ? QColor(0xFF, 0x6B, 0x6B) : QColor(0xC0, 0x00, 0x00);
}

int DayListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant DayListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(lines_.size()))
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // Both forms share one layout, so the same cut fits either; they differ in encoding,
        // fullLines being UTF-8 while lines_ goes through fromAnsi().
        if (!looks_.fullLines.empty())
            return QString::fromStdString(visibleLinePart(looks_.fullLines[row]));
        return fromAnsi(visibleLinePart(lines_[row]));
    case Qt::ToolTipRole:
        if (!looks_.hints.empty() && !looks_.hints[row].empty())
            return QString::fromStdString(looks_.hints[row]);
        return {};
    case Qt::ForegroundRole:
        // An invalid value leaves a line in the view's own text colour, and shownAsError() takes
        // validity as its answer.
        if (!looks_.errors.empty() && looks_.errors[row])
            return errorColor(QApplication::palette());
        return {};
    case Qt::DecorationRole:
        if (!anyRepeats_)
            return {};
        return looks_.repeats[row] ? repeatMark_ : noMark_;
    case Qt::AccessibleDescriptionRole:
        if (!looks_.repeats.empty() && looks_.repeats[row])
            return tr("Repeats");
        return {};
    case Qt::SizeHintRole:
        return QSize(0, 16);
    default:
        return {};
    }
}

DayListBox::DayListBox(QWidget *parent)
    : QListView(parent)
    , model_(new DayListModel(this))
{
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Holds because data() gives the same size hint for every row; the view need not measure each
    // line.
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DayListBox::currentLineChanged);
}

void DayListBox::setLines(std::vector<std::string> lines, DayLineLooks looks)
{
    // Keeps the reset and clear() from emitting currentLineChanged, so a caller that shows the
    // selected line must refresh it itself.
    const QSignalBlocker blocker(selectionModel());
    model_->setLines(std::move(lines), std::move(looks));
    selectionModel()->clear();
}

int DayListBox::count() const
{
    return model_->rowCount();
}

const std::string &DayListBox::line(int row) const
{
    // A bad row throws std::out_of_range, -1 included, as the cast makes it a huge index.
    // shownText() and hint() return an empty text instead, since index() is invalid for such a
    // row.
    return model_->lines().at(static_cast<std::size_t>(row));
}

QString DayListBox::shownText(int row) const
{
    return model_->data(model_->index(row), Qt::DisplayRole).toString();
}

QString DayListBox::hint(int row) const
{
    return model_->data(model_->index(row), Qt::ToolTipRole).toString();
}

bool DayListBox::shownAsError(int row) const
{
    return model_->data(model_->index(row), Qt::ForegroundRole).isValid();
}

bool DayListBox::shownAsRepeating(int row) const
{
    return model_->repeats(row);
}

std::string DayListBox::recurrenceId(int row) const
{
    return model_->recurrenceId(row);
}

std::string DayListBox::selectedRecurrenceId() const
{
    return model_->recurrenceId(selectedRow());
}

int DayListBox::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

std::string DayListBox::selectedLine() const
{
    const int row = selectedRow();
    return row < 0 ? std::string() : line(row);
}

bool DayListBox::hasSelection() const
{
    return selectedRow() >= 0;
}

void DayListBox::selectRow(int row)
{
    if (row < 0 || row >= count()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = model_->index(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void DayListBox::keyPressEvent(QKeyEvent *event)
{
    // Without a selected line there is no current line either, so the first arrow key starts
    // at the first line instead of moving on from an outline the user never chose.
    if (!hasSelection() && selectionModel()->currentIndex().isValid())
        selectionModel()->clearCurrentIndex();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Emitted with or without a selected line, so a receiver that needs one must check.
        emit enterPressed();
        return;
    case Qt::Key_Delete:
        emit deletePressed();
        return;
    default:
        QListView::keyPressEvent(event);
    }
}

// The view makes the first line current when it gets the focus; a list whose lines were just
// rebuilt has no selected line, and so shows no current-line outline either.
void DayListBox::focusInEvent(QFocusEvent *event)
{
    QListView::focusInEvent(event);
    if (!hasSelection())
        selectionModel()->clearCurrentIndex();
}

void DayListBox::mousePressEvent(QMouseEvent *event)
{
    // The view goes first because its handling of the press selects the line, which hasSelection()
    // must then see.
    QListView::mousePressEvent(event);
    dragArmed_ =
        event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier && hasSelection();
    pressPos_ = event->position().toPoint();
}

void DayListBox::mouseMoveEvent(QMouseEvent *event)
{
    const bool onlyLeft =
        event->buttons() == Qt::LeftButton &&
        (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    if (!dragArmed_ || !onlyLeft) {
        QListView::mouseMoveEvent(event);
        return;
    }
    // The distance is across plus down: 6 right and 5 down count as 11. Shorter moves stop here,
    // so the view cannot shift the selection while a drag is armed.
    if ((event->position().toPoint() - pressPos_).manhattanLength() <
        QApplication::startDragDistance())
        return;
    // Disarmed before exec(), which runs its own event loop until the drag ends, so one press
    // starts at most one drag.
    dragArmed_ = false;
    auto *mime = new QMimeData;
    // Carries the whole stored line in its own bytes, not the shown text, so the record number
    // travels with it.
    mime->setData(QString::fromLatin1(kMimeType), QByteArray::fromStdString(selectedLine()));
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction);
}

} // namespace dayvex
