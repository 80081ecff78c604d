// Working the controls of a window by their names, as the window tests do.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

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
