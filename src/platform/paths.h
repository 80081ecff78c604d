// The mapper between the program's Windows-form path texts ("Z:\a\b") and the
// native file system. Nothing else touches the file system with a program path.
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <vector>

namespace plat {

namespace fs = std::filesystem;

fs::path toFsPath(const QString& native);
QString fromFsPath(const fs::path& native);

// A Windows-form path taken apart: "Z:" (or "" for a path relative to the
// current directory, or "\\server\share") and its components.
struct WinPathParts {
    QString root;       // "Z:" style drive, or "" when relative
    bool rooted = false; // began with a separator after the drive (or alone)
    bool unc = false;
    QStringList parts;
};
WinPathParts splitWinPath(const QString& winPath);

// Resolves "." and ".." components textually. Returns nullopt when ".." would
// climb above the root. Separators become "\"; doubled ones collapse.
std::optional<QString> resolveDots(const QString& winPath);

// Maps a Windows-form path to the native file system. Drive Z: is "/"; another
// letter resolves through $WINEPREFIX/dosdevices/<letter>: when that exists.
// Existing components are matched case-insensitively (exact match first, then
// the one case-insensitive match); missing ones keep the name as given.
// nullopt when the drive does not exist or the path is a UNC path.
std::optional<fs::path> toNative(const QString& winPath);

// Turns a native path into Windows form ("/a/b" -> "Z:\a\b").
QString toWindows(const fs::path& native);

// Accepts either form: a path beginning with "/" is native and is converted,
// anything else is taken as Windows form.
QString toWindowsIfNative(const QString& path);

// True when Windows can hold `name` as the name of one file or directory:
// not empty, no control character and none of < > : " / \ | ? *, and no
// dot or blank at its end.
bool isWindowsName(const QString& name);
// True when every component of a Windows-form path after its drive (or
// share) is such a name; "." and ".." stand for directories and pass.
bool hasWindowsNames(const QString& winPath);

bool hasWildcards(const QString& name);
// Windows wildcard match ("*", "?", "*.*" = everything), case-insensitive.
bool wildMatch(const QString& pattern, const QString& name);

struct FoundEntry {
    QString name;     // the name as stored on disk
    fs::path native;
    bool isDir = false;
};

// The entries of a directory that match the last component of `winPath`,
// sorted by name. With `wildcards` false the last component is a literal name.
// "." and ".." are never listed.
std::vector<FoundEntry> findEntries(const QString& winPath, bool wildcards);

// True when `inner` is `outer` or lies below it (both absolute, normalised).
bool isWithin(const fs::path& inner, const fs::path& outer);

// True when walking the path meets a symbolic link whose target lies outside
// the directory that holds the link.
bool leavesThroughLink(const QString& winPath);

// The process's current directory, in Windows form, and changing it.
QString currentDir();
bool setCurrentDir(const QString& winPath);

} // namespace plat
