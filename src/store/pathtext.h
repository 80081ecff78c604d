// Path and text utilities used everywhere.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

// A path or pattern handed to a lookup or file operation. Paths that come from
// stored data are literal: "*" and "?" are plain characters. Wildcards are
// expanded only in a FilePattern, which the program builds itself.
struct FilePattern {
    QString text;
    explicit FilePattern(QString t) : text(std::move(t)) {}
};

struct PathArg {
    QString text;
    bool wildcard = false;
    PathArg(const QString& t) : text(t) {}
    PathArg(const char16_t* t) : text(QString::fromUtf16(t)) {}
    PathArg(const FilePattern& p) : text(p.text), wildcard(true) {}
};

// Trims `path`; returns the part after its last "\" and leaves the part before
// it in `path`. Without a backslash returns the whole trimmed text.
QString SplitFileName(QString& path);
// Trims `name`; returns the part after its last "." and leaves the part before
// it. Without a dot returns "".
QString SplitExt(QString& name);
// The extension of the last path component, upper case; "" when it has none.
QString GetExt(const QString& path);
// The name between the last "\" and the last "." after it; "" without a dot.
QString GetBaseName(const QString& path);
// The characters before the last "\"; "" without one.
QString GetDirName(const QString& path);
// The text without its trailing "\" characters ("C:\" becomes "C:").
QString CutTrailingBackslashes(QString path);
// The characters before the first NUL.
QString CutNullStr(const QString& text);
// The short (8.3) form of an existing path; "" when it does not exist.
QString GetShortName(const QString& path);

constexpr int vbDirectory = 16;
// The name of the first entry matching the path or pattern (ordinary files
// only, or with attribute 16 directories too); "" when there is none.
QString DirEx(const PathArg& path, int attr = 0);
// Whether a file or directory of that name exists.
bool PathTaken(const QString& path);
// The first name of "path.yyyymmddhhnnss", "path.yyyymmddhhnnss_2", … that
// names nothing yet: where a file is kept whole before it is replaced.
QString FreeStampedName(const QString& path, const QDateTime& when);

// Wraps `text` into lines of at most `lineBytes` CP932 bytes, at most
// `maxLines` lines and `totalBytes` bytes in all, never splitting a
// double-byte character.
QString FitTextBytes(const QString& text, int16_t lineBytes, uint8_t maxLines, double totalBytes);
