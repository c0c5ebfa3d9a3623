#include "settings/notebook.h"

namespace dayvex {

Notebook::Notebook(QWidget *parent)
    : QTabWidget(parent)
{}

QString Notebook::ActivePage() const
{
    const int index = currentIndex();
    return index < 0 ? QString() : tabText(index);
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
        if (tabText(i) == caption)
            return i;
    return -1;
}

} // namespace dayvex
