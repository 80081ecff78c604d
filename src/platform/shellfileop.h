// Copy, move and delete of files and directories, as the Windows shell's file
// operation does them. The guard (location rules) is the caller's business.
#pragma once

#include <QString>
#include <functional>

namespace plat {

enum class FileOpKind { Move = 1, Copy = 2, Delete = 3 };

// `source` is a Windows-form path; with `wildcard` its last component is a
// pattern ("*", "?", "*.*"), otherwise a literal name. Returns 0 when every
// matched item was handled, non-zero otherwise (also when nothing matched).
//
// Copy and move: with one literal source, an existing directory as
// destination receives the item under its own name; otherwise the destination
// is the new path of the item (missing parent directories are created). With a
// pattern the destination is a directory (created when missing) that receives
// every matched item. Directories go with their contents; existing files are
// overwritten; last-write times are kept. Delete removes every matched item,
// directories with their contents, links as links (never their targets).
int shellFileOperation(FileOpKind op, const QString& source, bool wildcard, const QString& dest);

// For tests: a hook that can make operations fail before they touch anything
// (it returns true to fail the operation). Empty by default.
using FileOpFailureHook = std::function<bool(FileOpKind op, const QString& source)>;
void setFileOpFailureHook(FileOpFailureHook hook);

} // namespace plat
