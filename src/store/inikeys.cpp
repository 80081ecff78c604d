#include "store/inikeys.h"

#include "platform/inifile.h"
#include "platform/text.h"

int WriteIni(const QString& section, const QString& key, const QString& value, const QString& file)
{
    return plat::iniWrite(file, section, key, value) ? 1 : 0;
}

// Behaves like reading into a 128-byte buffer: at most 127 bytes, never half
// of a double-byte character; a default loses its trailing blanks.
int GetIni(const QString& section, const QString& key, const QString& def, QString& result, const QString& file)
{
    QString text;
    if (const auto value = plat::iniRead(file, section, key)) {
        text = *value;
    } else {
        text = def;
        while (text.endsWith(u' '))
            text.chop(1);
    }
    result = plat::cp932Prefix(text, 127);
    return int(result.size());
}
