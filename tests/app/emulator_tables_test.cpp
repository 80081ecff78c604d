// Every table keyed by emulator number, of the launch and of the windows,
// has a row for every emulator the store knows: an emulator added to the
// store and forgotten in one of them fails here, with the table named. An
// emulator that offers options anywhere offers them everywhere: its
// registry's dialog opens from the settings page and from the title editor,
// through the program's wiring.
#include "app/app_testing.h"
#include "editor/editor_env.h"

#include "editor/frmLstMake_tables.h"
#include "emuopts/optregistry.h"
#include "launch/launchemulators.h"
#include "mainwin/frmMain_tables.h"
#include "settings/frmCfg.h"
#include "settings/frmCfg_tables.h"
#include "store/emulators.h"

#include <QStringList>
#include <QTest>
#include <QTimer>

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

QString emulatorNamed(const Emulator& e)
{
    return QStringLiteral("%1 (%2)").arg(QString::fromLatin1(e.name)).arg(e.emuNo);
}

// Clicks `button` and returns the name of the modal dialog it opens over its
// own window, closed again at once; "" when it opens none.
QString dialogOpenedBy(QPushButton* button)
{
    QString shown;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&shown, host = button->window()] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog != host) {
            shown = dialog->objectName();
            dialog->reject();
        }
    });
    watch.start();
    button->click();
    return shown;
}

} // namespace

class EmulatorTablesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorEnv> env;

    // An option button of `table`: the button `buttonWhile(used)` gives is
    // disabled while the emulator is not used, enabled while it is, and then
    // opens the registry's dialog `form`.
    static void checkOptionButton(const QString& table, const QString& who, const QString& button,
                                  const std::function<QPushButton*(bool used)>& buttonWhile, const QString& form,
                                  QStringList& faults)
    {
        const QString where = QStringLiteral("%1: %2 of %3").arg(table, button, who);
        QPushButton* b = buttonWhile(false);
        if (!b) {
            faults << QStringLiteral("%1: no %2 is made for %3").arg(table, button, who);
            return;
        }
        if (b->isEnabled())
            faults << where + QStringLiteral(" is enabled while the emulator is not used");
        b = buttonWhile(true);
        if (!b->isEnabled()) {
            faults << where + QStringLiteral(" stays disabled while the emulator is used");
            return;
        }
        const QString opened = dialogOpenedBy(b);
        if (opened != form)
            faults << where + QStringLiteral(" opens \"%1\", not the registry's %2").arg(opened, form);
    }

    // The settings page of the emulator's family, its use switch off, then
    // ticked.
    void checkSettingsButton(const Emulator& e, const cfgui::EmuGroup& g, const QString& form, QStringList& faults)
    {
        Cfg.*e.use = 0;
        CurHardWare = u8(e.family);
        frmCfg settings(env->main.win.get());
        settings.show();
        const QString button = QString::fromLatin1(g.optionButton);
        auto* use = settings.findChild<QCheckBox*>(QString::fromLatin1(g.use));
        checkOptionButton(QStringLiteral("EmuGroups (settings dialog)"), emulatorNamed(e), button,
                          [&](bool used) {
                              if (used && use)
                                  use->setChecked(true);
                              return use ? settings.findChild<QPushButton*>(button) : nullptr;
                          },
                          form, faults);
    }

    // The title editor on a new title of the emulator's family, opened while
    // the emulator is not used, then while it is: the button at its place.
    void checkEditorButton(const Emulator& e, const QString& form, QStringList& faults)
    {
        CurHardWare = u8(e.family);
        const QString button = QStringLiteral("cmdEmuOp%1").arg(PlaceInFamily(e));
        checkOptionButton(QStringLiteral("kEditorEmulatorRows (title editor)"), emulatorNamed(e), button,
                          [&](bool used) {
                              Cfg.*e.use = used ? 1 : 0;
                              return env->openNew().findChild<QPushButton*>(button);
                          },
                          form, faults);
        env->editor.reset();
    }

private Q_SLOTS:
    void cleanup()
    {
        env.reset();
        EmptyAllHooks();
    }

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

    // A save directory in the store's row is set on the settings page, and a
    // Save row there sets the store row's.
    void everySaveDirectoryHasItsSettingsRow()
    {
        QStringList faults;
        for (const Emulator& e : Emulators()) {
            const cfgui::EmuGroup* group = cfgui::FindEmuGroup(e.emuNo);
            if (!group)
                continue; // reported by everyTableHasEveryEmulator
            int saveRows = 0;
            for (const cfgui::GroupRow& row : group->rows)
                saveRows += row.holds == cfgui::RowBox::SaveDir;
            if (e.save.field && saveRows != 1)
                faults << QStringLiteral("EmuGroups (settings dialog) has %1 Save rows for %2, whose store row has a "
                                         "save directory")
                              .arg(saveRows)
                              .arg(emulatorNamed(e));
            if (!e.save.field && saveRows > 0)
                faults << QStringLiteral("EmuGroups (settings dialog) has a Save row for %1, whose store row "
                                         "(store/emulators.cpp) has no save directory")
                              .arg(emulatorNamed(e));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
    }

    // The "既存INI使用" box that a use switch enables is the byte a run of
    // that emulator reads for it (the launch row's ownConfig).
    void everyOwnConfigBoxIsTheFlagTheRunReads()
    {
        QStringList faults;
        for (const Emulator& e : Emulators()) {
            const cfgui::EmuGroup* group = cfgui::FindEmuGroup(e.emuNo);
            const launch_detail::LaunchEmulator* row = launch_detail::FindLaunchEmulator(e.emuNo);
            if (!group || !row)
                continue; // reported by everyTableHasEveryEmulator
            for (const cfgui::GroupCheck& c : group->checks) {
                if (c.kind != cfgui::GroupCheckKind::OwnConfig
                    || !cfgui::UseFollowers(*group).contains(QLatin1String(c.name)))
                    continue;
                if (!row->ownConfig)
                    faults << QStringLiteral("launch table (launch/launchemulators.cpp) reads no keep flag (ownConfig) "
                                             "for %1, whose settings page offers %2")
                                  .arg(emulatorNamed(e), QString::fromLatin1(c.name));
                else if (row->ownConfig != c.field)
                    faults << QStringLiteral("launch table (launch/launchemulators.cpp) reads another keep flag "
                                             "(ownConfig) for %1 than %2 of its settings page stores")
                                  .arg(emulatorNamed(e), QString::fromLatin1(c.name));
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
    }

    // An emulator whose settings group names an option button, whose title
    // editor row offers options or whose registry row has a dialog has all
    // three, and both buttons open that dialog.
    void everyOptionButtonOpensTheRegistrysDialog()
    {
        env = std::make_unique<EditorEnv>();
        QVERIFY(env->setUp());
        EmptyAllHooks();
        env->main.wire = ConnectWindows;
        env->main.writeProgramFiles();
        QVERIFY(env->main.start());

        QStringList faults;
        for (const Emulator& e : Emulators()) {
            const cfgui::EmuGroup* group = cfgui::FindEmuGroup(e.emuNo);
            const EditorEmulatorRow* editorRow = FindEditorEmulatorRow(e.emuNo);
            const emuopts::OptionDialogEntry* registryRow = emuopts::FindOptionRow(e.emuNo);
            const bool settingsOffers = group && group->optionButton;
            const bool editorOffers = editorRow && !editorRow->noOptions;
            const bool registryHas = registryRow && registryRow->create;
            QStringList why;
            if (settingsOffers)
                why << QStringLiteral("whose settings group names an option button");
            if (editorOffers)
                why << QStringLiteral("whose title-editor row offers options");
            if (registryHas)
                why << QStringLiteral("whose registry row has a dialog");
            if (why.isEmpty())
                continue;
            const QString who = emulatorNamed(e) + QStringLiteral(", ") + why.join(QStringLiteral(" and "));
            if (!registryHas) {
                faults << QStringLiteral("option dialog registry has no dialog for ") + who;
                continue;
            }
            const QString form = QString::fromLatin1(registryRow->formName);
            if (settingsOffers)
                checkSettingsButton(e, *group, form, faults);
            else
                faults << QStringLiteral("EmuGroups (settings dialog) names no option button for ") + who;
            if (editorOffers)
                checkEditorButton(e, form, faults);
            else
                faults << QStringLiteral("kEditorEmulatorRows (title editor) offers no options for ") + who;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
    }
};

QTEST_MAIN(EmulatorTablesTest)
#include "emulator_tables_test.moc"
