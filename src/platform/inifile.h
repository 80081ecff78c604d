// Our own INI engine with the private-profile rules: CP932 text, CR LF lines,
// case-insensitive sections and keys, every other line kept as it is, a
// section or key created when missing.
#pragma once

#include <QString>
#include <optional>

namespace plat {

// The value of `key` in `section` of the file (Windows-form path), blanks
// around it removed and one pair of enclosing quotes stripped; nullopt when
// the file, the section or the key is missing.
std::optional<QString> iniRead(const QString& file, const QString& section, const QString& key);

// Sets `key` in `section` to `value`, creating the file, the section or the
// key when missing; the file is replaced through a scratch file and a rename.
// Refused (false, file untouched) when a text holds CR, LF or NUL, a section
// name holds "]", a key holds "=" or starts with "[" or ";", or a text has
// no CP932 form; `error` then says why.
bool iniWrite(const QString& file, const QString& section, const QString& key, const QString& value,
              QString* error = nullptr);

} // namespace plat
