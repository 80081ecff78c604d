#include "launch/m88plugins.h"

#include "store/clsLst.h"
#include "store/guardedfileops.h"
#include "store/pathtext.h"
#include "store/variables.h"

namespace {

constexpr int kModules = 8;
constexpr int kSlots = 3;
constexpr int kPlace[kSlots] = {1, 10, 100};

enum { Active = 0, Off = 1 };

// "dir\name"; "" when there is no directory, so that nothing is found there.
QString pathIn(const QString& dir, const QString& name)
{
    if (dir.isEmpty() || name.isEmpty())
        return QString();
    return dir.endsWith(u'\\') ? dir + name : dir + u'\\' + name;
}

bool isFile(const QString& path) { return !path.isEmpty() && !DirEx(path).isEmpty(); }
// Anything at all holds the name: a file or a directory.
bool isTaken(const QString& path) { return !path.isEmpty() && !DirEx(path, vbDirectory).isEmpty(); }

QString m88Dir(const QString& name) { return pathIn(Cfg.M88Dir.str(), name); }
QString saveDir(const QString& name) { return pathIn(M88SavePath, name); }

// How many file slots module p uses.
int slotCount(const M88PluginTable& t, int p)
{
    int n = 0;
    while (n < kSlots && !t[size_t(p)][size_t(n)][Active].isEmpty())
        ++n;
    return n;
}

const QString& nameOf(const M88PluginTable& t, int p, int f, int v) { return t[size_t(p)][size_t(f)][size_t(v)]; }

// Every file of the module can be had: in the M88 directory, or in the save
// directory with its name free in the M88 directory.
bool complete(const M88PluginTable& t, int p)
{
    for (int f = slotCount(t, p) - 1; f >= 0; --f) {
        const QString& name = nameOf(t, p, f, Active);
        if (isFile(m88Dir(name)))
            continue;
        if (isTaken(m88Dir(name)) || !isFile(saveDir(name)))
            return false;
    }
    return true;
}

// Copies the module's missing files in. False when a copy failed; what was
// copied is recorded either way.
bool switchOn(const M88PluginTable& t, int p, u8& entry)
{
    for (int f = 0; f < slotCount(t, p); ++f) {
        const QString& name = nameOf(t, p, f, Active);
        if (isFile(m88Dir(name)))
            continue;
        if (CopyFiles(saveDir(name), m88Dir(name), 0)) {
            entry = u8(entry + kPlace[f]);
            continue;
        }
        // A half-written copy is ours: the name was free before.
        if (isTaken(m88Dir(name)))
            DeleteFiles(m88Dir(name), 0);
        return false;
    }
    return true;
}

// Takes back the copies of a module that could not be completed. False when a
// copy stays (it then stays recorded).
bool undoCopies(const M88PluginTable& t, int p, u8& entry)
{
    bool ok = true;
    for (int f = kSlots - 1; f >= 0; --f) {
        if (entry / kPlace[f] % 10 != 1)
            continue;
        const QString path = m88Dir(nameOf(t, p, f, Active));
        if (isFile(path) && !DeleteFiles(path, 0)) {
            ok = false;
            continue;
        }
        entry = u8(entry - kPlace[f]);
    }
    return ok;
}

// Renames the module's active files to their switched-off names. A module
// with a file already under the switched-off name of one of its active files
// is left alone: that file is the user's. False when the module could not be
// switched off completely.
bool switchOff(const M88PluginTable& t, int p, u8& entry)
{
    const int n = slotCount(t, p);
    for (int f = 0; f < n; ++f)
        if (isFile(m88Dir(nameOf(t, p, f, Active))) && isTaken(m88Dir(nameOf(t, p, f, Off))))
            return false;
    bool ok = true;
    for (int f = 0; f < n; ++f) {
        const QString active = m88Dir(nameOf(t, p, f, Active));
        const QString off = m88Dir(nameOf(t, p, f, Off));
        if (!isFile(active))
            continue;
        if (!MoveFiles(active, off, 0)) {
            ok = false;
            if (isFile(active)) {
                // Still in place; anything under the switched-off name now is
                // a stray copy of ours (the name was free).
                if (isTaken(off))
                    DeleteFiles(off, 0);
                continue;
            }
        }
        if (isFile(off))
            entry = u8(entry + 2 * kPlace[f]);
    }
    return ok;
}

} // namespace

void InitM88PluginTable(M88PluginTable& table)
{
    // Module 0 is the 8-inch disk drive: its plug-in with the two ROMs it reads.
    static const char16_t* const kActive[kModules][kSlots] = {
        {u"diskdrv.m88", u"e1.rom", u"E8.ROM"},
        {u"cdif.m88", u"", u""},
        {u"JS.m88", u"JS.ini", u""},
        {u"lpt_sample.m88", u"", u""},
        {u"PcgSound.m88", u"", u""},
        {u"sndlog.m88", u"", u""},
        {u"SeekSnd.m88", u"", u""},
        {u"FM98.m88", u"", u""},
    };
    for (int p = 0; p < kModules; ++p) {
        for (int f = 0; f < kSlots; ++f) {
            const QString active = QString::fromUtf16(kActive[p][f]);
            QString off = active;
            if (const qsizetype dot = off.lastIndexOf(u'.'); dot >= 0)
                off.insert(dot + 1, u'_');
            table[size_t(p)][size_t(f)] = {active, off};
        }
    }
}

bool SetM88Plugins(M88PluginState& state, u8 useDefault)
{
    M88PluginTable t;
    InitM88PluginTable(t);
    Lst.GetEmuOpt88();
    const auto& flags = (useDefault == 1 ? Cfg.DefEmuOpt88 : CurEmuOpt88).M88Module;
    state.changes.fill(0);

    bool ok = true;
    for (int p = 0; p < kModules; ++p) {
        u8& entry = state.changes[size_t(p)];
        if (flags[size_t(p)] == 1 && complete(t, p)) {
            if (switchOn(t, p, entry))
                continue;
            ok = false;
            // Not every file could be copied: the module runs switched off,
            // unless a copy of it cannot be taken back (copies and renames are
            // never mixed within a module).
            if (!undoCopies(t, p, entry))
                continue;
        }
        if (!switchOff(t, p, entry))
            ok = false;
    }
    return ok;
}

bool RestoreM88Plugins(M88PluginState& state)
{
    M88PluginTable t;
    InitM88PluginTable(t);

    bool ok = true;
    for (int p = 0; p < kModules; ++p) {
        u8& entry = state.changes[size_t(p)];
        int rest = entry;
        int kept = 0;
        for (int f = kSlots - 1; f >= 0 && rest > 0; --f) {
            const int digit = rest / kPlace[f];
            rest %= kPlace[f];
            const QString active = m88Dir(nameOf(t, p, f, Active));
            const QString off = m88Dir(nameOf(t, p, f, Off));
            if (digit == 1) {
                if (isFile(active) && !DeleteFiles(active, 0))
                    kept += kPlace[f];
            } else if (digit == 2 && isFile(off)) {
                // A file that took the active name during the run is not replaced.
                if (isTaken(active) || (!MoveFiles(off, active, 0) && isFile(off) && !isFile(active)))
                    kept += 2 * kPlace[f];
            }
        }
        entry = u8(kept);
        if (kept != 0)
            ok = false;
    }
    return ok;
}
