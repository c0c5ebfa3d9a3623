/*
 * Searches while the user types, shows the matches in a table and hands the chosen one out through
 * a signal. A change of the edit calls the function given to the constructor, and its result
 * replaces the model's whole list, from which the view reads its cells. The view sits directly on
 * the model, so its row number is the index into that list. Enter in the edit and activation of a
 * row both end in chooseCurrent, which hides the window before it emits the match.
 */
#include "items/searchwindow.h"

#include "platform/ansi.h"
#include "platform/datetime.h"
#include "platform/format.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace dayvex {

void SearchResultsModel::setMatches(std::vector<SearchMatch> matches)
{
    // The reset makes the view drop its current row and selection, so a row picked in the old list
    // cannot point into the new one. The list has to change between the two calls.
    beginResetModel();
    matches_ = std::move(matches);
    endResetModel();
}

int SearchResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(matches_.size());
}

int SearchResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant SearchResultsModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() ||
        static_cast<std::size_t>(index.row()) >= matches_.size())
        return {};
    const SearchMatch &m = matches_[static_cast<std::size_t>(index.row())];
    const bool appointment = m.kind == SearchMatch::Kind::Appointment;
    switch (index.column()) {
    case 0:
        return QString::fromStdString(formatDateTime("ddddd", m.date));
    case 1:
        return kindText(m.kind, m.repeats);
    case 2:
        return appointment ? fromAnsi(m.time) : QString();
    // Column 3, the title: the full UTF-8 text where there is one, otherwise the title converted
    // from its ANSI code page.
    default:
        return m.fullTitle.empty() ? fromAnsi(m.title) : QString::fromStdString(m.fullTitle);
    }
}

QString SearchResultsModel::kindText(SearchMatch::Kind kind, bool repeats)
{
    // A series is found once, on its next date; its kind says that it repeats.
    if (kind == SearchMatch::Kind::Appointment)
        return repeats ? tr("Repeating appointment") : tr("Appointment");
    return repeats ? tr("Repeating To Do") : tr("To Do");
}

QVariant SearchResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    // The names stand here untranslated, marked for the translation tools; tr() looks them up at
    // each call. Sections outside 0 to 3 must not reach the array.
    static const char *const kHeaders[] = {QT_TR_NOOP("Date"), QT_TR_NOOP("Kind"),
                                           QT_TR_NOOP("Time"), QT_TR_NOOP("Title")};
    return section >= 0 && section < 4 ? tr(kHeaders[section]) : QVariant();
}

SearchWindow::SearchWindow(Search search, QWidget *parent)
    : QDialog(parent)
    , search_(std::move(search))
{
    setObjectName(QStringLiteral("SearchWindow"));
    setWindowTitle(tr("Find"));
    resize(560, 380);

    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setPlaceholderText(tr("Text in a title or in the notes"));
    edtSearch->setClearButtonEnabled(true);

    model_ = new SearchResultsModel(this);
    lstMatches = new QTableView(this);
    lstMatches->setObjectName(QStringLiteral("lstMatches"));
    lstMatches->setModel(model_);
    lstMatches->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstMatches->setSelectionMode(QAbstractItemView::SingleSelection);
    lstMatches->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstMatches->verticalHeader()->hide();
    lstMatches->horizontalHeader()->setStretchLastSection(true);
    lstMatches->setShowGrid(false);
    // One line per match: the date and kind columns are as wide as their longest texts in the
    // window's font and language, so "Repeating appointment" is not broken over two lines.
    lstMatches->setWordWrap(false);
    const QFontMetrics metrics(lstMatches->font());
    // The view's text margin on each side, twice over, so a text never touches the next one.
    const int room = 4 * (lstMatches->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    int kindWidth = 0;
    for (const SearchMatch::Kind kind : {SearchMatch::Kind::Appointment, SearchMatch::Kind::ToDo})
        for (const bool repeats : {false, true})
            kindWidth = std::max(
                kindWidth, metrics.horizontalAdvance(SearchResultsModel::kindText(kind, repeats)));
    // Two digits in both day and month give a date text of full length to measure. The first two
    // columns get at least 90 pixels, even where the font is small.
    const QString widestDate =
        QString::fromStdString(formatDateTime("ddddd", encodeDate(2028, 12, 28)));
    lstMatches->setColumnWidth(0, std::max(90, metrics.horizontalAdvance(widestDate) + room));
    lstMatches->setColumnWidth(1, std::max(90, kindWidth + room));
    lstMatches->setColumnWidth(2, 70);

    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(edtSearch);
    layout->addWidget(lstMatches, 1);
    layout->addWidget(lblCount);

    connect(edtSearch, &QLineEdit::textChanged, this, &SearchWindow::runSearch);
    connect(edtSearch, &QLineEdit::returnPressed, this, [this] {
        // A search leaves no current row, so Enter straight after typing takes the first match,
        // while a row picked since then is kept. With an empty table Enter chooses nothing.
        if (model_->rowCount() > 0) {
            if (!lstMatches->currentIndex().isValid())
                lstMatches->setCurrentIndex(model_->index(0, 0));
            chooseCurrent();
        }
    });
    connect(lstMatches, &QTableView::activated, this, &SearchWindow::chooseCurrent);
    // Needs the model and the label made above; sets the label's prompt before the window is first
    // shown.
    runSearch();
}

void SearchWindow::runSearch()
{
    const std::string text = edtSearch->text().toStdString();
    // An empty text empties the table without calling search_. Any other text needs search_ to
    // hold a function, as calling an empty std::function throws.
    model_->setMatches(text.empty() ? std::vector<SearchMatch>{} : search_(text));
    const int n = model_->rowCount();
    if (edtSearch->text().isEmpty())
        lblCount->setText(tr("Type the text to find."));
    else
        lblCount->setText(n == 0   ? tr("No item holds this text.")
                          : n == 1 ? tr("1 item")
                                   : tr("%1 items").arg(n));
}

void SearchWindow::chooseCurrent()
{
    // The match is copied out of the model below, because a slot that starts another search would
    // replace the list a reference points into.
    const QModelIndex current = lstMatches->currentIndex();
    if (!current.isValid())
        return;
    // The window makes way for the match: it stays above the main window, whose calendar and
    // lists it would cover. Opened again, it has the same text and searches anew.
    const SearchMatch match = model_->matches()[static_cast<std::size_t>(current.row())];
    hide();
    emit matchChosen(match);
}

} // namespace dayvex
