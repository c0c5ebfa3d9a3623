#pragma once

#include <QTabWidget>

namespace dayvex {

// A tabbed notebook whose pages are known by their captions: the settings file stores the
// shown page by its caption ("&Misc", "Month 2"), and menus select pages by caption too.
class Notebook final : public QTabWidget
{
    Q_OBJECT
    Q_PROPERTY(QString ActivePage READ ActivePage WRITE setActivePage)

public:
    explicit Notebook(QWidget *parent = nullptr);

    // The caption of the shown page; empty while the notebook has none.
    QString ActivePage() const;
    // Shows the page with that caption; a caption no page has changes nothing.
    void setActivePage(const QString &caption);
    // The index of the page with that caption, or -1.
    int pageIndex(const QString &caption) const;
};

} // namespace dayvex
