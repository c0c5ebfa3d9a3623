#pragma once

#include "items/itemsearch.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QTableView;

namespace dayvex {

// The matches of a search as a table: date, kind, time and title. A model over the core's
// list, so even tens of thousands of matches show at once.
class SearchResultsModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setMatches(std::vector<SearchMatch> matches);
    const std::vector<SearchMatch> &matches() const { return matches_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The text of the Kind column: "Appointment", "Repeating appointment", "To Do" or
    // "Repeating To Do", in the window's language.
    static QString kindText(SearchMatch::Kind kind, bool repeats);

private:
    std::vector<SearchMatch> matches_;
};

// "Find": searches the titles and notes of every item that is not deleted, the full ones where
// the sidecar holds them, so a title in any script is found and shown whole. Choosing a match
// (Enter or a double click) closes the window and hands the match to the main window, which
// moves the calendar to its date and selects its line.
class SearchWindow final : public QDialog
{
    Q_OBJECT

public:
    // The search of a text in UTF-8, as typed.
    using Search = std::function<std::vector<SearchMatch>(const std::string &text)>;
    SearchWindow(Search search, QWidget *parent);

    QLineEdit *edtSearch = nullptr;
    QTableView *lstMatches = nullptr;
    QLabel *lblCount = nullptr;
    SearchResultsModel *model() const { return model_; }

    // Searches for the text now (the edit searches as it is typed).
    void runSearch();

signals:
    void matchChosen(const dayvex::SearchMatch &match);

private:
    void chooseCurrent();

    Search search_;
    SearchResultsModel *model_ = nullptr;
};

} // namespace dayvex

Q_DECLARE_METATYPE(dayvex::SearchMatch)
