/*
 * Defines the program-wide SettingsHooks object, of type SettingsSeams.
 */
#include "settings/settingsseams.h"

SettingsSeams SettingsHooks;
