/*
 * The EditorSeams instance, empty until main fills its members.
 */
#include "editor/editorseams.h"

EditorSeams EditorHooks;
