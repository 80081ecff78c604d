// The two TESSBOOT work directories.
#pragma once

bool MakeBootDir();
bool MakeTmpBootDir();
void ClearBootDir();
void RemoveTempDir();
void RestoreTempFiles();
