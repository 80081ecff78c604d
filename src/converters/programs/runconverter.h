// The whole of a converter program: its window, shown when its start-up
// passed, on the Qt user-interface service.
#pragma once

#include "platform/qt/qt_ui.h"
#include "platform/ui.h"

#include <QApplication>

template <class Window>
int RunConverter(int argc, char** argv, const char* name)
{
    QApplication app(argc, argv);
    app.setApplicationName(QString::fromLatin1(name));
    plat::QtUi qtUi;
    plat::setUi(&qtUi);
    int rc = 0;
    {
        Window window;
        if (window.Form_Load()) {
            window.show();
            rc = app.exec();
        }
    }
    plat::setUi(nullptr);
    return rc;
}
