// Guarded copy, move and delete.
#pragma once

#include "store/pathtext.h"

#include <cstdint>

enum ShFileOpKind : int32_t { FO_MOVE = 1, FO_COPY = 2, FO_DELETE = 3 };

// True when the guard passes and the operation succeeds.
bool ShFileOp(const PathArg& source, const QString& dest, int32_t op, uint8_t showFlag);
bool DeleteFiles(const PathArg& path, uint8_t showFlag);
bool MoveFiles(const PathArg& source, const QString& dest, uint8_t showFlag);
bool CopyFiles(const PathArg& source, const QString& dest, uint8_t showFlag);
