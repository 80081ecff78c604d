// File names and the boot directory as the editor's forms use them.
//
// Names that come from archives or from stored records are joined to a
// directory only when they are plain file names, and a path counts as a file
// only when it is absolute and has no wildcard in it: a stored "..\x" or a
// typed "*.D88" never reaches outside what it names.
#pragma once

#include <QString>
#include <QStringList>

// A name without directory part: not empty, no "\" or "/", no drive colon,
// not "." or "..", no wildcard, no control character and none of <>"|.
bool IsPlainFileName(const QString& name);

// The name of the existing file that `path` (trimmed) names; "" when it is
// no absolute path, holds a wildcard or names nothing.
QString FoundFile(const QString& path);

// `dir` & "\" & `name` when `name` is a plain file name, else "".
QString JoinPlain(const QString& dir, const QString& name);

// Where a stored or typed path text points: the file of that name in `dir`
// when `text` is a plain name found there, else the trimmed text itself.
QString EffectivePath(const QString& dir, const QString& text);

// What a path is on disk, for telling two paths apart: the resolved native
// path of an existing file, "" for anything else.
QString FileIdentity(const QString& path);

// How a chosen file is stored: its bare name when it lies directly in
// `dir`, else the trimmed full path.
QString StoredForm(const QString& dir, const QString& path);

// BootDir is set, exists and holds no file.
bool BootDirUsable();
// The files directly in BootDir, in the order the directory listing gives.
QStringList BootDirFiles();
// Deletes these files of BootDir (and nothing else).
void RemoveBootFiles(const QStringList& names);
