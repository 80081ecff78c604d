// The controls of a settings dialog by their names, as the dialog's tables
// name them. A name the dialog does not have is a fault of those tables: it
// ends the program, naming the control.
#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class NamedControls {
public:
    explicit NamedControls(const char* dialog) : dialog_(dialog) {}

    void insert(const QString& name, QWidget* w) { controls_.insert(name, w); }
    void insert(QWidget* w) { controls_.insert(w->objectName(), w); }

    template <class T = QWidget>
    T* get(const QString& name) const
    {
        QWidget* w = controls_.value(name);
        if (!w)
            qFatal("%s: no control %s", dialog_, qPrintable(name));
        return static_cast<T*>(w);
    }

private:
    const char* dialog_;
    QHash<QString, QWidget*> controls_;
};
