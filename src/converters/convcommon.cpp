/*
 * Builds the results and messages that every file conversion shares: it reads the version named in
 * a file's header, refuses a file whose header differs, wraps converted bytes with the counts of
 * bytes dropped or missing, and words the completion note, the title in a refusal and the report
 * line. Converted::config and Converted::list set those counts, and UnconvertedNote reads them
 * back, so the note matches how the result was built.
 */
#include "converters/convcommon.h"

#include "platform/text.h"

QString HeaderVersion(QByteArrayView file)
{
    // A file shorter than 24 bytes is read whole; right(4) then gives the last four characters of
    // what there is, or all of it when fewer.
    const QByteArrayView header = file.first(std::min<qsizetype>(24, file.size()));
    return plat::fromCp932(header).right(4);
}

std::optional<QString> CheckHeader(QByteArrayView file, const QString& fileName, const QByteArray& header,
                                   const QString& version)
{
    // The size test comes first, so first() is never asked for more bytes than the file has; a
    // shorter file is refused.
    if (file.size() >= header.size() && file.first(header.size()) == header)
        return std::nullopt;
    return fileName + QStringLiteral("はVersion ") + version
           + QStringLiteral("のファイルではなくなっています。\r\nコンバートしません。");
}

Converted Converted::config(QByteArray bytes, QString oldVersion, qsizetype fileSize, qsizetype recordSize)
{
    Converted c;
    c.bytes = std::move(bytes);
    c.oldVersion = std::move(oldVersion);
    // At most one of dropped and missing is nonzero: a 4300-byte file with a 4257-byte record
    // gives dropped 43 and missing 0.
    c.dropped = std::max<qsizetype>(0, fileSize - recordSize);
    c.missing = std::max<qsizetype>(0, recordSize - fileSize);
    c.oneRecord = true;
    return c;
}

Converted Converted::list(QByteArray bytes, QString oldVersion, qsizetype bodySize, qsizetype recordSize)
{
    Converted c;
    c.bytes = std::move(bytes);
    c.oldVersion = std::move(oldVersion);
    // A body of 2300 bytes of 1106-byte titles leaves 2300 % 1106 = 88 bytes dropped; recordSize
    // must not be zero.
    c.dropped = bodySize % recordSize;
    return c;
}

QString UnconvertedNote(const QString& fileName, const Converted& c, const QString& backupName)
{
    const QString kept = QStringLiteral("(元のファイルはバックアップ ") + backupName + QStringLiteral(" に残っています)。");
    // A list never sets missing, so only a configuration reaches this case.
    if (c.missing > 0)
        return fileName + QStringLiteral("は設定1件分に%1バイト足りないため、足りない部分を0と空白としてコンバートしました")
                              .arg(c.missing)
               + kept;
    if (c.dropped > 0)
        return fileName
               + (c.oneRecord ? QStringLiteral("の末尾%1バイトは設定1件分の後ろにあるため、コンバートしていません")
                              : QStringLiteral("の末尾%1バイトはタイトル1件分に満たないため、コンバートしていません"))
                     .arg(c.dropped)
               + kept;
    return QString();
}

QString TitleForMessage(int index, QByteArrayView title)
{
    return QStringLiteral("%1件目のタイトル「").arg(index) + plat::fromCp932(TrimmedBytes(title))
           + QStringLiteral("」");
}

QString ReportLine(const QString& fileName, const QString& from, const QString& to)
{
    return fileName + QStringLiteral("\r\n      ") + from + QStringLiteral("  -->  ") + to + QStringLiteral("\r\n\r\n");
}
