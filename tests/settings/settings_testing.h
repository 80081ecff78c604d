// Helpers of the settings dialog tests: finding controls by name and working
// a modal dialog while its caller waits in it.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// The control `name` below `root`. A wrong name ends the test program at
// once, naming the control.
template <class T>
T* ctl(const QWidget* root, const QString& name)
{
    T* w = root->findChild<T*>(name);
    if (!w)
        qFatal("no control %s of the expected kind", qPrintable(name));
    return w;
}

// Runs `inside` on the modal dialog of type T as soon as one is shown (the
// caller then sits in its exec()). When none appears within five seconds, or
// `inside` leaves it open, the dialog is rejected so that the test cannot
// hang; `*seen` tells whether `inside` ran.
template <class T>
void whenModal(std::function<void(T*)> inside, bool* seen)
{
    *seen = false;
    auto timer = std::make_shared<QTimer>();
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    timer->setInterval(10);
    QObject::connect(timer.get(), &QTimer::timeout, [timer, started, inside, seen] {
        QWidget* modal = QApplication::activeModalWidget();
        if (T* dialog = qobject_cast<T*>(modal)) {
            timer->stop();
            *seen = true;
            inside(dialog);
            if (dialog->isVisible())
                dialog->reject();
            return;
        }
        if (started->elapsed() > 5000) {
            timer->stop();
            if (auto* other = qobject_cast<QDialog*>(modal))
                other->reject();
        }
    });
    timer->start();
}

inline void setText(const QWidget* root, const QString& name, const QString& text)
{
    ctl<QLineEdit>(root, name)->setText(text);
}

inline void click(const QWidget* root, const QString& name)
{
    ctl<QPushButton>(root, name)->click();
}

inline void tick(const QWidget* root, const QString& name, bool on = true)
{
    ctl<QCheckBox>(root, name)->setChecked(on);
}

inline bool ticked(const QWidget* root, const QString& name)
{
    return ctl<QCheckBox>(root, name)->isChecked();
}
