// The option dialogs as the settings dialog (the defaults, mode 0) and the
// title editor (the current title's record, mode 1) open them.
#pragma once

// Fills SettingsHooks.openOptionDialog and EditorHooks.openOptionDialog.
void ConnectOptionDialogs();
