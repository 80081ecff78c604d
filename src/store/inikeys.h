// Single-key access to INI files.
#pragma once

#include <QString>

// Writes one key; non-zero on success.
int WriteIni(const QString& section, const QString& key, const QString& value, const QString& file);
// Reads one key into `result` (at most 127 bytes; `def` when missing) and
// returns the number of characters copied.
int GetIni(const QString& section, const QString& key, const QString& def, QString& result, const QString& file);
