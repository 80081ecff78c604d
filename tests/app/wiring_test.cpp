// The program's own wiring of its windows: once ConnectWindows has run, no
// seam of the main window, the settings dialogs or the title editor is
// empty, and the title list seams name the main window's rows by record
// position.
#include "app/app_testing.h"
#include "mainwin/main_env.h"

#include <optional>

class WiringTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainEnv> env;

    frmMain& w() { return *env->win; }

    static QStringList emptyOf(const char* seams, const HooksFilled& listed)
    {
        QStringList empty;
        for (const auto& [name, filled] : listed)
            if (!filled)
                empty << QString::fromLatin1(seams) + u'.' + QString::fromLatin1(name);
        return empty;
    }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<MainEnv>();
        QVERIFY(env->setUp());
        EmptyAllHooks();
        env->writeProgramFiles();
        env->wire = ConnectWindows;
        QVERIFY(env->start());
    }

    void cleanup()
    {
        env.reset();
        EmptyAllHooks();
    }

    void noHookIsLeftEmpty()
    {
        const QStringList empty = emptyOf("MainHooks", FilledHooks(MainHooks))
                                  + emptyOf("SettingsHooks", FilledHooks(SettingsHooks))
                                  + emptyOf("EditorHooks", FilledHooks(EditorHooks))
                                  + emptyOf("CfgHooks", FilledHooks(CfgHooks))
                                  + emptyOf("LaunchHost", FilledHooks(GetLaunchHost()));
        QVERIFY2(empty.isEmpty(), qPrintable(QStringLiteral("empty after ConnectWindows: ") + empty.join(u", ")));
    }

    // The rows are keyed "K<position>" after start-up and "Y<position>"
    // after a deletion; the seams find them by position either way.
    void listHooksFindRowsByRecordPosition_data()
    {
        QTest::addColumn<bool>("afterDeletion");
        QTest::newRow("keys of the start-up") << false;
        QTest::newRow("keys after a deletion") << true;
    }

    void listHooksFindRowsByRecordPosition()
    {
        QFETCH(bool, afterDeletion);
        if (afterDeletion) {
            w().SetCurrentRow(w().ListRow(0), true);
            env->env.ui.answer({plat::IDYES});
            w().mnuPopDeleteItem_Click();
            QCOMPARE(w().ListRowCount(), 2);
        }
        QCOMPARE(EditorHooks.selectedListRow(), std::nullopt);
        const QStringList keys = env->rowKeys();
        const int32_t second = frmMain::KeyPosition(keys.at(1));

        EditorHooks.selectListRow(second);
        QCOMPARE(EditorHooks.selectedListRow(), std::optional<int32_t>(second));
        QCOMPARE(frmMain::ItemKey(w().SelectedRow()), keys.at(1));

        EditorHooks.removeListRow(second);
        QCOMPARE(env->rowKeys(), QStringList(keys.mid(0, 1) + keys.mid(2)));
    }
};

QTEST_MAIN(WiringTest)
#include "wiring_test.moc"
