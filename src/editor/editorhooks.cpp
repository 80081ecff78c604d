/*
 * The one EditorHookSet instance; empty until main fills it.
 */
#include "editor/editorhooks.h"

EditorHookSet EditorHooks;
