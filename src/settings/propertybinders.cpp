/*
 * Connects a named property of a live control to closures that read and set it in the settings
 * file's forms. bindProperty first tries the binders listed by property name, each of which
 * declines a control of the wrong class, and then looks for a declared Qt property and picks a
 * binder by its type. Range, text and list limits are checked inside the setters, which leave the
 * control as it is when a value breaks them. The named binders' closures hold plain pointers and
 * must not run once the control is gone; those for Qt properties hold a QPointer and check it.
 */
#include "settings/propertybinders.h"

#include "platform/ansi.h"
#include "platform/speedbar.h"
#include "settings/notebook.h"
#include "settings/profilefile.h"
#include "settings/storedproperties.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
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
#include <array>
#include <string_view>

namespace dayvex {

// The colours come from the application's palette at the time of the call, so the same index can
// give another colour after a theme change. An index without a case gives an invalid QColor, which
// the setters below take as a sign to leave the colour alone.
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

namespace {

FontValue fontValueOf(const QFont &font, const QColor &colour)
{
    FontValue v;
    // Going through the text form leaves the packing of the three channels to colourText alone,
    // the same function that writes plain colour properties.
    v.color = parseProfileInt(colourText(colour.red(), colour.green(), colour.blue()));
    v.name = toAnsi(font.family());
    // A font sized in pixels reports a point size of -1, so the size is worked out at 96 pixels to
    // the inch: 16 pixels give 16 * 72 / 96 = 12 points. The result is at least 1.
    v.size = font.pointSize() > 0 ? font.pointSize()
                                  : std::max(1, static_cast<int>(font.pixelSize() * 72 / 96));
    v.height = fontHeightForSize(v.size);
    v.pitch = font.fixedPitch() ? 2 : 0;
    // One bit for each style: bold with underline gives 1 + 4 = 5. applyFontValue tests the same
    // bits, so the two must change together.
    v.style = (font.bold() ? 1u : 0u) | (font.italic() ? 2u : 0u) | (font.underline() ? 4u : 0u) |
              (font.strikeOut() ? 8u : 0u);
    return v;
}

// Works on a copy of the font it is given, so what a FontValue does not describe carries over from
// the control's present font. A size outside the limits keeps the present size while the name and
// styles still apply. The colour is left to colourOfFontValue, since a QFont holds none.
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

// Reading and setting the options both use this list, so a name means the same option in both
// directions.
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
    // One button without auto-raise is enough to clear the flat option, and a bar with no buttons
    // at all counts as flat.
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
    // Dragging is turned on just for a bar whose parent is a QMainWindow, which is what lets a
    // QToolBar be moved. Under any other parent the option is dropped, and plainBarOptions then
    // reads the bar as not draggable.
    bar->setMovable((options & TSpeedBar::sbAllowDrag) &&
                    qobject_cast<QMainWindow *>(bar->parentWidget()));
}

// The largest size a window part may sensibly take: the extent of all screens together.
int largestExtent()
{
    // The floor of 4096 applies even when the screens are smaller or there are none.
    int extent = 4096;
    for (const QScreen *s : QGuiApplication::screens())
        extent = std::max({extent, s->virtualGeometry().width(), s->virtualGeometry().height()});
    return extent;
}

// Gives widget the size value along orientation: through the splitter that holds it when
// there is one (the neighbour gives or takes the difference), else by resizing it.
void setSplitSize(QWidget *widget, Qt::Orientation orientation, int value)
{
    // A splitter knows just its direct panes, so child follows one step behind parent on the way
    // up and is the pane that contains widget when a splitter is found. A splitter of the other
    // orientation is passed over, and the search goes on above it.
    QWidget *child = widget;
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        auto *splitter = qobject_cast<QSplitter *>(parent);
        if (splitter && splitter->orientation() == orientation) {
            const int index = splitter->indexOf(child);
            // The child is not one of the splitter's panes, so the plain resize at the end takes
            // over.
            if (index < 0)
                break;
            QList<int> sizes = splitter->sizes();
            const auto sizeOf = [orientation](const QWidget *w) {
                return orientation == Qt::Horizontal ? w->width() : w->height();
            };
            // The value is meant for the widget, but the splitter sizes the whole pane, so
            // whatever surrounds the widget in the pane is added. With a pane of 220 around a
            // widget of 200, a value of 250 asks for a pane of 270.
            const int extra = std::max(0, sizeOf(child) - sizeOf(widget));
            const int wanted = value + extra;
            // The next pane makes up the difference, or the previous one when this is the last.
            // For a pane going from 220 to 270, a neighbour of 400 gets 400 + 220 - 270 = 350, so
            // the total stays at 620. The neighbour is held at 1 or more, and a splitter with a
            // single pane has none to adjust.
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

// What every binder works with: the control, the property's name and its limits, with the
// binding already named.
struct Target
{
    // name and limits are references to the caller's arguments and need not outlive the call of
    // bindProperty. Closures therefore copy what they need from them; capturing the Target itself
    // would leave them with dangling references.
    QObject *object;
    const std::string &name;
    const PropertyLimits &limits;
    SystemColourOrigins &origins;

    bool inRange(int v) const
    {
        return !limits.range || (v >= limits.range->first && v <= limits.range->second);
    }
};

// Fills b when the control is of the kind the binder serves; false leaves it to the next.
using Binder = bool (*)(const Target &t, PropertyBinding &b);

bool bindButtonChecked(const Target &t, PropertyBinding &b)
{
    auto *button = qobject_cast<QAbstractButton *>(t.object);
    if (!button)
        return false;
    b.get = [button] { return boolText(button->isChecked()); };
    b.set = [button](const std::string &text) {
        const std::optional<bool> v = parseBool(text);
        // Text that is no boolean, or one that matches the present state, stops here, so restoring
        // an unchanged setting does not run the button's handler.
        if (!v || button->isChecked() == *v)
            return;
        // A radio button that becomes unchecked runs nothing; every other change is a click,
        // so the button's handler runs as if the user had clicked.
        const bool isRadio = qobject_cast<QRadioButton *>(button) != nullptr;
        // click() does nothing on a disabled button, so its state is set directly. A click on a
        // checked radio button would not uncheck it either, which is why that case goes through
        // setChecked too.
        if ((isRadio && !*v) || !button->isEnabled())
            button->setChecked(*v);
        else
            button->click();
    };
    return true;
}

bool bindActionChecked(const Target &t, PropertyBinding &b)
{
    auto *action = qobject_cast<QAction *>(t.object);
    if (!action)
        return false;
    b.get = [action] { return boolText(action->isChecked()); };
    // setChecked emits toggled but not triggered, so unlike the button binder this does not run a
    // handler that waits for the action to be triggered.
    b.set = [action](const std::string &text) {
        if (const std::optional<bool> v = parseBool(text))
            action->setChecked(*v);
    };
    return true;
}

bool bindToolButtonDown(const Target &t, PropertyBinding &b)
{
    auto *button = qobject_cast<QToolButton *>(t.object);
    if (!button)
        return false;
    // A button that shows a checkable action has its state in the action; any other has just its
    // pressed look. The setter makes the same choice, so a value is put back where it was read
    // from.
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
    return true;
}

// Copies the test out of the limits, so the closure stays usable after they are gone. Without a
// test, any text is accepted.
std::function<bool(const std::string &)> textTest(const Target &t)
{
    return
        [accepts = t.limits.accepts](const std::string &text) { return !accepts || accepts(text); };
}

bool bindEditText(const Target &t, PropertyBinding &b)
{
    auto *edit = qobject_cast<QLineEdit *>(t.object);
    if (!edit)
        return false;
    b.isString = true;
    b.get = [edit] { return trimmedString(toAnsi(edit->text())); };
    b.set = [edit, acceptsText = textTest(t)](const std::string &text) {
        // The test sees the trimmed text, which is the same text that ends up in the field.
        const std::string trimmed = trimmedString(text);
        if (!acceptsText(trimmed))
            return;
        const QString value = fromAnsi(trimmed);
        // QLineEdit::setText moves the cursor and clears the undo history even for an equal text,
        // so an equal one is not set.
        if (edit->text() != value)
            edit->setText(value);
    };
    return true;
}

bool bindLabelText(const Target &t, PropertyBinding &b)
{
    auto *label = qobject_cast<QLabel *>(t.object);
    if (!label)
        return false;
    b.isString = true;
    b.get = [label] { return trimmedString(toAnsi(label->text())); };
    // A text that the test refuses leaves the label as it is.
    b.set = [label, acceptsText = textTest(t)](const std::string &text) {
        const std::string trimmed = trimmedString(text);
        if (acceptsText(trimmed))
            label->setText(fromAnsi(trimmed));
    };
    return true;
}

bool bindSpinValue(const Target &t, PropertyBinding &b)
{
    auto *spin = qobject_cast<QSpinBox *>(t.object);
    if (!spin)
        return false;
    b.get = [spin] { return std::to_string(spin->value()); };
    // This t is a copy holding just the range, and inside the closure it hides the Target of the
    // same name, whose references may be gone by the time the closure runs.
    b.set = [spin, t = PropertyLimits{t.limits.range, {}, {}}](const std::string &text) {
        const int v = parseProfileInt(text);
        const bool inRange = !t.range || (v >= t.range->first && v <= t.range->second);
        // A number outside the limits is refused here because setValue would move it to the
        // nearest bound: in a box from 1 to 31, 40 would become 31, whereas now the present value
        // stays.
        if (v >= spin->minimum() && v <= spin->maximum() && inRange && v != spin->value())
            spin->setValue(v);
    };
    return true;
}

bool bindNotebookPage(const Target &t, PropertyBinding &b)
{
    auto *notebook = qobject_cast<QTabWidget *>(t.object);
    if (!notebook)
        return false;
    b.isString = true;
    // pageCaption gives a Notebook's untranslated key and any other tab widget's shown text, so
    // one binder serves both. Without pages the index is -1 and the text is empty.
    b.get = [notebook] {
        return trimmedString(toAnsi(pageCaption(*notebook, notebook->currentIndex())));
    };
    b.set = [notebook](const std::string &text) {
        const std::string caption = trimmedString(text);
        for (int i = 0; i < notebook->count(); ++i) {
            // Captions are compared in the file's encoding and without regard to ASCII case. The
            // first match is shown, and a caption that no page has leaves the current page.
            if (sameName(toAnsi(pageCaption(*notebook, i)), caption)) {
                if (notebook->currentIndex() != i)
                    notebook->setCurrentIndex(i);
                return;
            }
        }
    };
    return true;
}

bool bindEnabled(const Target &t, PropertyBinding &b)
{
    auto *widget = qobject_cast<QWidget *>(t.object);
    if (!widget)
        return false;
    // isEnabled is also false while a parent widget is disabled, so the value read is the
    // effective state and not just the widget's own setting.
    b.get = [widget] { return boolText(widget->isEnabled()); };
    b.set = [widget](const std::string &text) {
        if (const std::optional<bool> v = parseBool(text))
            widget->setEnabled(*v);
    };
    return true;
}

bool bindSpeedBarOptions(const Target &t, PropertyBinding &b)
{
    auto *bar = qobject_cast<TSpeedBar *>(t.object);
    if (!bar)
        return false;
    b.get = [bar] { return setText(static_cast<unsigned>(bar->options()), optionNamesStd()); };
    b.set = [bar](const std::string &text) {
        // Replaces the whole set of options: one that the text does not name is switched off.
        bar->setOptions(static_cast<int>(parseSet(text, optionNamesStd())));
    };
    return true;
}

bool bindToolBarOptions(const Target &t, PropertyBinding &b)
{
    auto *bar = qobject_cast<QToolBar *>(t.object);
    if (!bar)
        return false;
    b.get = [bar] { return setText(plainBarOptions(bar), optionNamesStd()); };
    // Just the flat and drag options have an effect on a plain bar. Other names in the text are
    // not kept anywhere, so they are absent when the options are read again.
    b.set = [bar](const std::string &text) {
        setPlainBarOptions(bar, parseSet(text, optionNamesStd()));
    };
    return true;
}

template <Qt::Orientation o> bool bindExtent(const Target &t, PropertyBinding &b)
{
    auto *widget = qobject_cast<QWidget *>(t.object);
    if (!widget)
        return false;
    b.get = [widget] {
        return std::to_string(o == Qt::Horizontal ? widget->width() : widget->height());
    };
    b.set = [widget, range = t.limits.range](const std::string &text) {
        const int v = parseProfileInt(text);
        // A size below the widget's own minimum is refused and not raised to it: with a minimum
        // width of 80, a stored 60 changes nothing. The floor of 1 also rules out zero and
        // negative sizes.
        const int least =
            std::max(1, o == Qt::Horizontal ? widget->minimumWidth() : widget->minimumHeight());
        // The range is checked on top of the other bounds, so a wide range cannot let in a size
        // larger than the screens.
        if (v < least || v > largestExtent() || (range && (v < range->first || v > range->second)))
            return;
        // An unchanged size is skipped, so the splitter's panes are not laid out again for
        // nothing.
        if (v != (o == Qt::Horizontal ? widget->width() : widget->height()))
            setSplitSize(widget, o, v);
    };
    return true;
}

bool bindTextAlignment(const Target &t, PropertyBinding &b)
{
    QTextDocument *document = nullptr;
    if (auto *plain = qobject_cast<QPlainTextEdit *>(t.object))
        document = plain->document();
    else if (auto *rich = qobject_cast<QTextEdit *>(t.object))
        document = rich->document();
    if (!document)
        return false;
    // The position in this list is the link between getter and setter: 0 is left, 1 right and 2
    // centre in both. The list is static, so the closures can use it without capturing it.
    static const std::vector<std::string> names{"taLeftJustify", "taRightJustify", "taCenter"};
    auto *view = qobject_cast<QWidget *>(t.object);
    b.get = [document] {
        const Qt::Alignment a =
            document->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask;
        // An alignment that is neither right nor centred, justified text for instance, reads as
        // left.
        return names[a & Qt::AlignRight ? 1 : (a & Qt::AlignHCenter ? 2 : 0)];
    };
    b.set = [document, view](const std::string &text) {
        const std::optional<int> i = parseEnumName(text, names);
        if (!i)
            return;
        // Starts from the document's present option because setDefaultTextOption replaces all of
        // it; a fresh one would reset the wrap mode and the tab stops.
        QTextOption option = document->defaultTextOption();
        option.setAlignment(*i == 1 ? Qt::AlignRight
                                    : (*i == 2 ? Qt::AlignHCenter : Qt::AlignLeft));
        document->setDefaultTextOption(option);
        view->update();
    };
    return true;
}

bool bindWidgetFont(const Target &t, PropertyBinding &b)
{
    auto *widget = qobject_cast<QWidget *>(t.object);
    if (!widget)
        return false;
    // Text editors draw their text in the Text role and other widgets such as labels in
    // WindowText. Getter and setter must use the same role, or the colour read would not be the
    // one that was set.
    const QPalette::ColorRole role =
        qobject_cast<QPlainTextEdit *>(widget) || qobject_cast<QTextEdit *>(widget)
            ? QPalette::Text
            : QPalette::WindowText;
    b.kind = PropertyBinding::Kind::Font;
    b.getFont = [widget, role] {
        return fontValueOf(widget->font(), widget->palette().color(role));
    };
    b.setFont = [widget, role](const FontValue &v) {
        widget->setFont(applyFontValue(widget->font(), v));
        const QColor c = colourOfFontValue(v);
        // An unknown system colour is invalid and leaves the palette alone, though the font set
        // just above still applies. Changing a copy of the palette touches this one role and keeps
        // the other colours.
        if (c.isValid() && c != widget->palette().color(role)) {
            QPalette p = widget->palette();
            p.setColor(role, c);
            widget->setPalette(p);
        }
    };
    return true;
}

// The binders of the properties found by name, tried in order: the first whose control kind
// fits binds the property.
struct NamedBinder
{
    std::string_view property;
    Binder bind;
};

// Where a property stands twice, its order here decides: a QAction's "Checked" is declined by the
// button binder and taken by the next. These entries come before a Qt property of the same name,
// which is reached when all of them decline.
constexpr std::array<NamedBinder, 14> kNamedBinders{{
    {"Checked", bindButtonChecked},
    {"Checked", bindActionChecked},
    {"Down", bindToolButtonDown},
    {"Text", bindEditText},
    {"Text", bindLabelText},
    {"Value", bindSpinValue},
    {"ActivePage", bindNotebookPage},
    {"Enabled", bindEnabled},
    {"Options", bindSpeedBarOptions},
    {"Options", bindToolBarOptions},
    {"Width", bindExtent<Qt::Horizontal>},
    {"Height", bindExtent<Qt::Vertical>},
    {"Alignment", bindTextAlignment},
    {"Font", bindWidgetFont},
}};

// A Qt property of the control by the property's own name (the calendar's published ones),
// read and set through a guard: the control may go before the binding.
struct QtProperty
{
    QPointer<QObject> guard;
    QByteArray name;
};

void bindEnumProperty(const QtProperty &p, const QMetaEnum &e, PropertyBinding &b)
{
    b.get = [p, e]() -> std::optional<std::string> {
        if (!p.guard)
            return std::nullopt;
        // A value without a name in the enum gives null, and the binding then reports no value
        // instead of a bare number.
        const char *key = e.valueToKey(p.guard->property(p.name).toInt());
        return key ? std::optional<std::string>(key) : std::nullopt;
    };
    b.set = [p, e](const std::string &text) {
        if (!p.guard)
            return;
        // parseEnumName answers with a position in this list, and e.value turns it into the enum's
        // number. The two differ when the values do not count up from 0: with values 1, 2 and 4,
        // the third name is at position 2 and sets 4.
        std::vector<std::string> names;
        names.reserve(static_cast<std::size_t>(e.keyCount()));
        for (int i = 0; i < e.keyCount(); ++i)
            names.emplace_back(e.key(i));
        if (const std::optional<int> i = parseEnumName(text, names))
            p.guard->setProperty(p.name, e.value(*i));
    };
}

using PropertyBinder = void (*)(const QtProperty &p, const Target &t, PropertyBinding &b);

void bindBoolProperty(const QtProperty &p, const Target & /*t*/, PropertyBinding &b)
{
    b.get = [p]() -> std::optional<std::string> {
        if (!p.guard)
            return std::nullopt;
        return boolText(p.guard->property(p.name).toBool());
    };
    b.set = [p](const std::string &text) {
        // Text that is no boolean leaves the property as it is.
        if (const std::optional<bool> v = parseBool(text); v && p.guard)
            p.guard->setProperty(p.name, *v);
    };
}

void bindIntProperty(const QtProperty &p, const Target &t, PropertyBinding &b)
{
    b.get = [p]() -> std::optional<std::string> {
        if (!p.guard)
            return std::nullopt;
        return std::to_string(p.guard->property(p.name).toInt());
    };
    // A number outside the range is ignored and not moved to the nearest bound, and an equal one
    // does not reach the property's setter.
    b.set = [p, range = t.limits.range](const std::string &text) {
        const int v = parseProfileInt(text);
        const bool inRange = !range || (v >= range->first && v <= range->second);
        if (p.guard && inRange && v != p.guard->property(p.name).toInt())
            p.guard->setProperty(p.name, v);
    };
}

void bindStringProperty(const QtProperty &p, const Target &t, PropertyBinding &b)
{
    b.isString = true;
    b.get = [p]() -> std::optional<std::string> {
        if (!p.guard)
            return std::nullopt;
        return trimmedString(toAnsi(p.guard->property(p.name).toString()));
    };
    b.set = [p, accepts = t.limits.accepts](const std::string &text) {
        // Trimmed before the test, so surrounding blanks neither fail it nor reach the property.
        const std::string trimmed = trimmedString(text);
        if (p.guard && (!accepts || accepts(trimmed)))
            p.guard->setProperty(p.name, fromAnsi(trimmed));
    };
}

void bindColourProperty(const QtProperty &p, const Target &t, PropertyBinding &b)
{
    // Which colours came from a system colour is kept by the caller, which lives as long as
    // its bindings.
    SystemColourOrigins *origins = &t.origins;
    b.get = [p, origins, name = t.name]() -> std::optional<std::string> {
        if (!p.guard)
            return std::nullopt;
        const QColor c = p.guard->property(p.name).value<QColor>();
        // The system index is written back just while the property still has the colour that the
        // index gave when it was set. Once the user picks another colour, the entry no longer
        // matches and the red, green and blue values are written instead.
        const auto origin = origins->find(name);
        if (origin != origins->end() && origin->second.colour == c)
            return systemColourText(origin->second.index);
        return colourText(c.red(), c.green(), c.blue());
    };
    b.set = [p, origins, name = t.name](const std::string &text) {
        const ColourValue v = colourFromInt(parseProfileInt(text));
        // An unknown system colour is no valid value: the colour stays as it is.
        const QColor c = v.system ? systemColour(v.index) : QColor(v.red, v.green, v.blue);
        if (!p.guard || !c.isValid())
            return;
        // The origin is recorded before the comparison below, since a system colour that happens
        // to equal the present one must still be written back as a system colour. A plain colour
        // drops the entry, or it would be stored as a system colour whenever the two are equal.
        if (v.system)
            (*origins)[name] = {v.index, c};
        else
            origins->erase(name);
        if (c != p.guard->property(p.name).value<QColor>())
            p.guard->setProperty(p.name, c);
    };
}

void bindFontProperty(const QtProperty &p, const Target & /*t*/, PropertyBinding &b)
{
    // A font's colour is a property of its own, named after the font.
    const QByteArray colourName = p.name + "Color";
    b.kind = PropertyBinding::Kind::Font;
    b.getFont = [p, colourName] {
        if (!p.guard)
            return FontValue{};
        // Without a colour property the variant is invalid, and the font is reported as black.
        const QVariant c = p.guard->property(colourName);
        return fontValueOf(p.guard->property(p.name).value<QFont>(),
                           c.isValid() ? c.value<QColor>() : QColor(Qt::black));
    };
    b.setFont = [p, colourName](const FontValue &v) {
        if (!p.guard)
            return;
        const QFont current = p.guard->property(p.name).value<QFont>();
        const QFont font = applyFontValue(current, v);
        // Font and colour are compared apart, so a change of colour alone does not set the font
        // again.
        if (font != current)
            p.guard->setProperty(p.name, font);
        const QColor c = colourOfFontValue(v);
        // The isValid test on the property matters because setProperty on a name the class does
        // not declare would add a dynamic property to the object.
        if (c.isValid() && p.guard->property(colourName).isValid() &&
            c != p.guard->property(colourName).value<QColor>())
            p.guard->setProperty(colourName, c);
    };
}

void bindListProperty(const QtProperty &p, const Target &t, PropertyBinding &b)
{
    b.kind = PropertyBinding::Kind::List;
    b.getList = [p] {
        std::vector<std::string> lines;
        if (!p.guard)
            return lines;
        for (const QString &s : p.guard->property(p.name).toStringList())
            lines.push_back(toAnsi(s));
        return lines;
    };
    // Without a count limit at least one line is needed, so an empty list does not clear the
    // property.
    const int least = t.limits.listCount ? t.limits.listCount->first : 1;
    b.setList = [p, least](const std::vector<std::string> &lines) {
        // A short list is refused as a whole: if the least count is 12, a list of 11 lines leaves
        // all present entries in place. The count is taken before conversion, so empty lines count
        // too.
        if (!p.guard || static_cast<int>(lines.size()) < least)
            return;
        QStringList list;
        for (const std::string &s : lines)
            list << fromAnsi(s);
        if (list != p.guard->property(p.name).toStringList())
            p.guard->setProperty(p.name, list);
    };
}

// The binders of Qt properties by the property's type.
struct TypedBinder
{
    int type;
    PropertyBinder bind;
};

// The type must match exactly. A property of a type not listed here, a double for instance, gets
// no binding.
constexpr std::array<TypedBinder, 6> kTypedBinders{{
    {QMetaType::Bool, bindBoolProperty},
    {QMetaType::Int, bindIntProperty},
    {QMetaType::QString, bindStringProperty},
    {QMetaType::QColor, bindColourProperty},
    {QMetaType::QFont, bindFontProperty},
    {QMetaType::QStringList, bindListProperty},
}};

} // namespace

// object must not be null, and origins must outlive the returned binding, because colour closures
// keep its address. The result is empty when no binder fits; a bad value in the file does not
// matter here, since text is parsed later in the setters.
std::optional<PropertyBinding> bindProperty(QObject *object, const std::string &name,
                                            const std::string &property,
                                            const PropertyLimits &limits,
                                            SystemColourOrigins &origins)
{
    const Target target{object, name, limits, origins};
    // Makes a fresh binding for each attempt, so a binder that declines cannot leave half-filled
    // fields for the next one.
    const auto named = [&] {
        PropertyBinding b;
        b.name = name;
        b.key = propertyKey(name);
        return b;
    };
    for (const NamedBinder &binder : kNamedBinders) {
        if (binder.property != property)
            continue;
        if (PropertyBinding b = named(); binder.bind(target, b))
            return b;
    }

    const QMetaObject *meta = object->metaObject();
    // Finds declared properties, inherited ones included, but not dynamic ones added at run time.
    const int index = meta->indexOfProperty(property.c_str());
    if (index < 0)
        return std::nullopt;
    const QMetaProperty metaProperty = meta->property(index);
    const QtProperty qtProperty{object, QByteArray(property.c_str())};
    PropertyBinding b = named();
    // Enums are handled ahead of the table because they are stored by the name of their key and
    // need the QMetaEnum to translate it.
    if (metaProperty.isEnumType()) {
        bindEnumProperty(qtProperty, metaProperty.enumerator(), b);
        return b;
    }
    for (const TypedBinder &binder : kTypedBinders) {
        if (binder.type == metaProperty.metaType().id()) {
            binder.bind(qtProperty, target, b);
            return b;
        }
    }
    return std::nullopt;
}

} // namespace dayvex
