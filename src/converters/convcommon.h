// What every file conversion shares: its result, the 24-byte version header
// (the store's VersionHeader), the check of an old file's header before
// anything is converted, and the walk over the records of a list.
#pragma once

#include "converters/layouts.h"
#include "converters/textfieldcopy.h"
#include "store/storefiles.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// The new file, or why the old one is not converted.
struct Converted {
    QByteArray bytes;
    QString error;
    // The version the old file had, where a converter accepts more than one.
    QString oldVersion;
    // Bytes of the old file that are not converted: a trailing fragment of a
    // list (no whole title), or what follows a configuration's one record.
    qsizetype dropped = 0;
    // Bytes a configuration lacks to its whole record; they read as the
    // cleared record (numbers 0, texts blank).
    qsizetype missing = 0;
    bool oneRecord = false; // a configuration rather than a list
    bool ok() const { return error.isEmpty(); }
    static Converted refused(QString why)
    {
        Converted c;
        c.error = std::move(why);
        return c;
    }
    // A configuration of `fileSize` bytes whose one record has `recordSize`.
    static Converted config(QByteArray bytes, QString oldVersion, qsizetype fileSize, qsizetype recordSize);
    // A list whose body (the bytes after its header) holds `bodySize` bytes
    // of titles of `recordSize` bytes each.
    static Converted list(QByteArray bytes, QString oldVersion, qsizetype bodySize, qsizetype recordSize);
};

// The line the completion message adds for a file that was not converted
// whole (nothing for one that was): the file, the bytes not converted or
// filled in, and the backup that keeps the old file.
QString UnconvertedNote(const QString& fileName, const Converted& c, const QString& backupName);

// The report of one converted file: its name, CR LF, six blanks, the old
// version, "  -->  ", the new version, CR LF, CR LF.
QString ReportLine(const QString& fileName, const QString& from, const QString& to);

// The last four characters of the file's 24-byte header (of as much of it
// as the file holds): the version it names.
QString HeaderVersion(QByteArrayView file);

// The file's first 24 bytes are exactly `header`; otherwise the refusal.
std::optional<QString> CheckHeader(QByteArrayView file, const QString& fileName, const QByteArray& header,
                                   const QString& version);

// Converts each whole record of a list body (the bytes after the header)
// into the new list's bytes, appended to `out`; a trailing fragment that is
// no whole record is left out. `convert(index, old, new)` fills a
// cleared new record from a cleared-then-read old record; a refusal it
// returns stops the walk.
template <class Old, class New, class F>
std::optional<QString> ConvertRecords(QByteArrayView body, QByteArray& out, F&& convert)
{
    const qsizetype count = body.size() / qsizetype(Old::kSize);
    out.reserve(out.size() + count * qsizetype(New::kSize));
    for (qsizetype i = 0; i < count; ++i) {
        Old old = ClearedRecord<Old>();
        RecordFromBytes(old, body.sliced(i * qsizetype(Old::kSize), qsizetype(Old::kSize)));
        New rec = ClearedRecord<New>();
        if (auto refusal = convert(int(i + 1), old, rec))
            return refusal;
        out += RecordToBytes(rec);
    }
    return std::nullopt;
}

// The common fields of a title record, from one version to the next: every
// text without its surrounding blanks, both archive flags unchanged. The old
// record names each text the same as the new one.
template <class Old, class New>
void CarryTitleFields(const Old& o, New& n)
{
    CarryText(o.Title, n.Title);
    CarryText(o.Genre, n.Genre);
    CarryText(o.Maker, n.Maker);
    CarryText(o.Comment, n.Comment);
    CarryText(o.StartFileName, n.StartFileName);
    CarryText(o.JituFile, n.JituFile);
    CarryText(o.SecondFile, n.SecondFile);
    CarryText(o.ScrFile, n.ScrFile);
    n.ArcCheckFlag = o.ArcCheckFlag;
    n.ReArcCheckFlag = o.ReArcCheckFlag;
}

// The title of record `index` as the refusal names it.
QString TitleForMessage(int index, QByteArrayView title);
