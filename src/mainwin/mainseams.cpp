/*
 * Defines the MainSeams instance MainHooks; every seam starts empty.
 */
#include "mainwin/mainseams.h"

MainSeams MainHooks;
