/*
 * Shows the program's help in a window with a contents list, a searchable keyword index and a page
 * view, all fed from HTML pages held as Qt resources. On construction each page of the chosen
 * language folder is read once for its title, order and keywords, which fill the contents list and
 * the sorted index. List items carry their page's URL under Qt::UserRole, so both lists open pages
 * through the same slot. The view then loads the page itself and replaces memory placeholders just
 * before display.
 */
#include "platform/helpwindow.h"

#include "platform/interfacelanguage.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

// The pages are compiled into the program library; a static library needs its resources named
// once before use.
static void initHelpPages()
{
    // The macro declares a function of its own, so it has to be used outside any namespace; that
    // is why this wrapper stands before dayvex opens.
    Q_INIT_RESOURCE(help_pages);
}

namespace dayvex {

namespace {

// The pages in the interface language where the program has them (":/help/de/"), the English
// pages otherwise. Each language has the same pages under the same names.
QString pageFolder()
{
    const QString language = interfaceLanguage();
    // The index page alone decides for the whole folder: once a language has index.html, its other
    // pages are not looked up in English one by one.
    QString translated = QStringLiteral(":/help/%1/").arg(language);
    if (language != QLatin1String("en") && QFile::exists(translated + QStringLiteral("index.html")))
        return translated;
    return QStringLiteral(":/help/");
}

QUrl pageUrl(const QString &name)
{
    // The folder starts with ":/", the form QFile and QDir take; putting "qrc" before it gives the
    // URL form, as in "qrc:/help/index.html".
    return QUrl(QStringLiteral("qrc") + pageFolder() + name);
}

QString pageText(const QString &resource)
{
    // A page that cannot be opened gives an empty text, which loadPages() lists under its file
    // name, without keywords.
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// A figure of /proc/meminfo in MB, or "an unknown amount" where the system does not tell.
QString memoryFigure(const QString &key)
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (file.open(QIODevice::ReadOnly)) {
        const QString all = QString::fromLatin1(file.readAll());
        // MultilineOption lets ^ match at the start of each line, so the key is found wherever its
        // line stands in the file. The division drops the remainder: 2047 kB reads as 1 MB.
        const QRegularExpression re(QStringLiteral("^%1:\\s*(\\d+) kB").arg(key),
                                    QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = re.match(all);
        if (m.hasMatch())
            return QStringLiteral("%1 MB").arg(m.captured(1).toLongLong() / 1024);
    }
    return HelpWindow::tr("an unknown amount");
}

// The page view; it fills the live figures of this machine into the pages that name them.
class HelpBrowser final : public QTextBrowser
{
public:
    explicit HelpBrowser(QWidget *parent)
        : QTextBrowser(parent)
    {}

    // Runs for each resource the view asks for, so the figures are read anew whenever a page is
    // loaded. Images and style sheets pass through unchanged.
    QVariant loadResource(int type, const QUrl &name) override
    {
        QVariant loaded = QTextBrowser::loadResource(type, name);
        if (type != QTextDocument::HtmlResource)
            return loaded;
        QString html = loaded.typeId() == QMetaType::QByteArray
                           ? QString::fromUtf8(loaded.toByteArray())
                           : loaded.toString();
        // A page without placeholders goes back in the form it was loaded, leaving its decoding to
        // Qt.
        if (!html.contains(QLatin1String("{{")))
            return loaded;
        html.replace(QStringLiteral("{{memory-available}}"),
                     memoryFigure(QStringLiteral("MemAvailable")));
        html.replace(QStringLiteral("{{memory-total}}"), memoryFigure(QStringLiteral("MemTotal")));
        return html;
    }
};

// The expression needs a capture group, whose trimmed text is the result; no match and an empty
// capture both give an empty string.
QString firstMatch(const QString &text, const QRegularExpression &re)
{
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

} // namespace

QUrl HelpWindow::contentsPage()
{
    return pageUrl(QStringLiteral("index.html"));
}

QUrl HelpWindow::helpOnHelpPage()
{
    return pageUrl(QStringLiteral("howtousehelp.html"));
}

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    // Has to come before loadPages(), which lists and reads the pages from the resources.
    initHelpPages();
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(tr("Dayvex Help"));
    resize(760, 520);

    tabs_ = new QTabWidget(this);
    lstContents_ = new QListWidget(tabs_);
    lstContents_->setObjectName(QStringLiteral("lstContents"));
    tabs_->addTab(lstContents_, tr("&Contents"));

    auto *searchPage = new QWidget(tabs_);
    edtSearch_ = new QLineEdit(searchPage);
    edtSearch_->setObjectName(QStringLiteral("edtSearch"));
    edtSearch_->setPlaceholderText(tr("Type a word to look for"));
    edtSearch_->setClearButtonEnabled(true);
    lstIndex_ = new QListWidget(searchPage);
    lstIndex_->setObjectName(QStringLiteral("lstIndex"));
    auto *searchLayout = new QVBoxLayout(searchPage);
    searchLayout->setContentsMargins(4, 4, 4, 4);
    searchLayout->addWidget(edtSearch_);
    searchLayout->addWidget(lstIndex_);
    tabs_->addTab(searchPage, tr("&Index"));

    browser_ = new HelpBrowser(this);
    browser_->setObjectName(QStringLiteral("brwPage"));
    browser_->setOpenLinks(true);

    auto *splitter = new QSplitter(this);
    splitter->addWidget(tabs_);
    splitter->addWidget(browser_);
    // Only the page view takes up extra width when the window grows.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 540});
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    connect(edtSearch_, &QLineEdit::textChanged, this, &HelpWindow::filterIndex);
    connect(edtSearch_, &QLineEdit::returnPressed, this, &HelpWindow::openFirstMatch);
    connect(lstIndex_, &QListWidget::itemActivated, this, &HelpWindow::openItem);
    connect(lstIndex_, &QListWidget::itemDoubleClicked, this, &HelpWindow::openItem);
    connect(lstContents_, &QListWidget::itemActivated, this, &HelpWindow::openItem);
    connect(lstContents_, &QListWidget::itemClicked, this, &HelpWindow::openItem);

    loadPages();
    // No text has changed yet, so the index list is filled by hand; this needs the index_ that
    // loadPages() has just built.
    filterIndex({});
    openPage(contentsPage());
}

// Every page names its title in <title> and its index keywords in a "keywords" meta tag, so
// a new page joins the contents and the index by being added to the resources.
void HelpWindow::loadPages()
{
    static const QRegularExpression titleRe(QStringLiteral("<title>(.*?)</title>"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    // Matches only a tag with name before content and both in double quotes; a page written
    // otherwise adds no keywords.
    static const QRegularExpression keywordsRe(
        QStringLiteral("<meta\\s+name=\"keywords\"\\s+content=\"([^\"]*)\""),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression orderRe(
        QStringLiteral("<meta\\s+name=\"order\"\\s+content=\"([^\"]*)\""),
        QRegularExpression::CaseInsensitiveOption);

    struct Page
    {
        int order;
        QString title;
        QUrl url;
    };
    // Entries are appended to index_ and to the contents list without clearing either, so a second
    // call would list every page twice.
    std::vector<Page> pages;
    const QDir dir(pageFolder());
    for (const QString &name : dir.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        const QString text = pageText(dir.filePath(name));
        const QUrl url = pageUrl(name);
        const QString title = firstMatch(text, titleRe);
        bool ok = false;
        const int order = firstMatch(text, orderRe).toInt(&ok);
        // A missing or non-numeric order counts as 1000, which puts the page after those with
        // smaller numbers.
        pages.push_back({ok ? order : 1000, title.isEmpty() ? name : title, url});
        // "print; preview;" gives two entries, as the empty piece after the last semicolon is
        // dropped. A keyword named by two pages is listed twice, once for each.
        for (const QString &k : firstMatch(text, keywordsRe).split(QLatin1Char(';'))) {
            const QString keyword = k.trimmed();
            if (!keyword.isEmpty())
                index_.push_back({keyword, url});
        }
    }
    // The stable sort keeps pages of equal order in the name order that entryList() delivers.
    std::stable_sort(pages.begin(), pages.end(),
                     [](const Page &a, const Page &b) { return a.order < b.order; });
    for (const Page &p : pages) {
        auto *item = new QListWidgetItem(p.title, lstContents_);
        item->setData(Qt::UserRole, p.url);
    }
    std::stable_sort(index_.begin(), index_.end(), [](const IndexEntry &a, const IndexEntry &b) {
        return a.keyword.compare(b.keyword, Qt::CaseInsensitive) < 0;
    });
}

// Rebuilds the list from index_, keeping its order, and returns the number of rows. The key may
// stand anywhere in a keyword, in any case: "INT" finds "printer".
int HelpWindow::filterIndex(const QString &key)
{
    lstIndex_->clear();
    const QString wanted = key.trimmed();
    for (const IndexEntry &e : index_) {
        if (!wanted.isEmpty() && !e.keyword.contains(wanted, Qt::CaseInsensitive))
            continue;
        auto *item = new QListWidgetItem(e.keyword, lstIndex_);
        item->setData(Qt::UserRole, e.page);
    }
    // Selecting the first row gives openFirstMatch() its target when Enter is pressed in the
    // search field.
    if (lstIndex_->count() > 0)
        lstIndex_->setCurrentRow(0);
    return lstIndex_->count();
}

// Opens the selected row, which is the first match unless the user has moved the selection;
// returns false when the list is empty.
bool HelpWindow::openFirstMatch()
{
    QListWidgetItem *item = lstIndex_->currentItem();
    if (!item && lstIndex_->count() > 0)
        item = lstIndex_->item(0);
    if (!item)
        return false;
    openItem(item);
    return true;
}

void HelpWindow::openItem(QListWidgetItem *item)
{
    if (item)
        openPage(item->data(Qt::UserRole).toUrl());
}

void HelpWindow::openPage(const QUrl &page)
{
    browser_->setSource(page);
}

QUrl HelpWindow::currentPage() const
{
    return browser_->source();
}

void HelpWindow::presentWindow()
{
    // A plain show() would leave a minimized window minimized.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void HelpWindow::showContents()
{
    tabs_->setCurrentIndex(0);
    openPage(contentsPage());
    presentWindow();
}

void HelpWindow::showSearch()
{
    // The search starts with an empty key, which lists every keyword.
    tabs_->setCurrentIndex(1);
    edtSearch_->clear();
    // clear() emits textChanged only if there was text; the direct call also resets the list and
    // its selection when the field was already empty.
    filterIndex({});
    presentWindow();
    edtSearch_->setFocus();
}

void HelpWindow::showHelpOnHelp()
{
    openPage(helpOnHelpPage());
    presentWindow();
}

void HelpWindow::quit()
{
    close();
}

} // namespace dayvex
