#pragma once

#include "settings/valueforms.h"

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dayvex {

// One stored property of a window: its name ("component.property"), its key in the section and
// how it is read and set in the value forms of the settings file.
struct PropertyBinding
{
    std::string name;
    std::string key;
    enum class Kind { Text, Font, List } kind = Kind::Text;
    bool isString = false;
    std::function<std::optional<std::string>()> get;
    std::function<void(const std::string &)> set;
    std::function<FontValue()> getFont;
    std::function<void(const FontValue &)> setFont;
    std::function<std::vector<std::string>()> getList;
    std::function<void(const std::vector<std::string> &)> setList;
};

// What a property accepts beyond its own limits.
struct PropertyLimits
{
    std::optional<std::pair<int, int>> range;
    std::optional<std::pair<int, int>> listCount;
    std::function<bool(const std::string &)> accepts;
};

// Colour properties whose value came from a system colour: the colour's index and the colour
// it gave. A colour set explicitly has no entry.
struct SystemColourOrigin
{
    int index = 0;
    QColor colour;
};
using SystemColourOrigins = std::map<std::string, SystemColourOrigin>;

// The colour of a system colour index of the settings file; invalid for an unknown index.
QColor systemColour(int index);

// The binding of property of object, stored as name: the binder of the property's kind for
// the control object is (Checked of a button, Text of an edit, ...), else the Qt property of
// that name; none when neither fits. origins is kept by the caller for as long as the binding
// lives.
std::optional<PropertyBinding> bindProperty(QObject *object, const std::string &name,
                                            const std::string &property,
                                            const PropertyLimits &limits,
                                            SystemColourOrigins &origins);

} // namespace dayvex
