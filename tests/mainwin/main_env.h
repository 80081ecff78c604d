// A program directory for the main window's tests: a scratch program
// directory with TMP and TEMP of its own, a recording UI, a factory
// configuration, title lists made through clsLst, and the main window started
// from there with the start-up pauses cut to nothing.
#pragma once

#include "launch/launch.h"
#include "mainwin/frmMain.h"
#include "mainwin/mainhooks.h"
#include "mainwin/mainstate.h"
#include "mainwin/mainwidgets.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "store/cfg.h"
#include "store/clsLst.h"
#include "store/dirs.h"
#include "store/variables.h"
#include "support/program_env.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <memory>
#include <vector>

struct TitleEntry {
    QString title;
    QString startFile;
};

// Three titles per family; their start files pick the row icons.
inline std::vector<TitleEntry> titlesOf(int family)
{
    switch (family) {
    case 0:
        return {{QStringLiteral("Alpha"), QStringLiteral("ALPHA.d88")},
                {QStringLiteral("Bravo"), QStringLiteral("BRAVO.T88")},
                {QStringLiteral("Charlie"), QStringLiteral("CHARLIE")}};
    case 1:
        return {{QStringLiteral("フォックス"), QStringLiteral("FOX.D77")},
                {QStringLiteral("Golf"), QStringLiteral("GOLF.t77")},
                {QStringLiteral("Hotel"), QStringLiteral("HOTEL.LZH")}};
    default:
        return {{QStringLiteral("India"), QStringLiteral("INDIA.2D")},
                {QStringLiteral("Juliet"), QStringLiteral("JULIET.TAP")},
                {QStringLiteral("Kilo"), QStringLiteral("KILO.D88")}};
    }
}

class MainEnv {
public:
    bool setUp()
    {
        if (!env.setUp())
            return false;
        frmMain::Sources = {[this] { return env.app; }, [this] { return env.tmp; }, [this] { return env.temp; }};
        frmMain::Waits = {0, 0, 0};
        MainHooks = MainHookSet{};
        SplashEndFlag = 0;
        LastWindowState = 0;
        return true;
    }

    ~MainEnv()
    {
        CfgHooks = CfgLoadHooks{};
        SetLaunchHost({});
        win.reset();
        MainHooks = MainHookSet{};
        frmMain::Sources = {};
        Lst = clsLst();
        env.tearDown();
    }

    // Writes TESSARO.CFG: the factory configuration, changed by `adjust`.
    void writeCfg(const std::function<void(CfgRec&)>& adjust = {})
    {
        InitCfg();
        if (adjust)
            adjust(Cfg);
        QVERIFY(SaveCfg());
        ClearCfg();
    }

    // Writes a family's list with the given titles, through the list store.
    void writeList(u8 family, const std::vector<TitleEntry>& titles)
    {
        QVERIFY(Lst.InitLst(family));
        for (const TitleEntry& t : titles) {
            Lst.SetTitle(t.title);
            Lst.SetGenre(QStringLiteral("RPG"));
            Lst.SetMaker(QStringLiteral("Maker"));
            Lst.SetStartFileName(t.startFile);
            Lst.SetJituFile(t.startFile);
            QVERIFY(Lst.SetLst(Lst.GetLstMaxSeekPointer()));
        }
    }

    // A factory configuration and three titles in every family.
    void writeProgramFiles(const std::function<void(CfgRec&)>& adjust = {})
    {
        writeCfg(adjust);
        for (u8 f = 0; f < 3; ++f)
            writeList(f, titlesOf(f));
    }

    // Makes the main window and runs its start-up; `wire`, when set, joins
    // the other windows to it first, as the program's main does. Without it
    // the configuration load still reaches the main window and the settings
    // seam, as the program's wiring lets it.
    bool start()
    {
        win = std::make_unique<frmMain>();
        QObject::connect(win.get(), &frmMain::startUpStep, [this](const QString& s) { steps << s; });
        CfgHooks = win->CfgLoadWindows();
        if (wire)
            wire(*win);
        return win->Form_Load();
    }

    // TESSARO.CFG as it is on disk.
    CfgRec cfgOnDisk() const
    {
        CfgRec r;
        const auto bytes = plat::readFile(env.app + QStringLiteral("\\TESSARO.CFG"));
        if (bytes)
            RecordFromBytes(r, *bytes);
        return r;
    }

    bool exists(const QString& rel) const { return env.scratch.exists(QStringLiteral("app/") + rel); }

    QStringList rowKeys() const
    {
        QStringList keys;
        for (int i = 0; i < win->ListRowCount(); ++i)
            keys << frmMain::ItemKey(win->ListRow(i));
        return keys;
    }

    // The texts of a column as the list shows them.
    QStringList rowTexts(int column) const
    {
        QStringList texts;
        for (int i = 0; i < win->ListRowCount(); ++i)
            texts << win->ListRow(i).siblingAtColumn(column).data().toString();
        return texts;
    }

    QStringList rowIcons() const
    {
        QStringList icons;
        for (int i = 0; i < win->ListRowCount(); ++i)
            icons << frmMain::ItemIconKey(win->ListRow(i));
        return icons;
    }

    template <class T>
    T* find(const QString& name) const
    {
        return win->findChild<T*>(name);
    }

    ProgramEnv env;
    std::unique_ptr<frmMain> win;
    QStringList steps;
    // What the program's main does to the window before its load (the
    // program's own ConnectWindows, or a part of it).
    std::function<void(frmMain&)> wire;
};
