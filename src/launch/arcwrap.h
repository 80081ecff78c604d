// The archive wrappers: one per kind (LZH, ZIP, CAB) and direction, each
// building the command line its archiver entry takes, and two dispatchers that
// choose by the archive's extension.
//
// Results are the entry's status (0 = success), or -1 when the entry cannot
// be called (not present, or a path has no Shift-JIS form); the wrapper then
// shows its critical message. Booleans are 16-bit with True = -1; any
// non-zero value counts as true.
#pragma once

#include "platform/archiver.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

enum class ArcKind { Lzh, Zip, Cab };

// The command lines of the wrappers (as text, before Shift-JIS encoding).
QString ArcCommandLine(ArcKind kind, const QString& archive, const QString& dir, bool showProgress);
QString MeltCommandLine(ArcKind kind, const QString& archive, const QString& dir, const QString& name, bool overwrite,
                        bool showProgress);

int ArcLzh(void* hwnd, const QString& archive, const QString& dir, int16_t showProgress);
int ArcZip(void* hwnd, const QString& archive, const QString& dir, int16_t showProgress);
int ArcCab(void* hwnd, const QString& archive, const QString& dir, int16_t showProgress);

int MeltLzh(void* hwnd, const QString& archive, const QString& dir, const QString& name, int16_t overwrite,
            int16_t showProgress);
int MeltZip(void* hwnd, const QString& archive, const QString& dir, const QString& name, int16_t overwrite,
            int16_t showProgress);
int MeltCab(void* hwnd, const QString& archive, const QString& dir, const QString& name, int16_t overwrite,
            int16_t showProgress);

// By the archive's extension in upper case: LZH, ZIP or CAB; -1 without a
// message for any other.
int ArcByExt(void* hwnd, const QString& archive, const QString& dir, int16_t showProgress);
int MeltByExt(void* hwnd, const QString& archive, const QString& dir, const QString& name, int16_t overwrite,
              int16_t showProgress);

// Members that meet on one name, for the user: the name, then its members in
// Windows form joined by "、" ("GAME.D88: DISK1\GAME.D88、DISK2\GAME.D88"),
// one text per clash.
QStringList ClashNames(const std::vector<plat::MemberClash>& clashes);
// The same, one indented line each, every line ending in CR LF.
QString ClashLines(const std::vector<plat::MemberClash>& clashes);
// Why unpacking `archive` (all members, or those of the base name `name`)
// writes nothing because members of different bytes would land on one name:
// the archive and the clashing members, ending in CR LF. "" when no members
// clash.
QString MeltClashText(const QString& archive, const QString& name = QString());

// Stands in for the archiver entries (tests watch the calls through it): it
// receives what the entry would, after the wrapper has found the entry
// present. An empty hook restores the entries.
using ArcEntryHook = std::function<int(plat::ArchiverLib lib, void* hwnd, const QByteArray& cmdLine, char* output,
                                       uint32_t size)>;
void SetArcEntryHook(ArcEntryHook hook);
