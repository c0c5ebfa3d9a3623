#include "settings/toolbarstyle.h"

#include "platform/speedbar.h"

#include <QAction>
#include <QPointer>

namespace dayvex {

void connectToolBarStyle(QAction *explore, QAction *standard, const std::vector<TSpeedBar *> &bars,
                         int exploreOptions, int standardOptions)
{
    explore->setCheckable(true);
    standard->setCheckable(true);
    std::vector<QPointer<TSpeedBar>> guarded(bars.begin(), bars.end());
    const auto choose = [guarded](QAction *clicked, QAction *other, int options) {
        return [guarded, clicked, other, options](bool checked) {
            // A checkable item has already toggled when it reports the click: unchecked now
            // means it was checked before, and the click changes nothing.
            if (!checked) {
                clicked->setChecked(true);
                return;
            }
            other->setChecked(false);
            for (const QPointer<TSpeedBar> &bar : guarded)
                if (bar)
                    bar->setOptions(options);
        };
    };
    QObject::connect(explore, &QAction::triggered, explore,
                     choose(explore, standard, exploreOptions));
    QObject::connect(standard, &QAction::triggered, standard,
                     choose(standard, explore, standardOptions));
}

} // namespace dayvex
