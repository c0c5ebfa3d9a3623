#include "platform/speedbar.h"

#include "platform/dialogs.h"
#include "platform/programicons.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

#include <algorithm>
#include <charconv>

namespace dayvex {

namespace {

// A whole decimal number; text that is no number reads as 0, as the settings file wants.
int toInt(const std::string &text)
{
    int value = 0;
    const char *first = text.data();
    const char *last = first + text.size();
    while (first != last && *first == ' ')
        ++first;
    if (first != last && *first == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last)
        return 0;
    return value;
}

int toInt(const std::optional<std::string> &text)
{
    return text ? toInt(*text) : 0;
}

// The button list of the customising dialog: its items drag as button names.
class ButtonList final : public QListWidget
{
public:
    explicit ButtonList(QWidget *parent)
        : QListWidget(parent)
    {
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragOnly);
    }

protected:
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override
    {
        if (items.isEmpty())
            return nullptr;
        auto *mime = new QMimeData;
        mime->setData(TSpeedBar::buttonMimeType(),
                      items.first()->data(Qt::UserRole).toString().toUtf8());
        return mime;
    }
    QStringList mimeTypes() const override { return {TSpeedBar::buttonMimeType()}; }
    // A button dragged onto the bar is copied there: the list keeps its line whatever the bar
    // answers, and shows the bar's state in the line's check box.
    void startDrag(Qt::DropActions) override
    {
        const QList<QListWidgetItem *> items = selectedItems();
        if (items.isEmpty())
            return;
        auto *drag = new QDrag(this);
        drag->setMimeData(mimeData(items));
        drag->setPixmap(items.first()->icon().pixmap(QSize(16, 16)));
        drag->exec(Qt::CopyAction, Qt::CopyAction);
    }
};

} // namespace

QStringList TSpeedBar::optionNames()
{
    return {QStringLiteral("sbAllowDrag"), QStringLiteral("sbAllowResize"),
            QStringLiteral("sbFlatBtns")};
}

TSpeedBar::TSpeedBar(QWidget *parent)
    : QToolBar(parent)
{
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setMovable(false);
}

void TSpeedBar::addSection(const QString &name)
{
    if (!sections_.contains(name))
        sections_ << name;
}

QToolButton *TSpeedBar::addButton(const QString &section, const QString &caption, QAction *command,
                                  const QIcon &icon)
{
    QString name = QStringLiteral("btn");
    for (QChar c : caption)
        if (c.isLetterOrNumber())
            name += c;
    return addButton(section, name, caption, command, icon);
}

QToolButton *TSpeedBar::addButton(const QString &section, const QString &name,
                                  const QString &caption, QAction *command, const QIcon &icon)
{
    if (!icon.isNull())
        command->setIcon(greyWhenDisabled(icon));
    return insertButton(section, caption, command, name);
}

QToolButton *TSpeedBar::addButton(const QString &section, const QString &name,
                                  const QString &caption, const QString &hint, const QIcon &icon)
{
    auto *command = new QAction(greyWhenDisabled(icon), caption, this);
    command->setToolTip(hint);
    command->setStatusTip(hint);
    return insertButton(section, caption, command, name);
}

void keepButtonsOutOfFocus(QToolBar *bar)
{
    for (QToolButton *b : bar->findChildren<QToolButton *>())
        b->setFocusPolicy(Qt::NoFocus);
}

void bindMenuBarKeys(QWidget *window, QToolBar *menuBar)
{
    keepButtonsOutOfFocus(menuBar);
    for (QToolButton *b : menuBar->findChildren<QToolButton *>())
        releaseWhenMenuCloses(b);
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    f10->setContext(Qt::WindowShortcut);
    QObject::connect(f10, &QShortcut::activated, menuBar, [menuBar] {
        for (QAction *place : menuBar->actions()) {
            auto *b = qobject_cast<QToolButton *>(menuBar->widgetForAction(place));
            if (b && b->menu() && b->isVisible() && b->isEnabled()) {
                b->showMenu();
                return;
            }
        }
    });
}

QToolButton *TSpeedBar::insertButton(const QString &section, const QString &caption,
                                     QAction *command, const QString &name)
{
    addSection(section);
    auto *b = new QToolButton(this);
    b->setFocusPolicy(Qt::NoFocus);
    b->setObjectName(name);
    b->setDefaultAction(command);
    b->setFixedSize(buttonSize_);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The button is hidden through its own place on the bar, never through the command, which
    // a menu may share.
    QAction *place = addWidget(b);
    // The tool bar makes every button it takes flat; the bar's style decides after that.
    b->setAutoRaise(isFlat());
    entries_.push_back({section, caption, b, place});
    if (customizing_)
        b->installEventFilter(this);
    return b;
}

const TSpeedBar::Entry *TSpeedBar::find(const QString &captionOrName) const
{
    for (const Entry &e : entries_)
        if (e.caption == captionOrName || e.button->objectName() == captionOrName)
            return &e;
    return nullptr;
}

const TSpeedBar::Entry *TSpeedBar::find(const QAction *place) const
{
    for (const Entry &e : entries_)
        if (e.widgetAction == place)
            return &e;
    return nullptr;
}

std::vector<const TSpeedBar::Entry *> TSpeedBar::entriesInBarOrder() const
{
    std::vector<const Entry *> order;
    for (const QAction *a : actions())
        if (const Entry *e = find(a))
            order.push_back(e);
    return order;
}

void TSpeedBar::moveBefore(QAction *place, QAction *anchor)
{
    if (place == anchor)
        return;
    // The button's widget goes with its place: the bar takes it back when the place returns.
    removeAction(place);
    insertAction(anchor, place);
}

void TSpeedBar::moveAfter(QAction *place, QAction *anchor)
{
    if (place == anchor)
        return;
    removeAction(place);
    const QList<QAction *> all = actions();
    const qsizetype at = all.indexOf(anchor);
    if (at >= 0 && at + 1 < all.size())
        insertAction(all.at(at + 1), place);
    else
        addAction(place);
}

void TSpeedBar::arrange(const std::vector<const Entry *> &order)
{
    if (order.size() < 2)
        return;
    // The longest run of buttons that already stand in the wanted order stays where it is;
    // every other button moves right after the one it follows (the first one, before the first
    // button that stays).
    const std::vector<const Entry *> current = entriesInBarOrder();
    std::vector<qsizetype> index;
    index.reserve(order.size());
    for (const Entry *e : order)
        index.push_back(std::find(current.begin(), current.end(), e) - current.begin());
    const std::size_t n = order.size();
    std::vector<std::size_t> length(n, 1), previous(n, n);
    std::size_t best = 0;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < i; ++j)
            if (index[j] < index[i] && length[j] + 1 > length[i]) {
                length[i] = length[j] + 1;
                previous[i] = j;
            }
        // Of equally long runs the one that ends last stays: a button dragged to a new place
        // is the one out of its run, and it went right after the button before it.
        if (length[i] >= length[best])
            best = i;
    }
    std::vector<bool> stays(n, false);
    for (std::size_t i = best; i < n; i = previous[i])
        stays[i] = true;
    if (length[best] == n)
        return;
    const std::size_t firstStaying =
        static_cast<std::size_t>(std::find(stays.begin(), stays.end(), true) - stays.begin());
    for (std::size_t i = 0; i < n; ++i) {
        if (stays[i])
            continue;
        if (i == 0)
            moveBefore(order[0]->widgetAction, order[firstStaying]->widgetAction);
        else
            moveAfter(order[i]->widgetAction, order[i - 1]->widgetAction);
    }
}

void TSpeedBar::placeButton(const QString &captionOrName, const QPoint &pos)
{
    const Entry *moved = find(captionOrName);
    if (!moved)
        return;
    // The shown button before the drop point, the dropped one aside: the button lands right
    // after it, which is also where the stored order puts it back after a restart.
    const bool across = orientation() == Qt::Horizontal;
    const Entry *after = nullptr;
    const Entry *first = nullptr;
    for (const Entry *e : entriesInBarOrder()) {
        if (e == moved || !e->widgetAction->isVisible())
            continue;
        if (!first)
            first = e;
        const QPoint centre = e->button->geometry().center();
        if ((across ? centre.x() : centre.y()) < (across ? pos.x() : pos.y()))
            after = e;
    }
    const bool wasShown = moved->widgetAction->isVisible();
    moved->widgetAction->setVisible(true);
    QPointer<QAction> place = moved->widgetAction;
    QPointer<QAction> anchor = after ? after->widgetAction : first ? first->widgetAction : nullptr;
    // The move waits for the event loop: the dropped button may be the drag's own source, still
    // inside its mouse handler.
    if (anchor)
        QMetaObject::invokeMethod(
            this,
            [this, place, anchor, before = !after] {
                if (!place || !anchor)
                    return;
                if (before)
                    moveBefore(place, anchor);
                else
                    moveAfter(place, anchor);
                emit buttonsChanged();
            },
            Qt::QueuedConnection);
    if (!wasShown)
        emit buttonsChanged();
}

QToolButton *TSpeedBar::button(const QString &captionOrName) const
{
    const Entry *e = find(captionOrName);
    return e ? e->button : nullptr;
}

QAction *TSpeedBar::buttonAction(const QString &captionOrName) const
{
    const Entry *e = find(captionOrName);
    return e ? e->button->defaultAction() : nullptr;
}

QStringList TSpeedBar::buttonCaptions(const QString &section) const
{
    QStringList captions;
    for (const Entry &e : entries_)
        if (e.section == section)
            captions << e.caption;
    return captions;
}

QString TSpeedBar::buttonCaption(const QToolButton *button) const
{
    for (const Entry &e : entries_)
        if (e.button == button)
            return e.caption;
    return {};
}

bool TSpeedBar::isButtonShown(const QString &captionOrName) const
{
    const Entry *e = find(captionOrName);
    return e && e->widgetAction->isVisible();
}

void TSpeedBar::setButtonShown(const QString &captionOrName, bool shown)
{
    const Entry *e = find(captionOrName);
    if (!e || e->widgetAction->isVisible() == shown)
        return;
    e->widgetAction->setVisible(shown);
    emit buttonsChanged();
}

void TSpeedBar::setFlat(bool flat)
{
    setOptions(flat ? (options_ | sbFlatBtns) : (options_ & ~sbFlatBtns));
}

void TSpeedBar::setOptions(int options)
{
    options_ = options & (sbAllowDrag | sbAllowResize | sbFlatBtns);
    for (const Entry &e : entries_)
        e.button->setAutoRaise(isFlat());
    // Only a main window has edges to drag a bar to; elsewhere a handle would lead nowhere.
    setMovable((options_ & sbAllowDrag) && qobject_cast<QMainWindow *>(parentWidget()));
}

int TSpeedBar::position() const
{
    if (auto *window = qobject_cast<QMainWindow *>(parentWidget())) {
        switch (window->toolBarArea(this)) {
        case Qt::TopToolBarArea:
            return 1;
        case Qt::BottomToolBarArea:
            return 2;
        case Qt::LeftToolBarArea:
            return 3;
        case Qt::RightToolBarArea:
            return 4;
        default:
            break;
        }
    }
    return position_;
}

void TSpeedBar::setPosition(int position)
{
    if (position < 0 || position > 5)
        return;
    position_ = position;
    auto *window = qobject_cast<QMainWindow *>(parentWidget());
    if (!window)
        return;
    static constexpr Qt::ToolBarArea kAreas[] = {Qt::TopToolBarArea, Qt::BottomToolBarArea,
                                                 Qt::LeftToolBarArea, Qt::RightToolBarArea};
    if (position >= 1 && position <= 4)
        window->addToolBar(kAreas[position - 1], this);
}

void TSpeedBar::setButtonSize(const QSize &size)
{
    buttonSize_ = size;
    for (const Entry &e : entries_)
        e.button->setFixedSize(size);
}

SpeedBarLayout TSpeedBar::storedLayout() const
{
    SpeedBarLayout l;
    l.position = position();
    l.width = (l.position == 3 || l.position == 4) ? width() : height();
    l.version = version_;
    l.btnWidth = buttonSize_.width();
    l.btnHeight = buttonSize_.height();
    for (const Entry *e : entriesInBarOrder()) {
        if (!e->widgetAction->isVisible())
            continue;
        const QRect r = widgetForAction(e->widgetAction) ? e->button->geometry() : QRect();
        l.buttons.push_back({e->button->objectName().toStdString(), r.left(), r.top()});
    }
    return l;
}

void TSpeedBar::applyStoredLayout(const SpeedBarLayout &stored)
{
    if (stored.version < version_)
        return;
    if (options_ & sbAllowDrag)
        setPosition(stored.position);
    if ((options_ & sbAllowResize) && stored.width > 0) {
        if (stored.position == 3 || stored.position == 4)
            setFixedWidth(stored.width);
        else if (stored.position == 1 || stored.position == 2)
            setFixedHeight(stored.width);
    }
    if (stored.btnWidth != buttonSize_.width() || stored.btnHeight != buttonSize_.height())
        return;
    if (stored.buttons.empty())
        return;
    // A tool bar lays its buttons out itself, so the stored positions are not applied as such:
    // the buttons are listed in the bar's order, which is the order they take again.
    std::vector<const Entry *> order;
    for (const SpeedBarLayout::Button &b : stored.buttons) {
        const Entry *e = find(QString::fromStdString(b.name));
        if (e && e->button->objectName().toStdString() == b.name &&
            std::find(order.begin(), order.end(), e) == order.end())
            order.push_back(e);
    }
    for (const Entry &e : entries_)
        e.widgetAction->setVisible(std::find(order.begin(), order.end(), &e) != order.end());
    arrange(order);
    emit buttonsChanged();
}

std::vector<std::pair<std::string, std::string>> TSpeedBar::layoutKeys() const
{
    const SpeedBarLayout l = storedLayout();
    std::vector<std::pair<std::string, std::string>> keys;
    keys.emplace_back("Position", std::to_string(l.position));
    if (l.position >= 1 && l.position <= 4)
        keys.emplace_back("Width", std::to_string(l.width));
    keys.emplace_back("Version", std::to_string(l.version));
    keys.emplace_back("BtnWidth", std::to_string(l.btnWidth));
    keys.emplace_back("BtnHeight", std::to_string(l.btnHeight));
    for (std::size_t i = 0; i < l.buttons.size(); ++i) {
        const auto &b = l.buttons[i];
        keys.emplace_back("Button" + std::to_string(i + 1),
                          b.name + ',' + std::to_string(b.left) + ',' + std::to_string(b.top));
    }
    keys.emplace_back("Count", std::to_string(l.buttons.size()));
    return keys;
}

void TSpeedBar::restoreLayoutKeys(
    const std::function<std::optional<std::string>(const std::string &)> &read)
{
    SpeedBarLayout l;
    l.version = toInt(read("Version"));
    if (l.version < version_)
        return;
    l.position = toInt(read("Position"));
    l.width = toInt(read("Width"));
    l.btnWidth = toInt(read("BtnWidth"));
    l.btnHeight = toInt(read("BtnHeight"));
    const int count = toInt(read("Count"));
    // A damaged count must not make us read millions of keys; a bar has few buttons.
    const int limit = std::min(count, static_cast<int>(entries_.size()) * 4 + 16);
    for (int i = 1; i <= limit; ++i) {
        const std::optional<std::string> value = read("Button" + std::to_string(i));
        if (!value)
            continue;
        // "name,left,top": the name is everything before the last two commas.
        const std::size_t second = value->rfind(',');
        const std::size_t first = second == std::string::npos || second == 0
                                      ? std::string::npos
                                      : value->rfind(',', second - 1);
        SpeedBarLayout::Button b;
        if (first == std::string::npos) {
            b.name = *value;
        } else {
            b.name = value->substr(0, first);
            b.left = toInt(value->substr(first + 1, second - first - 1));
            b.top = toInt(value->substr(second + 1));
        }
        l.buttons.push_back(b);
    }
    if (count <= 0)
        l.buttons.clear();
    applyStoredLayout(l);
}

QString TSpeedBar::buttonMimeType()
{
    return QStringLiteral("application/x-dayvex-speedbar-button");
}

QDialog *TSpeedBar::createCustomizeDialog(QWidget *parent)
{
    auto *dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("dlgCustomizeSpeedbar"));
    dialog->setWindowTitle(tr("Customize Speedbar"));

    auto *categories = new QListWidget(dialog);
    categories->setObjectName(QStringLiteral("lstCategories"));
    categories->addItems(sections_);
    auto *buttons = new ButtonList(dialog);
    buttons->setObjectName(QStringLiteral("lstButtons"));

    auto *lblCategories = new QLabel(tr("&Categories:"), dialog);
    lblCategories->setBuddy(categories);
    auto *lblButtons = new QLabel(tr("&Available buttons:"), dialog);
    lblButtons->setBuddy(buttons);
    auto *hint = new QLabel(tr("To add command buttons, drag and drop buttons onto the "
                               "SpeedBar. To remove command buttons, drag them off of "
                               "the SpeedBar.\nA check box beside a button shows or "
                               "hides it, too."),
                            dialog);
    hint->setObjectName(QStringLiteral("lblHint"));
    hint->setWordWrap(true);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);

    auto *grid = new QGridLayout(dialog);
    grid->addWidget(lblCategories, 0, 0);
    grid->addWidget(lblButtons, 0, 1);
    grid->addWidget(categories, 1, 0);
    grid->addWidget(buttons, 1, 1);
    grid->addWidget(hint, 2, 0, 1, 2);
    grid->addWidget(box, 3, 0, 1, 2);

    // Fills the button list with the chosen section's buttons.
    auto fill = [this, categories, buttons] {
        const QSignalBlocker blocker(buttons);
        buttons->clear();
        const QListWidgetItem *current = categories->currentItem();
        if (!current)
            return;
        for (const Entry &e : entries_) {
            if (e.section != current->text())
                continue;
            auto *item = new QListWidgetItem(e.button->icon(), e.caption, buttons);
            item->setData(Qt::UserRole, e.button->objectName());
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                           Qt::ItemIsDragEnabled);
            item->setCheckState(e.widgetAction->isVisible() ? Qt::Checked : Qt::Unchecked);
        }
    };
    // Keeps the check boxes in step with the bar (a drop onto it shows a button). The items
    // are only updated, never rebuilt: this also runs from inside a check box's own change.
    auto sync = [this, buttons] {
        const QSignalBlocker blocker(buttons);
        for (int i = 0; i < buttons->count(); ++i) {
            QListWidgetItem *item = buttons->item(i);
            const bool shown = isButtonShown(item->data(Qt::UserRole).toString());
            item->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
        }
    };
    connect(categories, &QListWidget::currentRowChanged, dialog, fill);
    connect(buttons, &QListWidget::itemChanged, dialog, [this](QListWidgetItem *item) {
        setButtonShown(item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked);
    });
    connect(this, &TSpeedBar::buttonsChanged, dialog, sync);
    if (!sections_.isEmpty())
        categories->setCurrentRow(0);

    // The bar takes dropped buttons, and lets its buttons be dragged off, only while the
    // dialog is open.
    setCustomizing(true);
    connect(dialog, &QObject::destroyed, this, [this] { setCustomizing(false); });
    connect(dialog, &QDialog::finished, this, [this] { setCustomizing(false); });
    return dialog;
}

void TSpeedBar::customize(QWidget *parent)
{
    if (customizeDialog_) {
        customizeDialog_->raise();
        customizeDialog_->activateWindow();
        return;
    }
    customizeDialog_ = createCustomizeDialog(parent);
    dialogs().showModeless(customizeDialog_);
}

void TSpeedBar::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptDrops() && event->mimeData()->hasFormat(buttonMimeType()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TSpeedBar::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptDrops() && event->mimeData()->hasFormat(buttonMimeType()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TSpeedBar::dropEvent(QDropEvent *event)
{
    if (!acceptDrops() || !event->mimeData()->hasFormat(buttonMimeType())) {
        event->ignore();
        return;
    }
    const QString name = QString::fromUtf8(event->mimeData()->data(buttonMimeType()));
    if (!find(name)) {
        event->ignore();
        return;
    }
    placeButton(name, event->position().toPoint());
    event->acceptProposedAction();
}

void TSpeedBar::setCustomizing(bool customizing)
{
    if (customizing_ == customizing)
        return;
    customizing_ = customizing;
    setAcceptDrops(customizing);
    for (const Entry &e : entries_) {
        if (customizing)
            e.button->installEventFilter(this);
        else
            e.button->removeEventFilter(this);
    }
}

bool TSpeedBar::eventFilter(QObject *watched, QEvent *event)
{
    auto *b = qobject_cast<QToolButton *>(watched);
    if (customizing_ && b && find(b->objectName()) && customizingMouseEvent(b, event))
        return true;
    return QToolBar::eventFilter(watched, event);
}

bool TSpeedBar::customizingMouseEvent(QToolButton *button, QEvent *event)
{
    // While customising, the buttons do not run their commands: a press that moves further
    // than the drag distance drags the button, along the bar or off it.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() == Qt::LeftButton) {
            pressed_ = button;
            pressPos_ = e->position().toPoint();
        }
        return true;
    }
    case QEvent::MouseMove: {
        const auto *e = static_cast<QMouseEvent *>(event);
        if (pressed_ == button && (e->buttons() & Qt::LeftButton) &&
            (e->position().toPoint() - pressPos_).manhattanLength() >=
                QApplication::startDragDistance()) {
            pressed_ = nullptr;
            dragButton(button);
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        pressed_ = nullptr;
        return true;
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

void TSpeedBar::dragButton(QToolButton *button)
{
    auto *drag = new QDrag(button);
    auto *mime = new QMimeData;
    mime->setData(buttonMimeType(), button->objectName().toUtf8());
    drag->setMimeData(mime);
    drag->setPixmap(button->grab());
    drag->setHotSpot(pressPos_);
    const QString name = button->objectName();
    // A drop on the bar places the button itself; one anywhere else takes it off the bar, also
    // where another window took the drop.
    const Qt::DropAction done = drag->exec(Qt::MoveAction);
    auto *target = qobject_cast<QWidget *>(drag->target());
    if (done == Qt::IgnoreAction || !target || (target != this && !isAncestorOf(target)))
        setButtonShown(name, false);
}

// A menu button is drawn raised while the mouse is over it. The open menu takes the mouse, so
// a button whose menu closes with the mouse elsewhere (an item chosen, a click outside) never
// hears that the mouse left it, and would stay raised beside the next one: once the menu has
// closed, a button the mouse is not over is told so.
void releaseWhenMenuCloses(QToolButton *button)
{
    static const char *const kWatched = "dayvexReleaseWhenMenuCloses";
    QMenu *menu = button->menu();
    if (!menu || button->property(kWatched).toBool())
        return;
    button->setProperty(kWatched, true);
    QObject::connect(menu, &QMenu::aboutToHide, button, [button] {
        QMetaObject::invokeMethod(
            button,
            [button] {
                if (!button->testAttribute(Qt::WA_UnderMouse) ||
                    button->rect().contains(button->mapFromGlobal(QCursor::pos())))
                    return;
                button->setAttribute(Qt::WA_UnderMouse, false);
                QEvent leave(QEvent::Leave);
                QCoreApplication::sendEvent(button, &leave);
                button->update();
            },
            Qt::QueuedConnection);
    });
}

QToolButton *addMenuButton(QToolBar *bar, const QString &objectName, const QString &caption,
                           const QString &hint, QMenu *menu)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    bar->addWidget(button);
    releaseWhenMenuCloses(button);
    return button;
}

} // namespace dayvex
