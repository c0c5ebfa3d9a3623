#pragma once

#include <QIcon>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QToolBar>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QDialog;
class QAction;
class QMenu;
class QToolButton;

namespace dayvex {

// Tool-bar buttons are worked with the mouse, with their menu commands and with the keys
// below; they take no keyboard focus, so Tab goes straight to the window's own controls.
void keepButtonsOutOfFocus(QToolBar *bar);

// The keyboard of a tool bar used as a menu bar: Alt and the underlined letter of a button's
// "&" caption drop its menu down (the button's own mnemonic), and F10 drops the first one down.
// The bar's buttons take no focus, and each is drawn flat again once its menu has closed with
// the mouse elsewhere.
void bindMenuBarKeys(QWidget *window, QToolBar *menuBar);

// The stored layout of a speed bar, in the form of its settings section.
struct SpeedBarLayout
{
    struct Button
    {
        std::string name;
        int left = 0;
        int top = 0;
    };
    int position = 1; // 0 none, 1 top, 2 bottom, 3 left, 4 right, 5 client
    int width = 0;    // the bar's height for top/bottom, its width for left/right
    int version = 0;
    int btnWidth = 0;
    int btnHeight = 0;
    std::vector<Button> buttons; // the shown buttons, in the bar's order
};

// A tool bar of buttons grouped in named sections. Every button runs a command (a QAction that
// a menu may share) and shows its hint as tool tip and status tip; the user hides and shows
// buttons in the customising dialog, and the bar's layout (which buttons show) is stored in
// the settings file. Buttons are flat until the mouse is over them, or raised.
class TSpeedBar final : public QToolBar
{
    Q_OBJECT

public:
    // The bar's options, stored as a set: dragging to another edge, resizing, flat buttons.
    enum Option : int { sbAllowDrag = 0x1, sbAllowResize = 0x2, sbFlatBtns = 0x4 };
    // The option names in declaration order, for the settings file.
    static QStringList optionNames();

    explicit TSpeedBar(QWidget *parent = nullptr);

    // Adds a section; adding a known one again does nothing.
    void addSection(const QString &name);
    QStringList sections() const { return sections_; }

    // Adds a button for command to section (added if new). The button shows icon (given to the
    // command when not null) and the command's tool tip; its name is "btn" and the caption's
    // letters until the caller renames it with setObjectName.
    QToolButton *addButton(const QString &section, const QString &caption, QAction *command,
                           const QIcon &icon = {});
    // The same for a button named name, whatever language its caption is in.
    QToolButton *addButton(const QString &section, const QString &name, const QString &caption,
                           QAction *command, const QIcon &icon = {});
    // Adds a button with a command of its own, named name, whose hint is its tool tip and
    // status tip.
    QToolButton *addButton(const QString &section, const QString &name, const QString &caption,
                           const QString &hint, const QIcon &icon = {});

    // Looks a button up by its caption or its name; nullptr when there is none.
    QToolButton *button(const QString &captionOrName) const;
    QAction *buttonAction(const QString &captionOrName) const;
    // The captions of a section's buttons, in the order they were added.
    QStringList buttonCaptions(const QString &section) const;
    QString buttonCaption(const QToolButton *button) const;

    bool isButtonShown(const QString &captionOrName) const;
    void setButtonShown(const QString &captionOrName, bool shown);

    // Flat (true) or raised buttons for the whole bar.
    bool isFlat() const { return (options_ & sbFlatBtns) != 0; }
    void setFlat(bool flat);
    int options() const { return options_; }
    void setOptions(int options);

    // Edge the bar is aligned to, as stored: 1 top unless it sits in a main window elsewhere.
    int position() const;
    void setPosition(int position);
    int version() const { return version_; }
    void setVersion(int version) { version_ = version; }
    QSize buttonSize() const { return buttonSize_; }
    void setButtonSize(const QSize &size);

    // The layout with the shown buttons in the bar's order, as the user arranged them.
    SpeedBarLayout storedLayout() const;
    // Applies a stored layout: nothing when its version is older than the bar's, the position
    // when the bar may be dragged, and the shown buttons and their order only when the stored
    // button size is the bar's and it lists at least one button (names that match no button
    // are skipped).
    void applyStoredLayout(const SpeedBarLayout &stored);

    // Shows the named button and puts it where a drop at pos (bar coordinates) lands: after
    // the shown button before that point, or first. Nothing for a name that is no button.
    void placeButton(const QString &captionOrName, const QPoint &pos);

    // The layout as the keys and values of its settings section, in writing order:
    // "Position", "Width" (top/bottom/left/right only), "Version", "BtnWidth", "BtnHeight",
    // "Button1".."Buttonn" ("name,left,top") and "Count".
    std::vector<std::pair<std::string, std::string>> layoutKeys() const;
    // Reads a layout back through read (nothing for a missing key) and applies it.
    void
    restoreLayoutKeys(const std::function<std::optional<std::string>(const std::string &)> &read);

    // The customising dialog "Customize Speedbar": the sections and, for the chosen one, its
    // buttons with a check box each; checking shows a button, clearing hides it, at once.
    // Buttons may also be dragged from the list onto the bar, along the bar and off it. The
    // caller owns the dialog.
    QDialog *createCustomizeDialog(QWidget *parent);
    // Opens the customising dialog through dialogs().showModeless: the bar's window must stay
    // usable, for it takes the presses and drops of the drags. A second call while the dialog
    // is open brings it to the front.
    void customize(QWidget *parent);
    bool isCustomizing() const { return customizing_; }

    // The drag format of a button dragged from the customising dialog.
    static QString buttonMimeType();

signals:
    // A button was shown or hidden.
    void buttonsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    struct Entry
    {
        QString section;
        QString caption;
        QToolButton *button = nullptr;
        QAction *widgetAction = nullptr;
    };
    const Entry *find(const QString &captionOrName) const;
    const Entry *find(const QAction *place) const;
    // The entries in the bar's order.
    std::vector<const Entry *> entriesInBarOrder() const;
    // Moves a button's place on the bar right after, or right before, another action.
    void moveAfter(QAction *place, QAction *anchor);
    void moveBefore(QAction *place, QAction *anchor);
    // Puts the shown buttons in the order of names; the fewest buttons move, so the bar's
    // separators keep their places beside the buttons that stay.
    void arrange(const std::vector<const Entry *> &order);
    void setCustomizing(bool customizing);
    // A press on a button while customising, and the drag it becomes.
    bool customizingMouseEvent(QToolButton *button, QEvent *event);
    void dragButton(QToolButton *button);
    QToolButton *insertButton(const QString &section, const QString &caption, QAction *command,
                              const QString &name);

    QStringList sections_;
    std::vector<Entry> entries_;
    int options_ = sbAllowDrag | sbFlatBtns;
    int position_ = 1;
    int version_ = 1;
    QSize buttonSize_{24, 24};
    bool customizing_ = false;
    QPointer<QDialog> customizeDialog_;
    QPointer<QToolButton> pressed_;
    QPoint pressPos_;
};

// A button of the menu tool bar that drops `menu` down when pressed; it is drawn flat again once
// its menu has closed with the mouse elsewhere.
QToolButton *addMenuButton(QToolBar *bar, const QString &objectName, const QString &caption,
                           const QString &hint, QMenu *menu);

// A menu button is drawn flat again once its menu has closed with the mouse elsewhere (an item
// chosen, a click outside), as if the mouse had left it; addMenuButton and bindMenuBarKeys do
// this for their buttons.
void releaseWhenMenuCloses(QToolButton *button);

} // namespace dayvex
