#pragma once

#include <QTabWidget>

namespace dayvex {

// A tabbed notebook whose pages are known by their captions: the settings file stores the
// shown page by its caption ("&Misc", "Month 2"), and menus select pages by caption too. A page
// shows its caption in the user's language but keeps the English one as its key, so the stored
// page is the same whatever the interface language.
class Notebook final : public QTabWidget
{
    Q_OBJECT
    Q_PROPERTY(QString ActivePage READ ActivePage WRITE setActivePage)

public:
    explicit Notebook(QWidget *parent = nullptr);

    // Adds a page known by caption (English) that shows shown (the caption translated).
    int addPage(QWidget *page, const QString &caption, const QString &shown);

    // The caption of the shown page; empty while the notebook has none.
    QString ActivePage() const;
    // Shows the page with that caption; a caption no page has changes nothing.
    void setActivePage(const QString &caption);
    // The index of the page with that caption, or -1.
    int pageIndex(const QString &caption) const;
};

// The key of page index of any tabbed notebook: the English caption of a Notebook page, the
// shown caption of any other.
QString pageCaption(const QTabWidget &notebook, int index);

} // namespace dayvex
