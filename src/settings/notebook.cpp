/*
 * Stores each page's caption as tab data beside the shown text, so that pages are found by a key
 * that translation does not touch; addPage writes the key and pageCaption reads it for ActivePage
 * and pageIndex.
 */
#include "settings/notebook.h"

#include <QTabBar>

namespace dayvex {

Notebook::Notebook(QWidget *parent)
    : QTabWidget(parent)
{}

int Notebook::addPage(QWidget *page, const QString &caption, const QString &shown)
{
    const int index = addTab(page, shown);
    tabBar()->setTabData(index, caption);
    return index;
}

QString Notebook::ActivePage() const
{
    const int index = currentIndex();
    return index < 0 ? QString() : pageCaption(*this, index);
}

void Notebook::setActivePage(const QString &caption)
{
    const int index = pageIndex(caption);
    if (index >= 0)
        setCurrentIndex(index);
}

int Notebook::pageIndex(const QString &caption) const
{
    for (int i = 0; i < count(); ++i)
        if (pageCaption(*this, i) == caption)
            return i;
    return -1;
}

QString pageCaption(const QTabWidget &notebook, int index)
{
    // A tab that addPage did not create has no data and falls back to its text.
    const QVariant key = notebook.tabBar()->tabData(index);
    return key.isValid() ? key.toString() : notebook.tabText(index);
}

} // namespace dayvex
