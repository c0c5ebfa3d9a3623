#pragma once

#include "calendar/calendartypes.h"

#include <QAccessibleWidget>

#include <map>

namespace dayvex {

class TPlannerCalendar;

// What a screen reader sees of the month calendar: a table of 6 rows of 7 day cells, headed by
// the weekday titles, then the control's own buttons. The cell of the selected day is the
// selected cell, and the focused one while the calendar has the focus. A cell reads as its
// full date followed by what the host says of that day (see TPlannerCalendar::setDayDescription).
class CalendarAccessible final : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit CalendarAccessible(TPlannerCalendar *calendar);
    ~CalendarAccessible() override;

    // Installs the factory that gives every TPlannerCalendar this interface; once per process.
    static void install();

    static constexpr int kColumns = 7;
    static constexpr int kRows = 6;
    static constexpr int kCells = kColumns * kRows;

    TPlannerCalendar *calendar() const;
    // The cell's reading: "Thursday 25 December 2026, 2 appointments, 1 to-do item"; empty for
    // a cell that shows no day.
    QString cellName(int row, int column) const;
    bool cellSelected(int row, int column) const;
    // The cell of the calendar's date, (-1, -1) for none.
    CellCoord selectedCell() const;
    QRect cellRect(int row, int column) const;
    // Child index of a cell among this interface's children.
    static int cellIndex(int row, int column) { return row * kColumns + column; }

    // QAccessibleInterface
    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::Role role() const override { return QAccessible::Table; }
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int /*row*/) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return kColumns; }
    int rowCount() const override { return kRows; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int /*column*/) const override { return false; }
    bool isRowSelected(int /*row*/) const override { return false; }
    // A whole row or column is never one day: nothing to select.
    bool selectColumn(int /*column*/) override { return false; }
    bool selectRow(int /*row*/) override { return false; }
    bool unselectColumn(int /*column*/) override { return false; }
    bool unselectRow(int /*row*/) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent * /*event*/) override {}

private:
    // The cells are made when first asked for and kept registered, so an assistive program
    // keeps talking to the same object across month changes.
    mutable std::map<int, QAccessible::Id> cells_;
};

} // namespace dayvex
