#include "converters/convcommon.h"

#include "platform/text.h"

QByteArray VersionHeader(const QString& fileName, const QString& version)
{
    return (fileName + QStringLiteral(" Version ") + version).toLatin1();
}

QString HeaderVersion(QByteArrayView file)
{
    const QByteArrayView header = file.first(std::min<qsizetype>(24, file.size()));
    return plat::fromCp932(header).right(4);
}

std::optional<QString> CheckHeader(QByteArrayView file, const QString& fileName, const QByteArray& header,
                                   const QString& version)
{
    if (file.size() >= header.size() && file.first(header.size()) == header)
        return std::nullopt;
    return fileName + QStringLiteral("はVersion ") + version
           + QStringLiteral("のファイルではなくなっています。\r\nコンバートしません。");
}

std::optional<QString> CheckRecordSize(QByteArrayView file, const QString& fileName, const QString& version,
                                       qsizetype headerSize, qsizetype recordSize, bool singleRecord)
{
    const qsizetype body = file.size() - headerSize;
    const bool fits = singleRecord ? file.size() == recordSize : body >= 0 && body % recordSize == 0;
    if (fits)
        return std::nullopt;
    QString shape = singleRecord
                        ? QStringLiteral("%1バイト").arg(recordSize)
                        : QStringLiteral("ヘッダ%1バイトと1件%2バイトのタイトル").arg(headerSize).arg(recordSize);
    if (!singleRecord && headerSize == 0)
        shape = QStringLiteral("1件%1バイトのタイトル").arg(recordSize);
    return fileName + QStringLiteral("の大きさ(%1バイト)がVersion ").arg(file.size()) + version
           + QStringLiteral("の形式(") + shape + QStringLiteral(")に合いません。\r\n")
           + QStringLiteral("壊れているおそれがあるため、コンバートしません。");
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
