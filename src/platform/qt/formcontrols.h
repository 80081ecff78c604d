// Controls of the program's forms, made with their control names as object
// names (the forms and their tests find controls by them).
#pragma once

#include <QString>

#include <utility>

class QLabel;
class QPushButton;
class QWidget;

// A control of type W, made from `args` and named `name`.
template <class W, class... Args>
W* NewNamed(const QString& name, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(name);
    return w;
}

// A push button that Enter does not press unless it is made the default.
QPushButton* NewButton(const QString& name, const QString& caption, QWidget* parent);
QLabel* NewLabel(const QString& name, const QString& caption, QWidget* parent);
