// The three converter programs as they run: the window comes up through the
// run the programs share, holds its lock file while it is open, and the lock
// file is gone when the window is closed and the run returns. A copy that is
// refused leaves the running copy's lock alone.
#include "conv_env.h"
#include "converters/programs/runconverter.h"
#include "converters/windows/pivran01.h"
#include "converters/windows/pivran02.h"
#include "converters/windows/revamper.h"

#include <QTimer>

namespace {

// Runs the program's window through the shared run; once it is up, notes
// whether its lock file is there and presses "End". The run's result, or -1
// when the window did not close within ten seconds.
template <class W>
int runAndEnd(ConvEnv& env, const QString& lockName, bool* lockedWhileOpen, bool* windowCameUp)
{
    QTimer end;
    end.setSingleShot(true);
    QObject::connect(&end, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QStringLiteral("frmConv") || !w->isVisible())
                continue;
            *windowCameUp = true;
            *lockedWhileOpen = env.exists(lockName);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdEnd")), Qt::LeftButton);
        }
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(-1); });
    end.start(0);
    guard.start(10000);
    return RunConverterWindow<W>(env.env.ui);
}

} // namespace

class ProgramsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConvEnv> env;

    template <class W>
    void check(const QString& program)
    {
        const QString lock = program + QStringLiteral(".LCK");
        bool locked = false, cameUp = false;
        QCOMPARE(runAndEnd<W>(*env, lock, &locked, &cameUp), 0);
        QVERIFY(cameUp);
        QVERIFY(locked);
        QVERIFY2(!env->exists(lock), qPrintable(env->files().join(u' ')));
        QVERIFY(env->env.ui.texts().isEmpty());

        // A second copy while the first runs: refused, the first one's lock
        // file stays.
        InstanceLock first;
        QCOMPARE(first.acquire(*plat::toNative(env->env.app + u'\\' + lock)), InstanceLock::Acquired);
        cameUp = false;
        plat::setUi(&env->env.ui);
        env->env.ui.clear();
        QCOMPARE(runAndEnd<W>(*env, lock, &locked, &cameUp), 0);
        QVERIFY(!cameUp);
        QCOMPARE(env->env.ui.texts(), QStringList{QStringLiteral("このアプリケーションはすでに開かれています。")});
        QVERIFY(env->exists(lock));
        plat::setUi(&env->env.ui);
    }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<ConvEnv>();
        QVERIFY(env->setUp());
    }
    void cleanup() { env.reset(); }

    void revamperRemovesItsLock() { check<revamper::frmConv>(QStringLiteral("REVAMPER")); }
    void pivran01RemovesItsLock() { check<pivran01::frmConv>(QStringLiteral("PIVRAN01")); }
    void pivran02RemovesItsLock() { check<pivran02::frmConv>(QStringLiteral("PIVRAN02")); }
};

QTEST_MAIN(ProgramsTest)
#include "programs_test.moc"
