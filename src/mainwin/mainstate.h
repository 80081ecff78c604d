// Program-wide state of the main window: the splash, the window state to come
// back to, the letter of the list-row keys, and the version text.
#pragma once

#include "store/records.h"

#include <QString>

// 0 while the splash window is loaded, 1 after it was unloaded.
extern u8 SplashEndFlag;
// The window state to return to from the tray or after a run: 0 normal,
// 2 maximised (never 1, minimised).
extern u8 LastWindowState;
// First letter of every list-row key: "K" after start-up, switched between
// "K" and "Y" by every deletion.
extern QString ItemKeyPrefix;

// The program's version.
inline constexpr int kAppMajor = 0;
inline constexpr int kAppMinor = 16;
inline constexpr int kAppRevision = 0;

// "major.minor", the revision appended without separator when it is above 0
// (0, 16, 1 gives "0.161").
QString VersionText(int major, int minor, int revision);
QString AppVersionText();
