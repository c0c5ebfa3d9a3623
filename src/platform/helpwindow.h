#pragma once

#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <vector>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTextBrowser;

namespace dayvex {

// The program's help: a window beside the main window with the bundled help pages. Its left
// side holds the table of contents and the index, whose keywords a partial key filters; its
// right side shows a page. The main window keeps one instance and closes it when it closes.
class HelpWindow final : public QWidget
{
    Q_OBJECT

public:
    // One index entry: a keyword and the page it leads to.
    struct IndexEntry
    {
        QString keyword;
        QUrl page;
    };

    explicit HelpWindow(QWidget *parent = nullptr);

    // The help commands: the contents page, the index search with an empty key, the page on
    // using help, and closing the window.
    void showContents();
    void showSearch();
    void showHelpOnHelp();
    void quit();

    // Shows the index entries whose keyword contains key (case does not matter); an empty key
    // shows them all. Returns how many are listed.
    int filterIndex(const QString &key);
    // Opens the page of the first listed index entry; false when the list is empty.
    bool openFirstMatch();
    void openPage(const QUrl &page);

    QUrl currentPage() const;
    const std::vector<IndexEntry> &index() const { return index_; }

    QTabWidget *tabs() const { return tabs_; }
    QLineEdit *searchEdit() const { return edtSearch_; }
    QListWidget *indexList() const { return lstIndex_; }
    QListWidget *contentsList() const { return lstContents_; }
    QTextBrowser *browser() const { return browser_; }

    static QUrl contentsPage();
    static QUrl helpOnHelpPage();

private:
    void loadPages();
    void presentWindow();
    void openItem(QListWidgetItem *item);

    QTabWidget *tabs_ = nullptr;
    QListWidget *lstContents_ = nullptr;
    QLineEdit *edtSearch_ = nullptr;
    QListWidget *lstIndex_ = nullptr;
    QTextBrowser *browser_ = nullptr;
    std::vector<IndexEntry> index_;
};

} // namespace dayvex
