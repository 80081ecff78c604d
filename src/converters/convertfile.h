// The road of one conversion: the old file is read and converted in memory,
// the new version is written to a work file, the old file is kept as a
// backup, the new version replaces it and the work file goes. Every step is
// checked; a failure stops the road with a message that says what failed,
// and the old file stays as it was.
#pragma once

#include "converters/convcommon.h"

#include <QDateTime>
#include <functional>

struct RoadPlan {
    QString file; // full path of the file to convert
    QString work; // full path of the work file
    // A work file found beforehand is someone else's file (REVAMPER's
    // TESSARO.LSB is also TESSARO's list backup): it is kept under a
    // time-stamped name instead of being deleted.
    bool keepFoundWork = false;
    // "" for a backup named by the file's path and a time stamp; otherwise
    // the backup's fixed name, where a backup found beforehand is kept under
    // a time-stamped name.
    QString fixedBackup;
};

// The clock the stamps are taken from (the system clock unless a test sets it).
using RoadClock = std::function<QDateTime()>;

// The old file and its conversion, before anything is written.
struct PreparedConversion {
    QByteArray old;
    Converted result;
};

struct RoadResult {
    bool ok = false;
    QString error;    // what failed (empty when ok)
    QString backup;   // the backup written
    QString warning;  // something to tell after a completed conversion
    // The line for a file not converted whole (see UnconvertedNote); empty
    // otherwise.
    QString note;
    QString oldVersion;
    // Files that were in the way, each with the name it is kept under.
    QList<std::pair<QString, QString>> keptAside;
};

// Reads the file and converts it; nothing is written.
std::optional<PreparedConversion> PrepareConversion(const QString& file,
                                                    const std::function<Converted(QByteArrayView)>& convert,
                                                    QString* error);
// Writes the work file, the backup and the new version.
RoadResult ReplaceWithConversion(const RoadPlan& plan, const PreparedConversion& prepared, const RoadClock& clock = {});
// Both steps.
RoadResult RunConversionRoad(const RoadPlan& plan, const std::function<Converted(QByteArrayView)>& convert,
                             const RoadClock& clock = {});

// Why a file could not be read (`writing` false) or written, in words for
// the user: the path is checked again after the failure. Never a native
// path or a system text.
QString FileFailureReason(const QString& winPath, bool writing);

// One line per file kept aside ("既にあった … は … として残しています。"),
// each beginning with CR LF.
QString KeptAsideText(const RoadResult& result);
