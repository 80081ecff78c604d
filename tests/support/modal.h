// Working a modal dialog from a test while its caller sits in exec().
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

// Runs `inside` on the modal dialog of type T as soon as one is shown (its
// caller then sits in exec()). When none appears within five seconds, or
// `inside` leaves it open, the dialog is rejected so that no test can hang;
// `*seen` tells whether `inside` ran.
//
// The timer that watches belongs to the application, so that one still
// running when the program ends goes with it; once it has done its work it
// deletes itself through the event loop, never from inside its own slot.
template <class T>
void whenModal(std::function<void(T*)> inside, bool* seen)
{
    *seen = false;
    auto* timer = new QTimer(QCoreApplication::instance());
    QElapsedTimer started;
    started.start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, started, inside, seen] {
        QWidget* modal = QApplication::activeModalWidget();
        if (T* dialog = qobject_cast<T*>(modal)) {
            timer->stop();
            *seen = true;
            inside(dialog);
            if (dialog->isVisible())
                dialog->reject();
            timer->deleteLater();
            return;
        }
        if (started.elapsed() > 5000) {
            timer->stop();
            if (auto* other = qobject_cast<QDialog*>(modal))
                other->reject();
            timer->deleteLater();
        }
    });
    timer->start();
}
