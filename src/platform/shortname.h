// Short (8.3) names. Linux has none: a path whose components are valid 8.3
// names is its own short form. Inside a directory the program owns (the boot
// directories), a component that is no valid 8.3 name gets an alias
// "FIRST6~N.EXT" that exists as a hard link beside the long name.
#pragma once

#include <QString>
#include <filesystem>
#include <vector>

namespace plat {

// True when `name` is a valid 8.3 name as it stands (1 to 8 bytes, one
// optional dot, 0 to 3 bytes of extension, no blank or "+,;=[]").
bool isValidShortName(const QString& name);

// Marks a directory as the program's own, so that aliases may be made in it.
void addOwnedDirectory(const QString& winPath);
void clearOwnedDirectories();

// The short form of an existing path, "" for a missing one. Outside the owned
// directories the path is returned unchanged and nothing is created.
QString shortPath(const QString& winPath);

struct ShortAlias {
    std::filesystem::path longName;
    std::filesystem::path alias;
};
// The aliases made so far (they go with their directory's clean-up).
const std::vector<ShortAlias>& shortAliases();
void forgetShortAliases();

} // namespace plat
