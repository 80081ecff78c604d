// The whole of a converter program: its window, shown when its start-up
// passed, on the Qt user-interface service.
#pragma once

#include "platform/qt/qt_ui.h"
#include "platform/ui.h"

#include <QApplication>

// The converter's run inside a running application, on the user-interface
// service `ui`: the window's start-up, then the window until it closes. The
// window (and with it the converter's lock file) is gone when this returns.
template <class Window>
int RunConverterWindow(plat::UiService& ui)
{
    plat::setUi(&ui);
    int rc = 0;
    {
        Window window;
        if (window.Form_Load()) {
            window.show();
            rc = QApplication::exec();
        }
    }
    plat::setUi(nullptr);
    return rc;
}

template <class Window>
int RunConverter(int argc, char** argv, const char* name)
{
    QApplication app(argc, argv);
    app.setApplicationName(QString::fromLatin1(name));
    plat::QtUi qtUi;
    return RunConverterWindow<Window>(qtUi);
}
