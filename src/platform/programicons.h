#pragma once

#include <QIcon>
#include <QString>

namespace dayvex {

// The program's own pictures, drawn for it and carried inside it (resources/icons), so every
// desktop shows the same ones whatever its icon theme. Names follow the freedesktop icon naming
// where a standard name exists ("document-save", "help-about"); the program's own commands
// carry the prefix "dayvex-".
//
// A command's picture at 16 and 32 pixels, with a plainly grey form for a disabled button.
// A name the program does not carry gives a null icon.
QIcon commandIcon(const QString &name);

// `icon` with a plainly grey form of each of its pictures for a disabled button, in place of the
// style's own, which keeps some colour.
QIcon greyWhenDisabled(const QIcon &icon);

// The program's icon, for every one of its windows.
QIcon programIcon();

} // namespace dayvex
