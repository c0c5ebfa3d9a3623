#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QPalette>
#include <QPixmap>

#include <string>
#include <vector>

namespace dayvex {

// What a list shows of its lines beyond the records' own text, row by row (each empty, or one
// entry per line): the lines with the full titles in UTF-8, in the lines' own format; the
// lines' hints in UTF-8; the lines shown in the error colour (an overdue to-do item); and the
// lines of occurrences of repeating items, with the recurrence id that names each occurrence
// ("" on a line of an item that does not repeat) and the mark that the line repeats.
struct DayLineLooks
{
    std::vector<std::string> fullLines;
    std::vector<std::string> hints;
    std::vector<bool> errors;
    std::vector<std::string> recurrenceIds{};
    std::vector<bool> repeats{};
};

// The lines of one day list. Each row shows the visible part of its line (status, time, title);
// the whole line, record number included, stays in the model.
class DayListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setLines(std::vector<std::string> lines, DayLineLooks looks = {});
    const std::vector<std::string> &lines() const { return lines_; }
    // The lines with their full titles in UTF-8; empty where the lines stand on their own.
    const std::vector<std::string> &fullLines() const { return looks_.fullLines; }
    // The colour of an error, legible on the list's background in light and dark palettes.
    static QColor errorColor(const QPalette &palette);
    // The recurrence id of line `row`'s occurrence; "" for an item that does not repeat.
    std::string recurrenceId(int row) const;
    bool repeats(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    std::vector<std::string> lines_;
    DayLineLooks looks_;
    // Whether any line repeats: then every line keeps the mark's room, so the columns of the
    // lines stay in line with each other.
    bool anyRepeats_ = false;
    QPixmap repeatMark_;
    QPixmap noMark_;
};

// A day list of the main window. Dragging starts once the mouse has moved past the system's
// drag threshold with only the left button held. A list of thousands of lines is replaced in
// one model reset, so a date change never waits for the list.
class DayListBox final : public QListView
{
    Q_OBJECT

public:
    static constexpr const char *kMimeType = "application/x-dayvex-list-line";

    explicit DayListBox(QWidget *parent = nullptr);

    // Replaces the lines (already in the list's sorted order) and how they look, and clears the
    // selection.
    void setLines(std::vector<std::string> lines, DayLineLooks looks = {});
    int count() const;
    // Every whole line, in the list's order.
    const std::vector<std::string> &lines() const { return model_->lines(); }
    const std::vector<std::string> &fullLines() const { return model_->fullLines(); }
    // The whole text of line `row`.
    const std::string &line(int row) const;
    // The visible text of line `row`, as shown, and its hint.
    QString shownText(int row) const;
    QString hint(int row) const;
    // Whether line `row` is shown in the error colour.
    bool shownAsError(int row) const;
    // Whether line `row` carries the repeat mark, and the recurrence id of its occurrence ("" for
    // an item that does not repeat; see DayLineLooks).
    bool shownAsRepeating(int row) const;
    std::string recurrenceId(int row) const;
    // The selected line's recurrence id; "" with no line selected.
    std::string selectedRecurrenceId() const;
    // The whole text of the selected line, or an empty text when none is selected.
    std::string selectedLine() const;
    bool hasSelection() const;
    int selectedRow() const;
    void selectRow(int row);

signals:
    // Every change of the selection, by mouse or keyboard.
    void currentLineChanged();
    void enterPressed();
    void deletePressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    DayListModel *model_;
    QPoint pressPos_;
    bool dragArmed_ = false;
};

} // namespace dayvex
