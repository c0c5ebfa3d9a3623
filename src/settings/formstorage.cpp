/*
 * Keeps one window's placement, tool-bar layouts and listed properties in the settings file,
 * driven by the window's own show and hide events. The event filter calls restore() on a show and
 * store(false) on a hide; both look up the file name and run restoreFrom() or storeTo() inside
 * report(). Those two work in the same order: placement, then bars, then the bindings resolved
 * from the property names. They share restored_, which is set by a restore and cleared by a store,
 * so each show is paired with one store.
 */
#include "settings/formstorage.h"

#include "platform/ansi.h"
#include "platform/dialogs.h"
#include "platform/errortext.h"
#include "platform/speedbar.h"
#include "settings/placement.h"
#include "settings/profilefile.h"
#include "settings/propertybinders.h"
#include "settings/storedproperties.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <exception>

namespace dayvex {

namespace {

// Room for a window manager's frame around a window moved onto a screen.
constexpr int kFrameSide = 8;
// Larger than the sides because the title bar sits at the top.
constexpr int kFrameTop = 32;

// The class name without its namespace: "dayvex::FormStorage" has its last "::" at 6, so the text
// from 8 on is "FormStorage".
QString classNameOf(const QObject *object)
{
    QString name = QString::fromLatin1(object->metaObject()->className());
    const qsizetype colons = name.lastIndexOf(QStringLiteral("::"));
    return colons >= 0 ? name.mid(colons + 2) : name;
}

} // namespace

// The window becomes the parent and so owns this object. The window and the bars are held in
// QPointers, since a bar may be deleted earlier; later code tests them before use.
FormStorage::FormStorage(QWidget *window, const QString &section,
                         std::vector<std::string> properties, const std::vector<TSpeedBar *> &bars)
    : QObject(window)
    , window_(window)
    , section_(section)
    , windowClass_(classNameOf(window))
    , properties_(std::move(properties))
{
    setObjectName(QStringLiteral("FormStorage"));
    if (section_.isEmpty())
        section_ = windowClass_;
    for (TSpeedBar *bar : bars)
        bars_.emplace_back(bar);
    // A filter sees an event before the window does, which is how the settings are in place when
    // its own show handler runs.
    window->installEventFilter(this);
}

FormStorage::~FormStorage() = default;

// The binding is used only if name is also in the property list. The first one bound to a name
// wins, because bindings() takes the first match.
void FormStorage::bind(const std::string &name, Getter get, Setter set)
{
    Binding b;
    b.name = name;
    b.key = propertyKey(name);
    b.get = std::move(get);
    b.set = std::move(set);
    custom_.emplace_back(name, std::move(b));
    resolved_ = false;
}

// Limits pile up as separate entries that genericBinding() merges by name. Clearing resolved_
// makes the next bindings() call build everything again with the new limit.
void FormStorage::setRange(const std::string &name, int min, int max)
{
    limits_.emplace_back(name, Limits{std::make_pair(min, max), std::nullopt, {}});
    resolved_ = false;
}

void FormStorage::setListCount(const std::string &name, int min, int max)
{
    limits_.emplace_back(name, Limits{std::nullopt, std::make_pair(min, max), {}});
    resolved_ = false;
}

// Stores the index with the colour it stands for at this moment, so that a later change of the
// property can be told from it. A second call for the same name replaces the entry.
void FormStorage::setSystemColour(const std::string &name, int index)
{
    systemColours_[name] = {index, systemColour(index)};
}

void FormStorage::setAccepts(const std::string &name,
                             std::function<bool(const std::string &)> accepts)
{
    limits_.emplace_back(name, Limits{std::nullopt, std::nullopt, std::move(accepts)});
    resolved_ = false;
}

// Resolved on first use and then cached, so the named controls must exist by the first restore or
// store. Names that resolve to nothing are dropped; the rest keep the order of properties_, which
// is the order in which values are restored.
std::vector<FormStorage::Binding> &FormStorage::bindings()
{
    if (!resolved_) {
        bindings_.clear();
        for (const std::string &name : properties_) {
            // A binding given through bind() takes precedence over the one found by name.
            const auto custom = std::find_if(custom_.begin(), custom_.end(),
                                             [&](const auto &c) { return c.first == name; });
            if (custom != custom_.end())
                bindings_.push_back(custom->second);
            else if (std::optional<Binding> b = genericBinding(name))
                bindings_.push_back(std::move(*b));
        }
        resolved_ = true;
    }
    return bindings_;
}

// Splits at the first dot: "Edit1.Text" looks for a descendant of the window with the object name
// "Edit1" and binds its "Text". A name without a dot can only work through bind().
std::optional<FormStorage::Binding> FormStorage::genericBinding(const std::string &name)
{
    if (!window_)
        return std::nullopt;
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos)
        return std::nullopt;
    const QString component = QString::fromStdString(name.substr(0, dot));
    QObject *object = window_->findChild<QObject *>(component);
    if (!object)
        return std::nullopt;

    // Everything this binding needs of its limits, copied so the binding stands on its own.
    Limits limits;
    // Each entry fills in just the limits it carries, so a range and a list count for one name add
    // up, while a later range replaces an earlier one.
    for (const auto &[n, l] : limits_) {
        if (n != name)
            continue;
        if (l.range)
            limits.range = l.range;
        if (l.listCount)
            limits.listCount = l.listCount;
        if (l.accepts)
            limits.accepts = l.accepts;
    }
    return bindProperty(object, name, name.substr(dot + 1), limits, systemColours_);
}

// Turns a standard exception into an error box and false, so a bad settings file does not stop the
// window from opening or closing.
bool FormStorage::report(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const std::exception &e) {
        dialogs().error(window_, errorText(QString::fromLocal8Bit(e.what())));
        return false;
    }
}

void FormStorage::setFileName(std::function<std::string()> fileName)
{
    fileName_ = std::move(fileName);
}

std::string FormStorage::fileName() const
{
    if (fileName_)
        return fileName_();
    // Each storage is a direct child of its window, so only direct children are searched. The
    // first storage found answers, asking further up itself if it has no name source.
    for (QWidget *w = window_ ? window_->parentWidget() : nullptr; w; w = w->parentWidget())
        if (const auto *above = w->findChild<FormStorage *>(QString(), Qt::FindDirectChildrenOnly))
            return above->fileName();
    return {};
}

void FormStorage::restore()
{
    // Set before the work and even when there is no file, so a show event that arrives meanwhile
    // does not start a second restore.
    restored_ = true;
    const std::string file = fileName();
    if (file.empty())
        return;
    report([this, &file] { restoreFrom(ProfileFile::load(file)); });
}

void FormStorage::store(bool destroying)
{
    restored_ = false;
    const std::string file = fileName();
    if (file.empty())
        return;
    // The file is loaded afresh and changed in memory, so other windows' sections are carried
    // over. An exception before save() leaves the file unwritten.
    report([this, &file, destroying] {
        ProfileFile profile = ProfileFile::load(file);
        storeTo(profile, destroying);
        profile.save(file);
    });
}

// Does nothing after a hide has already stored, so a destructor can call it without writing twice.
void FormStorage::storePending(bool destroying)
{
    if (restored_)
        store(destroying);
}

void FormStorage::restoreFrom(const ProfileFile &profile)
{
    restored_ = true;
    if (!window_)
        return;
    const std::string section = toAnsi(section_);
    restorePlacement(profile);
    for (const QPointer<TSpeedBar> &bar : bars_) {
        if (!bar)
            continue;
        // Built from the window class and not section_, so windows of one class share their bar
        // layouts even when their own sections differ.
        const std::string barSection =
            toolBarSection(toAnsi(windowClass_), toAnsi(bar->objectName()));
        bar->restoreLayoutKeys(
            [&](const std::string &key) { return profile.read(barSection, key); });
    }
    for (const Binding &b : bindings()) {
        switch (b.kind) {
        case Binding::Kind::Text: {
            // With no stored text the current value goes through the setter instead; with neither,
            // the property is left alone.
            const std::optional<std::string> current = b.get();
            const std::optional<std::string> stored = profile.read(section, b.key);
            if (stored)
                b.set(*stored);
            else if (current)
                b.set(*current);
            break;
        }
        case Binding::Kind::Font:
            b.setFont(readFont(profile, section, b.key, b.getFont()));
            break;
        case Binding::Kind::List: {
            // The line limit is 1024 unless setListCount() named another; with several entries the
            // last one counts.
            int most = 1024;
            for (const auto &[n, l] : limits_)
                if (n == b.name && l.listCount)
                    most = l.listCount->second;
            if (const auto lines = readStringList(profile, stringListSection(section, b.key), most))
                b.setList(*lines);
            break;
        }
        }
    }
}

void FormStorage::storeTo(ProfileFile &profile, bool destroying)
{
    restored_ = false;
    if (!window_)
        return;
    const std::string section = toAnsi(section_);
    storePlacement(profile, destroying);
    for (const QPointer<TSpeedBar> &bar : bars_) {
        if (!bar)
            continue;
        const std::string barSection =
            toolBarSection(toAnsi(windowClass_), toAnsi(bar->objectName()));
        // Without this, a bar going from five buttons to three would leave the old Button4 and
        // Button5 behind.
        profile.eraseSection(barSection);
        // Buttons shown or hidden since the last paint take their places first.
        if (bar->layout())
            bar->layout()->activate();
        for (const auto &[key, value] : bar->layoutKeys())
            profile.write(barSection, key, value);
    }
    for (const Binding &b : bindings()) {
        switch (b.kind) {
        case Binding::Kind::Text:
            // An empty text is a real value for a string property and is written; for other kinds
            // it is skipped.
            if (const std::optional<std::string> v = b.get(); v && (b.isString || !v->empty()))
                profile.write(section, b.key, *v);
            break;
        case Binding::Kind::Font:
            writeFont(profile, section, b.key, b.getFont());
            break;
        case Binding::Kind::List:
            writeStringList(profile, stringListSection(section, b.key), b.getList());
            break;
        }
    }
}

void FormStorage::restorePlacement(const ProfileFile &profile)
{
    QWidget *w = window_;
    WindowPlacement current;
    const QRect g = w->geometry();
    // Right and bottom lie one past the last pixel: left 100 and width 300 give 400, where
    // QRect::right() would say 399.
    current.normal = {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    const std::string section = toAnsi(section_);
    const WindowPlacement p = readPlacement(profile, section, current);

    PlacementRect r = p.normal;
    // A window never stored before stays where it would open without a storage: a dialog
    // centred on the window that opened it, any other window where the window manager puts
    // it. Setting its current bounds would pin it to wherever it was before it was shown,
    // often the screen's top-left corner, and that would be stored as the user's choice.
    const bool stored = profile.read(section, "NormPos").has_value();
    // A window whose border is not sizeable keeps its size and takes only left and top.
    const bool sizeable = w->minimumSize() != w->maximumSize();
    if (!sizeable)
        r = {r.left, r.top, r.left + g.width(), r.top + g.height()};
    if (stored && r.left < r.right && r.top < r.bottom) {
        // The window is fitted onto a screen at the size it will really take: a layout does not
        // let it shrink below its minimum, and that part would otherwise hang off the screen.
        if (sizeable) {
            // Takes the larger of the explicit minimum and the layout's minimum in each direction.
            // With left 100, a stored width of 200 and a least width of 320, the right edge
            // becomes 420. The sum is made in 64 bits so that an extreme stored edge cannot
            // overflow.
            const QSize least = w->minimumSize().expandedTo(w->minimumSizeHint());
            r.right =
                PlacementRect::saturated(std::int64_t{r.left} + std::max(r.width(), least.width()));
            r.bottom = PlacementRect::saturated(std::int64_t{r.top} +
                                                std::max(r.height(), least.height()));
        }
        std::vector<PlacementRect> screens;
        for (const QScreen *s : QGuiApplication::screens()) {
            const QRect a = s->availableGeometry();
            screens.push_back({a.left(), a.top(), a.left() + a.width(), a.top() + a.height()});
        }
        // This first fit decides whether the window must move at all; one that comes back
        // unchanged keeps its stored place, even right at an edge.
        const PlacementRect fitted = fitOntoScreens(r, screens);
        if (fitted != r) {
            // A window that has to be moved lands clear of the screen's edges, so that the
            // frame the window manager adds around it, title bar included, shows too.
            std::vector<PlacementRect> inner;
            inner.reserve(screens.size());
            // A screen of 0,0 to 1920,1080 shrinks to 8,32 to 1912,1072.
            for (const PlacementRect &a : screens)
                inner.push_back({a.left + kFrameSide, a.top + kFrameTop, a.right - kFrameSide,
                                 a.bottom - kFrameSide});
            r = fitOntoScreens(r, inner);
        }
        // The rectangle is the client area, as storePlacement writes it, so a window never
        // creeps by the size of its frame from one run to the next.
        if (sizeable)
            w->setGeometry(r.left, r.top, r.width(), r.height());
        else
            w->setGeometry(r.left, r.top, g.width(), g.height());
    }
    ShowState state;
    if (showStateOf(p.showCmd, state)) {
        // Only the minimized and maximized flags are replaced; others, such as full screen, stay.
        // The geometry was set first, so a maximized window has its normal bounds to return to.
        Qt::WindowStates s = w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
        if (state == ShowState::Minimized)
            s |= Qt::WindowMinimized;
        else if (state == ShowState::Maximized)
            s |= Qt::WindowMaximized;
        if (s != w->windowState())
            w->setWindowState(s);
    }
}

void FormStorage::storePlacement(ProfileFile &profile, bool destroying) const
{
    QWidget *w = window_;
    WindowPlacement p;
    // A maximized or minimized window stores the bounds it would return to, or its current ones
    // when Qt has no valid normal geometry.
    const QRect g = w->isMaximized() || w->isMinimized() ? w->normalGeometry() : w->geometry();
    const QRect n = g.isValid() ? g : w->geometry();
    p.normal = {n.left(), n.top(), n.left() + n.width(), n.top() + n.height()};
    // Minimized is tested first, so a window that is both is stored as 2.
    p.showCmd = w->isMinimized() ? 2 : (w->isMaximized() ? 3 : 1);
    if (w->isMaximized()) {
        p.maxX = w->x();
        p.maxY = w->y();
    }
    writePlacement(profile, toAnsi(section_), p, destroying);
}

bool FormStorage::eventFilter(QObject *watched, QEvent *event)
{
    // Spontaneous events come from the window system, for example when the user minimizes the
    // window, and must neither store nor restore. The event is then passed on, so the window still
    // handles it.
    if (watched == window_ && !event->spontaneous()) {
        if (event->type() == QEvent::Show && !restored_)
            restore();
        else if (event->type() == QEvent::Hide && restored_)
            store(false);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace dayvex
