/*
 * Defines the single MainHookSet instance; all its hooks start empty.
 */
#include "mainwin/mainhooks.h"

MainHookSet MainHooks;
