#pragma once

#include "settings/propertybinders.h"
#include "settings/valueforms.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace dayvex {

class ProfileFile;
class TSpeedBar;

// The stored settings of one window: its placement, the layout of its linked tool bars and a
// list of its controls' properties, named "component.property", kept in one section of the
// settings file. The main window's storage is told the file's name; the storage of a window it
// opens uses the file of the nearest window above it that has one. The storage restores them each
// time the window is shown, before the window's own show handler runs, and stores them when the
// window closes, after its close check let it close; a window destroyed without having stored since
// its last restore calls storePending() from its destructor. A restored value that differs from the
// current one is set like a user's change: a radio button that becomes checked and a check box that
// changes are clicked, edits and spin edits report their change, so the window's handlers run.
//
// Most properties are found by name: Checked (check boxes, radio buttons, menu items), Down
// (tool-bar buttons), Text (edits), Value (spin edits), ActivePage (notebooks, by page caption),
// Enabled, Options (tool bars), Width and Height (a panel in a splitter), Font and Alignment
// (text edits), and every Qt property of that name (the calendar's). bind() gives any other
// property its own getter and setter. Values that are no valid value of their property leave
// it as it is; the rest of the section still applies. Errors are reported in the error box and
// the window carries on.
class FormStorage final : public QObject
{
    Q_OBJECT

public:
    // section empty: the window's class name. Tool bars in bars store their layout in the
    // section made of the window's class name and the bar's name.
    FormStorage(QWidget *window, const QString &section, std::vector<std::string> properties,
                const std::vector<TSpeedBar *> &bars = {});
    ~FormStorage() override;

    QString section() const { return section_; }

    // Where the file's name comes from; without one, the window above gives it.
    void setFileName(std::function<std::string()> fileName);
    // The settings file of this window; empty when there is none and nothing is stored.
    std::string fileName() const;

    // Own getter and setter of a property in the text form of the settings file. The getter
    // returns nothing for a value that is not written; the setter ignores texts it does not take.
    using Getter = std::function<std::optional<std::string>()>;
    using Setter = std::function<void(const std::string &)>;
    void bind(const std::string &name, Getter get, Setter set);
    // The accepted range of an integer property (spin edits use their own); others are left.
    void setRange(const std::string &name, int min, int max);
    // The accepted number of lines of a string-list property.
    void setListCount(const std::string &name, int min, int max);
    // A test of the text a string property accepts.
    void setAccepts(const std::string &name, std::function<bool(const std::string &)> accepts);
    // Declares that the colour property's first value is the system colour `index` (the
    // calendar's background is the desktop's button face). A colour is written back as a system
    // colour only while it still is the one a system colour gave it, so an explicit colour that
    // happens to look the same stays explicit.
    void setSystemColour(const std::string &name, int index);

    // Reads the section and applies it; the window's placement first, then the tool bars, then
    // the properties in list order.
    void restore();
    // Writes placement, tool-bar layouts and properties, then saves the file.
    void store(bool destroying = false);
    // Stores once if the settings were restored and not stored since.
    void storePending(bool destroying = true);
    bool isRestored() const { return restored_; }

    // The same work on a profile already in memory (tests; the file ones use these).
    void restoreFrom(const ProfileFile &profile);
    void storeTo(ProfileFile &profile, bool destroying);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Binding = PropertyBinding;
    using Limits = PropertyLimits;

    std::vector<Binding> &bindings();
    std::optional<Binding> genericBinding(const std::string &name);
    void restorePlacement(const ProfileFile &profile);
    void storePlacement(ProfileFile &profile, bool destroying) const;
    bool report(const std::function<void()> &work);

    QPointer<QWidget> window_;
    QString section_;
    QString windowClass_;
    std::vector<std::string> properties_;
    std::vector<QPointer<TSpeedBar>> bars_;
    std::vector<std::pair<std::string, Binding>> custom_;
    std::vector<std::pair<std::string, Limits>> limits_;
    std::vector<Binding> bindings_;
    // Colour properties whose value came from a system colour.
    SystemColourOrigins systemColours_;
    std::function<std::string()> fileName_;
    bool resolved_ = false;
    bool restored_ = false;
};

} // namespace dayvex
