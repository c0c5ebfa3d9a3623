#include "items/searchwindow.h"

#include "platform/ansi.h"
#include "platform/format.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace dayvex {

void SearchResultsModel::setMatches(std::vector<SearchMatch> matches)
{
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
        // A series is found once, on its next date; its kind says that it repeats.
        if (m.repeats)
            return appointment ? tr("Repeating appointment") : tr("Repeating To Do");
        return appointment ? tr("Appointment") : tr("To Do");
    case 2:
        return appointment ? fromAnsi(m.time) : QString();
    default:
        return m.fullTitle.empty() ? fromAnsi(m.title) : QString::fromStdString(m.fullTitle);
    }
}

QVariant SearchResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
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
    lstMatches->setColumnWidth(0, 90);
    lstMatches->setColumnWidth(1, 90);
    lstMatches->setColumnWidth(2, 70);

    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(edtSearch);
    layout->addWidget(lstMatches, 1);
    layout->addWidget(lblCount);

    connect(edtSearch, &QLineEdit::textChanged, this, &SearchWindow::runSearch);
    connect(edtSearch, &QLineEdit::returnPressed, this, [this] {
        if (model_->rowCount() > 0) {
            if (!lstMatches->currentIndex().isValid())
                lstMatches->setCurrentIndex(model_->index(0, 0));
            chooseCurrent();
        }
    });
    connect(lstMatches, &QTableView::activated, this, &SearchWindow::chooseCurrent);
    runSearch();
}

void SearchWindow::runSearch()
{
    const std::string text = edtSearch->text().toStdString();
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
    const QModelIndex current = lstMatches->currentIndex();
    if (!current.isValid())
        return;
    emit matchChosen(model_->matches()[static_cast<std::size_t>(current.row())]);
}

} // namespace dayvex
