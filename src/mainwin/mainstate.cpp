/*
 * Defines the main window's shared state with its start values and builds the version text from
 * the program's version numbers.
 */
#include "mainwin/mainstate.h"

u8 SplashEndFlag = 0;
u8 LastWindowState = 0;
QString ItemKeyPrefix = QStringLiteral("K");

QString VersionText(int major, int minor, int revision)
{
    QString text = QString::number(major) + u'.' + QString::number(minor);
    if (revision > 0)
        text += QString::number(revision);
    return text;
}

QString AppVersionText() { return VersionText(kAppMajor, kAppMinor, kAppRevision); }
