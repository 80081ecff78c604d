// What the program takes from its environment, in Windows form.
#pragma once

#include <QString>

namespace plat {

// TMP and TEMP: the variable when set, else TMPDIR, else /tmp, in Windows
// form. A value that is empty or the root gives "" (the start-up refuses it).
QString envTmp();
QString envTemp();

// The directories that stand for the Windows and system directories.
QString windowsDir(); // Z:\usr
QString systemDir();  // Z:\etc

// The directory of the running program, in Windows form.
QString programDir();

} // namespace plat
