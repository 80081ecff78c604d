// Working a modal dialog from a test while its caller sits in exec().
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>

// Runs `inside` on the modal dialog of type T as soon as one is shown (its
// caller then sits in exec()). When none appears within five seconds, or
// `inside` leaves it open, the dialog is rejected so that no test can hang;
// `*seen` tells whether `inside` ran.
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
