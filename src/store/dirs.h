// Program directories and path validation.
#pragma once

#include "store/pathtext.h"

#include <cstdint>

enum PathCheckKind : uint8_t { PathAny = 0, PathExists = 1, PathFile = 2, PathDir = 3 };

QString GetSysDir();
QString GetWinDir();
// Recomputes the image, screenshot, PAT, manual and save paths from Cfg.
void SetDirectories();
// True when the path passes the location rules and the kind's test.
bool IsSafePath(const PathArg& path, uint8_t kind, uint8_t uncFlag);
// True when every directory setting is valid; otherwise shows one message
// about the first fault and returns false.
bool CheckDirectories();
