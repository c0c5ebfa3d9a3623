#include "settings/formstorage.h"

#include "platform/ansi.h"
#include "platform/dialogs.h"
#include "platform/errortext.h"
#include "platform/speedbar.h"
#include "settings/notebook.h"
#include "settings/placement.h"
#include "settings/profilefile.h"
#include "settings/storedproperties.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QTextOption>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <exception>

namespace dayvex {

namespace {

// Room for a window manager's frame around a window moved onto a screen.
constexpr int kFrameSide = 8;
constexpr int kFrameTop = 32;

QColor systemColour(int index)
{
    const QPalette p = QApplication::palette();
    switch (index) {
    case 4:  // menu
    case 15: // button face
        return p.color(QPalette::Button);
    case 5: // window
        return p.color(QPalette::Base);
    case 7:  // menu text
    case 18: // button text
        return p.color(QPalette::ButtonText);
    case 8: // window text
        return p.color(QPalette::Text);
    case 13:
        return p.color(QPalette::Highlight);
    case 14:
        return p.color(QPalette::HighlightedText);
    case 16: // button shadow
        return p.color(QPalette::Dark);
    case 17: // grey text
        return p.color(QPalette::Disabled, QPalette::Text);
    case 20: // button highlight
        return p.color(QPalette::Light);
    default:
        return {};
    }
}

FontValue fontValueOf(const QFont &font, const QColor &colour)
{
    FontValue v;
    v.color = parseProfileInt(colourText(colour.red(), colour.green(), colour.blue()));
    v.name = toAnsi(font.family());
    v.size = font.pointSize() > 0 ? font.pointSize()
                                  : std::max(1, static_cast<int>(font.pixelSize() * 72 / 96));
    v.height = fontHeightForSize(v.size);
    v.pitch = font.fixedPitch() ? 2 : 0;
    v.style = (font.bold() ? 1u : 0u) | (font.italic() ? 2u : 0u) | (font.underline() ? 4u : 0u) |
              (font.strikeOut() ? 8u : 0u);
    return v;
}

QFont applyFontValue(QFont font, const FontValue &v)
{
    font.setFamily(fromAnsi(v.name));
    if (v.size >= kFontSizeMin && v.size <= kFontSizeMax)
        font.setPointSize(v.size);
    font.setFixedPitch(v.pitch == 2);
    font.setBold((v.style & 1u) != 0);
    font.setItalic((v.style & 2u) != 0);
    font.setUnderline((v.style & 4u) != 0);
    font.setStrikeOut((v.style & 8u) != 0);
    return font;
}

QColor colourOfFontValue(const FontValue &v)
{
    const ColourValue c = colourFromInt(v.color);
    return c.system ? systemColour(c.index) : QColor(c.red, c.green, c.blue);
}

std::vector<std::string> optionNamesStd()
{
    std::vector<std::string> names;
    for (const QString &n : TSpeedBar::optionNames())
        names.push_back(n.toStdString());
    return names;
}

// The options of a plain tool bar, in the speed bar's terms: flat buttons and dragging.
unsigned plainBarOptions(const QToolBar *bar)
{
    bool flat = true;
    for (const QToolButton *b : bar->findChildren<QToolButton *>())
        flat = flat && b->autoRaise();
    unsigned options = flat ? unsigned{TSpeedBar::sbFlatBtns} : 0u;
    if (bar->isMovable())
        options |= unsigned{TSpeedBar::sbAllowDrag};
    return options;
}

void setPlainBarOptions(QToolBar *bar, unsigned options)
{
    for (QToolButton *b : bar->findChildren<QToolButton *>())
        b->setAutoRaise((options & TSpeedBar::sbFlatBtns) != 0);
    bar->setMovable((options & TSpeedBar::sbAllowDrag) &&
                    qobject_cast<QMainWindow *>(bar->parentWidget()));
}

// The largest size a window part may sensibly take: the extent of all screens together.
int largestExtent()
{
    int extent = 4096;
    for (const QScreen *s : QGuiApplication::screens())
        extent = std::max({extent, s->virtualGeometry().width(), s->virtualGeometry().height()});
    return extent;
}

// Gives widget the size value along orientation: through the splitter that holds it when
// there is one (the neighbour gives or takes the difference), else by resizing it.
void setSplitSize(QWidget *widget, Qt::Orientation orientation, int value)
{
    QWidget *child = widget;
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        auto *splitter = qobject_cast<QSplitter *>(parent);
        if (splitter && splitter->orientation() == orientation) {
            const int index = splitter->indexOf(child);
            if (index < 0)
                break;
            QList<int> sizes = splitter->sizes();
            const auto sizeOf = [orientation](const QWidget *w) {
                return orientation == Qt::Horizontal ? w->width() : w->height();
            };
            const int extra = std::max(0, sizeOf(child) - sizeOf(widget));
            const int wanted = value + extra;
            const int neighbour = index + 1 < sizes.size() ? index + 1 : index - 1;
            if (neighbour >= 0 && neighbour < sizes.size())
                sizes[neighbour] = std::max(1, sizes[neighbour] + sizes[index] - wanted);
            sizes[index] = wanted;
            splitter->setSizes(sizes);
            return;
        }
        child = parent;
    }
    if (orientation == Qt::Horizontal)
        widget->resize(value, widget->height());
    else
        widget->resize(widget->width(), value);
}

QString classNameOf(const QObject *object)
{
    QString name = QString::fromLatin1(object->metaObject()->className());
    const qsizetype colons = name.lastIndexOf(QStringLiteral("::"));
    return colons >= 0 ? name.mid(colons + 2) : name;
}

} // namespace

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
    window->installEventFilter(this);
}

FormStorage::~FormStorage() = default;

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

std::vector<FormStorage::Binding> &FormStorage::bindings()
{
    if (!resolved_) {
        bindings_.clear();
        for (const std::string &name : properties_) {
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

std::optional<FormStorage::Binding> FormStorage::genericBinding(const std::string &name)
{
    if (!window_)
        return std::nullopt;
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos)
        return std::nullopt;
    const QString component = QString::fromStdString(name.substr(0, dot));
    const std::string property = name.substr(dot + 1);
    QObject *object = window_->findChild<QObject *>(component);
    if (!object)
        return std::nullopt;

    // Everything this binding needs of its limits, copied so the binding stands on its own.
    std::optional<std::pair<int, int>> range, listCount;
    std::function<bool(const std::string &)> accepts;
    for (const auto &[n, l] : limits_) {
        if (n != name)
            continue;
        if (l.range)
            range = l.range;
        if (l.listCount)
            listCount = l.listCount;
        if (l.accepts)
            accepts = l.accepts;
    }
    const auto inRange = [range](int v) {
        return !range || (v >= range->first && v <= range->second);
    };

    Binding b;
    b.name = name;
    b.key = propertyKey(name);
    QPointer<QObject> guard(object);

    if (property == "Checked") {
        if (auto *button = qobject_cast<QAbstractButton *>(object)) {
            b.get = [button] { return boolText(button->isChecked()); };
            b.set = [button](const std::string &text) {
                const std::optional<bool> v = parseBool(text);
                if (!v || button->isChecked() == *v)
                    return;
                // A radio button that becomes unchecked runs nothing; every other change is
                // a click, so the button's handler runs as if the user had clicked.
                const bool isRadio = qobject_cast<QRadioButton *>(button) != nullptr;
                if ((isRadio && !*v) || !button->isEnabled())
                    button->setChecked(*v);
                else
                    button->click();
            };
            return b;
        }
        if (auto *action = qobject_cast<QAction *>(object)) {
            b.get = [action] { return boolText(action->isChecked()); };
            b.set = [action](const std::string &text) {
                if (const std::optional<bool> v = parseBool(text))
                    action->setChecked(*v);
            };
            return b;
        }
    }
    if (property == "Down") {
        if (auto *button = qobject_cast<QToolButton *>(object)) {
            b.get = [button] {
                QAction *a = button->defaultAction();
                return boolText(a && a->isCheckable() ? a->isChecked() : button->isDown());
            };
            b.set = [button](const std::string &text) {
                const std::optional<bool> v = parseBool(text);
                if (!v)
                    return;
                if (QAction *a = button->defaultAction(); a && a->isCheckable())
                    a->setChecked(*v);
                else
                    button->setDown(*v);
            };
            return b;
        }
    }
    if (property == "Text") {
        b.isString = true;
        const auto acceptsText = [accepts](const std::string &t) { return !accepts || accepts(t); };
        if (auto *edit = qobject_cast<QLineEdit *>(object)) {
            b.get = [edit] { return trimmedString(toAnsi(edit->text())); };
            b.set = [edit, acceptsText](const std::string &text) {
                const std::string t = trimmedString(text);
                if (!acceptsText(t))
                    return;
                const QString value = fromAnsi(t);
                if (edit->text() != value)
                    edit->setText(value);
            };
            return b;
        }
        if (auto *label = qobject_cast<QLabel *>(object)) {
            b.get = [label] { return trimmedString(toAnsi(label->text())); };
            b.set = [label, acceptsText](const std::string &text) {
                const std::string t = trimmedString(text);
                if (acceptsText(t))
                    label->setText(fromAnsi(t));
            };
            return b;
        }
    }
    if (property == "Value") {
        if (auto *spin = qobject_cast<QSpinBox *>(object)) {
            b.get = [spin] { return std::to_string(spin->value()); };
            b.set = [spin, inRange](const std::string &text) {
                const int v = parseProfileInt(text);
                if (v >= spin->minimum() && v <= spin->maximum() && inRange(v) &&
                    v != spin->value())
                    spin->setValue(v);
            };
            return b;
        }
    }
    if (property == "ActivePage") {
        if (auto *notebook = qobject_cast<QTabWidget *>(object)) {
            b.isString = true;
            b.get = [notebook] {
                return trimmedString(toAnsi(pageCaption(*notebook, notebook->currentIndex())));
            };
            b.set = [notebook](const std::string &text) {
                const std::string caption = trimmedString(text);
                for (int i = 0; i < notebook->count(); ++i) {
                    if (sameName(toAnsi(pageCaption(*notebook, i)), caption)) {
                        if (notebook->currentIndex() != i)
                            notebook->setCurrentIndex(i);
                        return;
                    }
                }
            };
            return b;
        }
    }
    if (property == "Enabled") {
        if (auto *widget = qobject_cast<QWidget *>(object)) {
            b.get = [widget] { return boolText(widget->isEnabled()); };
            b.set = [widget](const std::string &text) {
                if (const std::optional<bool> v = parseBool(text))
                    widget->setEnabled(*v);
            };
            return b;
        }
    }
    if (property == "Options") {
        if (auto *bar = qobject_cast<TSpeedBar *>(object)) {
            b.get = [bar] {
                return setText(static_cast<unsigned>(bar->options()), optionNamesStd());
            };
            b.set = [bar](const std::string &text) {
                bar->setOptions(static_cast<int>(parseSet(text, optionNamesStd())));
            };
            return b;
        }
        if (auto *bar = qobject_cast<QToolBar *>(object)) {
            b.get = [bar] { return setText(plainBarOptions(bar), optionNamesStd()); };
            b.set = [bar](const std::string &text) {
                setPlainBarOptions(bar, parseSet(text, optionNamesStd()));
            };
            return b;
        }
    }
    if (property == "Width" || property == "Height") {
        if (auto *widget = qobject_cast<QWidget *>(object)) {
            const Qt::Orientation o = property == "Width" ? Qt::Horizontal : Qt::Vertical;
            b.get = [widget, o] {
                return std::to_string(o == Qt::Horizontal ? widget->width() : widget->height());
            };
            b.set = [widget, o, inRange](const std::string &text) {
                const int v = parseProfileInt(text);
                const int least = std::max(1, o == Qt::Horizontal ? widget->minimumWidth()
                                                                  : widget->minimumHeight());
                if (v < least || v > largestExtent() || !inRange(v))
                    return;
                if (v != (o == Qt::Horizontal ? widget->width() : widget->height()))
                    setSplitSize(widget, o, v);
            };
            return b;
        }
    }
    if (property == "Alignment") {
        QTextDocument *document = nullptr;
        if (auto *plain = qobject_cast<QPlainTextEdit *>(object))
            document = plain->document();
        else if (auto *rich = qobject_cast<QTextEdit *>(object))
            document = rich->document();
        if (document) {
            static const std::vector<std::string> names{"taLeftJustify", "taRightJustify",
                                                        "taCenter"};
            auto *view = qobject_cast<QWidget *>(object);
            b.get = [document] {
                const Qt::Alignment a =
                    document->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask;
                return names[a & Qt::AlignRight ? 1 : (a & Qt::AlignHCenter ? 2 : 0)];
            };
            b.set = [document, view](const std::string &text) {
                const std::optional<int> i = parseEnumName(text, names);
                if (!i)
                    return;
                QTextOption option = document->defaultTextOption();
                option.setAlignment(*i == 1 ? Qt::AlignRight
                                            : (*i == 2 ? Qt::AlignHCenter : Qt::AlignLeft));
                document->setDefaultTextOption(option);
                view->update();
            };
            return b;
        }
    }
    if (property == "Font") {
        if (auto *widget = qobject_cast<QWidget *>(object)) {
            const QPalette::ColorRole role =
                qobject_cast<QPlainTextEdit *>(widget) || qobject_cast<QTextEdit *>(widget)
                    ? QPalette::Text
                    : QPalette::WindowText;
            b.kind = Binding::Kind::Font;
            b.getFont = [widget, role] {
                return fontValueOf(widget->font(), widget->palette().color(role));
            };
            b.setFont = [widget, role](const FontValue &v) {
                widget->setFont(applyFontValue(widget->font(), v));
                const QColor c = colourOfFontValue(v);
                if (c.isValid() && c != widget->palette().color(role)) {
                    QPalette p = widget->palette();
                    p.setColor(role, c);
                    widget->setPalette(p);
                }
            };
            return b;
        }
    }

    // A Qt property of the component, by the same name (the calendar's published ones).
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfProperty(property.c_str());
    if (index < 0)
        return std::nullopt;
    const QMetaProperty p = meta->property(index);
    const QByteArray propertyName(property.c_str());
    if (p.isEnumType()) {
        const QMetaEnum e = p.enumerator();
        b.get = [guard, propertyName, e]() -> std::optional<std::string> {
            if (!guard)
                return std::nullopt;
            const int v = guard->property(propertyName).toInt();
            const char *key = e.valueToKey(v);
            return key ? std::optional<std::string>(key) : std::nullopt;
        };
        b.set = [guard, propertyName, e](const std::string &text) {
            if (!guard)
                return;
            std::vector<std::string> names;
            names.reserve(static_cast<std::size_t>(e.keyCount()));
            for (int i = 0; i < e.keyCount(); ++i)
                names.emplace_back(e.key(i));
            if (const std::optional<int> i = parseEnumName(text, names))
                guard->setProperty(propertyName, e.value(*i));
        };
        return b;
    }
    switch (p.metaType().id()) {
    case QMetaType::Bool:
        b.get = [guard, propertyName]() -> std::optional<std::string> {
            if (!guard)
                return std::nullopt;
            return boolText(guard->property(propertyName).toBool());
        };
        b.set = [guard, propertyName](const std::string &text) {
            if (const std::optional<bool> v = parseBool(text); v && guard)
                guard->setProperty(propertyName, *v);
        };
        return b;
    case QMetaType::Int:
        b.get = [guard, propertyName]() -> std::optional<std::string> {
            if (!guard)
                return std::nullopt;
            return std::to_string(guard->property(propertyName).toInt());
        };
        b.set = [guard, propertyName, inRange](const std::string &text) {
            const int v = parseProfileInt(text);
            if (guard && inRange(v) && v != guard->property(propertyName).toInt())
                guard->setProperty(propertyName, v);
        };
        return b;
    case QMetaType::QString:
        b.isString = true;
        b.get = [guard, propertyName]() -> std::optional<std::string> {
            if (!guard)
                return std::nullopt;
            return trimmedString(toAnsi(guard->property(propertyName).toString()));
        };
        b.set = [guard, propertyName, accepts](const std::string &text) {
            const std::string t = trimmedString(text);
            if (guard && (!accepts || accepts(t)))
                guard->setProperty(propertyName, fromAnsi(t));
        };
        return b;
    case QMetaType::QColor: {
        // Which colours came from a system colour is kept by the storage, which lives as long
        // as its bindings.
        auto *origins = &systemColours_;
        b.get = [guard, propertyName, origins, name]() -> std::optional<std::string> {
            if (!guard)
                return std::nullopt;
            const QColor c = guard->property(propertyName).value<QColor>();
            const auto origin = origins->find(name);
            if (origin != origins->end() && origin->second.colour == c)
                return systemColourText(origin->second.index);
            return colourText(c.red(), c.green(), c.blue());
        };
        b.set = [guard, propertyName, origins, name](const std::string &text) {
            const ColourValue v = colourFromInt(parseProfileInt(text));
            // An unknown system colour is no valid value: the colour stays as it is.
            const QColor c = v.system ? systemColour(v.index) : QColor(v.red, v.green, v.blue);
            if (!guard || !c.isValid())
                return;
            if (v.system)
                (*origins)[name] = {v.index, c};
            else
                origins->erase(name);
            if (c != guard->property(propertyName).value<QColor>())
                guard->setProperty(propertyName, c);
        };
        return b;
    }
    case QMetaType::QFont: {
        // A font's colour is a property of its own, named after the font.
        const QByteArray colourName = propertyName + "Color";
        b.kind = Binding::Kind::Font;
        b.getFont = [guard, propertyName, colourName] {
            if (!guard)
                return FontValue{};
            const QVariant c = guard->property(colourName);
            return fontValueOf(guard->property(propertyName).value<QFont>(),
                               c.isValid() ? c.value<QColor>() : QColor(Qt::black));
        };
        b.setFont = [guard, propertyName, colourName](const FontValue &v) {
            if (!guard)
                return;
            const QFont current = guard->property(propertyName).value<QFont>();
            const QFont font = applyFontValue(current, v);
            if (font != current)
                guard->setProperty(propertyName, font);
            const QColor c = colourOfFontValue(v);
            if (c.isValid() && guard->property(colourName).isValid() &&
                c != guard->property(colourName).value<QColor>())
                guard->setProperty(colourName, c);
        };
        return b;
    }
    case QMetaType::QStringList: {
        b.kind = Binding::Kind::List;
        b.getList = [guard, propertyName] {
            std::vector<std::string> lines;
            if (!guard)
                return lines;
            for (const QString &s : guard->property(propertyName).toStringList())
                lines.push_back(toAnsi(s));
            return lines;
        };
        const int least = listCount ? listCount->first : 1;
        b.setList = [guard, propertyName, least](const std::vector<std::string> &lines) {
            if (!guard || static_cast<int>(lines.size()) < least)
                return;
            QStringList list;
            for (const std::string &s : lines)
                list << fromAnsi(s);
            if (list != guard->property(propertyName).toStringList())
                guard->setProperty(propertyName, list);
        };
        return b;
    }
    default:
        return std::nullopt;
    }
}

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
    for (QWidget *w = window_ ? window_->parentWidget() : nullptr; w; w = w->parentWidget())
        if (const auto *above = w->findChild<FormStorage *>(QString(), Qt::FindDirectChildrenOnly))
            return above->fileName();
    return {};
}

void FormStorage::restore()
{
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
    report([this, &file, destroying] {
        ProfileFile profile = ProfileFile::load(file);
        storeTo(profile, destroying);
        profile.save(file);
    });
}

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
        const std::string barSection =
            toolBarSection(toAnsi(windowClass_), toAnsi(bar->objectName()));
        bar->restoreLayoutKeys(
            [&](const std::string &key) { return profile.read(barSection, key); });
    }
    for (const Binding &b : bindings()) {
        switch (b.kind) {
        case Binding::Kind::Text: {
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
            const QSize least = w->minimumSize().expandedTo(w->minimumSizeHint());
            r.right = r.left + std::max(r.width(), least.width());
            r.bottom = r.top + std::max(r.height(), least.height());
        }
        std::vector<PlacementRect> screens;
        for (const QScreen *s : QGuiApplication::screens()) {
            const QRect a = s->availableGeometry();
            screens.push_back({a.left(), a.top(), a.left() + a.width(), a.top() + a.height()});
        }
        const PlacementRect fitted = fitOntoScreens(r, screens);
        if (fitted != r) {
            // A window that has to be moved lands clear of the screen's edges, so that the
            // frame the window manager adds around it, title bar included, shows too.
            std::vector<PlacementRect> inner;
            inner.reserve(screens.size());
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
    const QRect g = w->isMaximized() || w->isMinimized() ? w->normalGeometry() : w->geometry();
    const QRect n = g.isValid() ? g : w->geometry();
    p.normal = {n.left(), n.top(), n.left() + n.width(), n.top() + n.height()};
    p.showCmd = w->isMinimized() ? 2 : (w->isMaximized() ? 3 : 1);
    if (w->isMaximized()) {
        p.maxX = w->x();
        p.maxY = w->y();
    }
    writePlacement(profile, toAnsi(section_), p, destroying);
}

bool FormStorage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && !event->spontaneous()) {
        if (event->type() == QEvent::Show && !restored_)
            restore();
        else if (event->type() == QEvent::Hide && restored_)
            store(false);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace dayvex
