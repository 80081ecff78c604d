// Every table keyed by emulator number, of the launch and of the windows,
// has a row for every emulator the store knows: an emulator added to the
// store and forgotten in one of them fails here, with the table named.
#include "editor/frmLstMake_tables.h"
#include "emuopts/optregistry.h"
#include "launch/launchemulators.h"
#include "mainwin/frmMain_tables.h"
#include "settings/frmCfg_tables.h"
#include "store/emulators.h"

#include <QStringList>
#include <QTest>

#include <functional>

namespace {

struct KeyedTable {
    const char* name;
    std::function<bool(int emuNo)> hasRow;
};

const KeyedTable kTables[] = {
    {"kEmulatorTexts (main window, About box)", [](int n) { return FindEmulatorTexts(n) != nullptr; }},
    {"EmuGroups (settings dialog)", [](int n) { return cfgui::FindEmuGroup(n) != nullptr; }},
    {"kEditorEmulatorRows (title editor)", [](int n) { return FindEditorEmulatorRow(n) != nullptr; }},
    {"option dialog registry", [](int n) { return emuopts::FindOptionRow(n) != nullptr; }},
    {"launch table (launch/launchemulators.cpp)",
     [](int n) { return launch_detail::FindLaunchEmulator(n) != nullptr; }},
};

} // namespace

class EmulatorTablesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyTableHasEveryEmulator()
    {
        QVERIFY(!Emulators().empty());
        QStringList missing;
        for (const Emulator& e : Emulators())
            for (const KeyedTable& t : kTables)
                if (!t.hasRow(e.emuNo))
                    missing << QStringLiteral("%1 has no row for %2 (%3)")
                                   .arg(QString::fromLatin1(t.name), QString::fromLatin1(e.name))
                                   .arg(e.emuNo);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u"; ")));
    }
};

QTEST_MAIN(EmulatorTablesTest)
#include "emulator_tables_test.moc"
