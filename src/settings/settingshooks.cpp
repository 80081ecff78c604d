/*
 * Holds the one SettingsHooks set; each member starts empty until main fills it.
 */
#include "settings/settingshooks.h"

SettingsHookSet SettingsHooks;
