// Buttons and labels of the editor's forms, made with their control names.
#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// A push button that Enter does not press unless it is made the default.
QPushButton* NewButton(const QString& name, const QString& caption, QWidget* parent);
QLabel* NewLabel(const QString& name, const QString& caption, QWidget* parent);
