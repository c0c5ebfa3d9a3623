/*
 * Presents the month calendar to assistive programs as a table with one accessible object per day
 * cell. The table computes names, places and the selection from the calendar's model on each
 * request, and the cells hold only a row and a column and pass their questions back to it. Qt
 * reaches the table through the factory that install() registers, and the table creates a cell
 * when cellAt is first asked for it. Cells are registered with Qt, and the table keeps their ids
 * until its destructor deletes them.
 */
#include "calendar/calendaraccessible.h"

#include "calendar/calendardates.h"
#include "calendar/plannercalendar.h"
#include "platform/ansi.h"
#include "platform/datetime.h"
#include "platform/interfacelanguage.h"

#include <QDate>
#include <QLocale>

#include <mutex>

namespace dayvex {

namespace {

// One day cell of the calendar's table.
class CalendarCellAccessible final : public QAccessibleInterface,
                                     public QAccessibleTableCellInterface
{
public:
    // Keeps the control, not the table pointer, so the table is looked up again on each use.
    CalendarCellAccessible(CalendarAccessible *table, int row, int column)
        : calendar_(table->calendar())
        , row_(row)
        , column_(column)
    {}

    CalendarAccessible *tableInterface() const
    {
        // The downcast holds only if the interface Qt finds was made by calendarFactory, so
        // install() has to run before Qt is first asked about the calendar.
        return static_cast<CalendarAccessible *>(QAccessible::queryAccessibleInterface(calendar_));
    }

    // QAccessibleInterface
    bool isValid() const override { return calendar_ != nullptr; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return calendar_ && calendar_->window() ? calendar_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return tableInterface(); }
    QAccessibleInterface *child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface * /*child*/) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !calendar_)
            return {};
        return tableInterface()->cellName(row_, column_);
    }
    void setText(QAccessible::Text /*t*/, const QString & /*text*/) override {}
    QRect rect() const override
    {
        return calendar_ ? tableInterface()->cellRect(row_, column_) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!calendar_) {
            s.invalid = true;
            return s;
        }
        // A cell counts as a day when it has a name. Navigation days and empty cells have none, so
        // they are neither selectable nor focusable.
        const bool shown = !tableInterface()->cellName(row_, column_).isEmpty();
        s.selectable = shown;
        s.focusable = shown;
        s.selected = isSelected();
        s.focused = s.selected && calendar_->hasFocus();
        s.invisible = !calendar_->isVisible();
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters because the result is a void pointer: with two base classes, a plain
        // this would not point at the table-cell part.
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override
    {
        return calendar_ && tableInterface()->cellSelected(row_, column_);
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return tableInterface(); }

private:
    // Becomes null when the control is destroyed, which isValid, text, rect and state check before
    // they go to the table.
    QPointer<TPlannerCalendar> calendar_;
    int row_;
    int column_;
};

QAccessibleInterface *calendarFactory(const QString &className, QObject *object)
{
    // Qt also tries the names of the base classes, so a class derived from the calendar gets this
    // interface too. The name must match the meta-object's, namespace included.
    if (className == QLatin1String("dayvex::TPlannerCalendar") && object && object->isWidgetType())
        return new CalendarAccessible(static_cast<TPlannerCalendar *>(object));
    return nullptr;
}

// The grid of the calendar's date as it is now. The model refills its own grid only when it
// paints, which comes after a key has moved the date and the move has been announced.
struct ShownMonth
{
    MonthGrid grid;
    DateParts date;
};

ShownMonth shownMonth(const CalendarModel &model)
{
    ShownMonth m;
    m.date = decodeDate(model.date());
    m.grid = buildMonthGrid(m.date.year, m.date.month, model.dayOrder(), model.showNavDays());
    return m;
}

} // namespace

CalendarAccessible::CalendarAccessible(TPlannerCalendar *calendar)
    : QAccessibleWidget(calendar, QAccessible::Table)
{}

CalendarAccessible::~CalendarAccessible()
{
    // Deleting by id also takes the cell out of Qt's registry, so no id is left that leads to a
    // dead cell.
    for (const auto &[index, id] : cells_)
        QAccessible::deleteAccessibleInterface(id);
}

void CalendarAccessible::install()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(calendarFactory); });
}

TPlannerCalendar *CalendarAccessible::calendar() const
{
    return static_cast<TPlannerCalendar *>(widget());
}

QString CalendarAccessible::cellName(int row, int column) const
{
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
        return {};
    const ShownMonth m = shownMonth(calendar()->model());
    // The grid is indexed column first, unlike the row and column order of the parameters. A
    // navigation day such as -3 or an empty 0 ends here without a name.
    const int value = m.grid.values[column][row];
    if (value <= 0)
        return {};
    const QDate date(m.date.year, m.date.month, value);
    if (!date.isValid())
        return {};
    // The full date in the language the windows speak, then what the host says of the day; an
    // English interface keeps the names of the user's regional settings.
    const QString language = interfaceLanguage();
    const QLocale locale = language == QLatin1String("en") ? QLocale() : QLocale(language);
    QString name = locale.toString(date, QStringLiteral("dddd d MMMM yyyy"));
    const QString said = calendar()->dayDescription(value);
    if (!said.isEmpty())
        name += QStringLiteral(", ") + said;
    return name;
}

CellCoord CalendarAccessible::selectedCell() const
{
    const ShownMonth m = shownMonth(calendar()->model());
    // Keeps the index inside dayCell, which has entries 0 to 31.
    if (m.date.day < 1 || m.date.day > 31)
        return {};
    return m.grid.dayCell[m.date.day];
}

bool CalendarAccessible::cellSelected(int row, int column) const
{
    const CellCoord selected = selectedCell();
    return selected.valid() && selected.row == row && selected.col == column;
}

QRect CalendarAccessible::cellRect(int row, int column) const
{
    // The geometry takes the column first. Its right and bottom edges lie one past the cell, while
    // QRect's corner points are inclusive, hence the -1. With a width of 200 and a margin of 5 a
    // cell is 190 / 7 = 27 wide, so column 2 runs from 59 to 86 and becomes 59..85, again 27 wide.
    const CalRect r = calendar()->model().geometry().cellRect(column, row);
    const QRect local(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
    return QRect(calendar()->mapToGlobal(local.topLeft()), local.size());
}

void *CalendarAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

int CalendarAccessible::childCount() const
{
    return kCells + QAccessibleWidget::childCount();
}

QAccessibleInterface *CalendarAccessible::child(int index) const
{
    if (index < 0)
        return nullptr;
    // The 42 cells come first and the widget's own children follow: index 10 is row 1, column 3,
    // and index 43 is widget child 1. childCount and indexOfChild must keep the same order.
    if (index >= kCells)
        return QAccessibleWidget::child(index - kCells);
    return cellAt(index / kColumns, index % kColumns);
}

int CalendarAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // The role tells a day cell from a child widget. Only cells already created are in the map,
    // and its key is the child index.
    if (child->role() == QAccessible::Cell) {
        for (const auto &[index, id] : cells_)
            if (QAccessible::accessibleInterface(id) == child)
                return index;
        return -1;
    }
    const int widgetIndex = QAccessibleWidget::indexOfChild(child);
    // A miss must stay -1; adding the offset would give 41, the index of the last cell.
    return widgetIndex < 0 ? -1 : kCells + widgetIndex;
}

QAccessibleInterface *CalendarAccessible::focusChild() const
{
    // Without the focus on the calendar itself, it may be on one of its child widgets, which the
    // base class looks for.
    if (!calendar()->hasFocus())
        return QAccessibleWidget::focusChild();
    const CellCoord selected = selectedCell();
    if (!selected.valid())
        return nullptr;
    return cellAt(selected.row, selected.col);
}

QAccessibleInterface *CalendarAccessible::childAt(int x, int y) const
{
    // Qt passes screen coordinates and the model expects client ones. The base class below gets
    // the untouched screen point for anything outside the cells.
    const QPoint local = calendar()->mapFromGlobal(QPoint(x, y));
    const CellCoord c = calendar()->model().cellAtPoint(local.x(), local.y());
    if (c.valid())
        return cellAt(c.row, c.col);
    return QAccessibleWidget::childAt(x, y);
}

QAccessibleInterface *CalendarAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
        return nullptr;
    const int index = cellIndex(row, column);
    auto found = cells_.find(index);
    if (found == cells_.end()) {
        auto *self = const_cast<CalendarAccessible *>(this);
        auto *cell = new CalendarCellAccessible(self, row, column);
        // Registration hands the cell to Qt and returns the id that is stored, so later calls for
        // the same index return the same object.
        found = cells_.emplace(index, QAccessible::registerAccessibleInterface(cell)).first;
    }
    return QAccessible::accessibleInterface(found->second);
}

int CalendarAccessible::selectedCellCount() const
{
    // Either 0 or 1, as the calendar has a single date.
    return static_cast<int>(selectedCells().size());
}

QList<QAccessibleInterface *> CalendarAccessible::selectedCells() const
{
    const CellCoord selected = selectedCell();
    if (!selected.valid())
        return {};
    return {cellAt(selected.row, selected.col)};
}

QString CalendarAccessible::columnDescription(int column) const
{
    return fromAnsi(calendar()->model().dayTitle(column));
}

} // namespace dayvex
