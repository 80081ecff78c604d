#include "emuopts/opthooks.h"

#include "editor/editorhooks.h"
#include "emuopts/optregistry.h"
#include "settings/settingshooks.h"

#include <QApplication>

void ConnectOptionDialogs()
{
    SettingsHooks.openOptionDialog = [](int emuNo, QWidget* owner, const OptionPreview& preview) {
        emuopts::OpenOptionDialog(emuNo, OpModeDef, {owner, preview});
    };
    // The title editor is the modal window its option buttons sit in.
    EditorHooks.openOptionDialog = [](int emuNo, u8 mode) {
        emuopts::OpenOptionDialog(emuNo, mode, {QApplication::activeModalWidget(), {}});
    };
}
