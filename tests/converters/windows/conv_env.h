// A program directory for the converters' window tests: a scratch program
// directory with TMP, TEMP, Windows and system directories of its own, the
// converters' start-up pointed at them, a fixed clock for the backups and a
// recording UI; plus helpers to find and press the windows' controls.
#pragma once

#include "converters/conversion_oracle.h"
#include "converters/windows/convwindow.h"
#include "support/program_env.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

class ConvEnv {
public:
    bool setUp()
    {
        if (!env.setUp())
            return false;
        ConvSources = ConvStartSources{[this] { return programDir; }, [this] { return tmpVar; },
                                       [this] { return tempVar; }, [this] { return winDir; },
                                       [this] { return sysDir; }};
        programDir = env.app;
        tmpVar = env.tmp;
        tempVar = env.temp;
        winDir = env.windows;
        sysDir = env.system;
        ConvRoadClock = [this] { return now; };
        return true;
    }
    ~ConvEnv()
    {
        ConvSources = ConvStartSources{};
        ConvRoadClock = RoadClock{};
        env.tearDown();
    }

    void write(const QString& name, const QByteArray& bytes) { env.scratch.write(QStringLiteral("app/") + name, bytes); }
    QByteArray read(const QString& name) const { return env.scratch.read(QStringLiteral("app/") + name); }
    bool exists(const QString& name) const { return env.scratch.exists(QStringLiteral("app/") + name); }
    QStringList files() const { return entriesOf(env.scratch.native(QStringLiteral("app"))); }
    // A directory inside the program directory, in Windows form.
    QString dir(const QString& rel) const
    {
        env.scratch.mkdir(QStringLiteral("app/") + rel);
        return env.app + u'\\' + QString(rel).replace(u'/', u'\\');
    }

    ProgramEnv env;
    // What the start-up finds (each can be changed before Form_Load).
    QString programDir, tmpVar, tempVar, winDir, sysDir;
    QDateTime now{QDate(2024, 5, 6), QTime(7, 8, 9)};
    static inline const QString kStamp = QStringLiteral("20240506070809");
};

// A converter's window after its start-up, shown; null when the start-up
// ended the program (or the window never came up).
template <class W>
std::unique_ptr<W> startWindow()
{
    auto w = std::make_unique<W>();
    if (!w->Form_Load())
        return nullptr;
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    return w;
}

template <class T = QWidget>
T* control(QWidget* window, const QString& name)
{
    T* c = window->findChild<T*>(name);
    if (!c)
        qWarning("no control %s", qPrintable(name));
    return c;
}

inline QString labelText(QWidget* window, const QString& name)
{
    QLabel* l = control<QLabel>(window, name);
    return l ? l->text() : QStringLiteral("<none>");
}

inline bool enabled(QWidget* window, const QString& name)
{
    QWidget* w = control(window, name);
    return w && w->isEnabled();
}

// A click of the mouse on a button, as the user gives it.
inline void press(QWidget* window, const QString& name)
{
    QPushButton* b = control<QPushButton>(window, name);
    QVERIFY2(b, qPrintable(name));
    QTest::mouseClick(b, Qt::LeftButton);
}

inline QString reportLine(const QString& file, const QString& from, const QString& to)
{
    return file + QStringLiteral("\r\n      ") + from + QStringLiteral("  -->  ") + to + QStringLiteral("\r\n\r\n");
}
