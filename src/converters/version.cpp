/*
 * Reads the first bytes of a file and turns them into the slot state, version label and status
 * sentence a converter window shows. ReadFileHeader yields a FileHeader holding whether the file
 * exists and either up to 24 bytes or a read error. CheckSlotVersion compares that header with the
 * headers of a SlotDef's new and accepted versions. The two REVAMPER checks judge TESSARO.CFG and
 * TESSARO.LST by their version text alone, through the shared byVersion rule.
 */
#include "converters/version.h"

#include "converters/conv12.h"
#include "converters/convcommon.h"
#include "converters/convertfile.h"
#include "platform/files.h"
#include "platform/text.h"
#include "store/pathtext.h"

FileHeader ReadFileHeader(const QString& path)
{
    FileHeader h;
    // Existence is settled before any read, so a missing file never carries an error text and is
    // reported as missing rather than unreadable.
    h.exists = !DirEx(path).isEmpty();
    if (!h.exists)
        return h;
    h.bytes = plat::readFile(path, 24);
    if (!h.bytes)
        h.error = FileFailureReason(path, false);
    return h;
}

SlotDef StandardSlot(const QString& fileName, const QString& ext, const QString& accepted,
                      const QString& newVersion)
{
    return SlotDef{fileName,
                    accepted,
                    newVersion,
                    fileName + QStringLiteral("がないためコンバートできません。"),
                    fileName + QStringLiteral("が古すぎるかBeta版のものです。"),
                    QStringLiteral("TESSAROで使用する") + ext + QStringLiteral("ではありません。")};
}

namespace {

SlotCheck unreadable(const QString& fileName, const QString& error)
{
    return {SlotState::Unreadable, kTextNg, fileName + QStringLiteral("を読み込めません。") + error};
}

} // namespace

SlotCheck CheckSlotVersion(const SlotDef& s, const FileHeader& header)
{
    if (!header.exists)
        return {SlotState::Missing, kTextMissing, s.missingText};
    if (!header.bytes)
        return unreadable(s.fileName, header.error);
    const QByteArray& h = *header.bytes;
    // The two exact matches come before the prefix test because both full headers also start with
    // the bare header.
    if (h == VersionHeader(s.fileName, s.newVersion))
        return {SlotState::Current, s.newVersion, kTextNoNeed};
    if (h == VersionHeader(s.fileName, s.accepted))
        return {SlotState::Convertible, s.accepted, kTextCanConvert};
    if (h.startsWith(VersionHeader(s.fileName, QString()))) {
        // The version is what follows " Version ": the last four characters
        // of a whole header, as much of them as a shorter file holds.
        const QString found = h.size() == 24 ? HeaderVersion(h) : plat::fromCp932(h.mid(20));
        return {SlotState::OldOrBeta, found, s.oldOrBetaText};
    }
    return {SlotState::Foreign, kTextNg, s.foreignText};
}

namespace {

const QString kUpdate = QStringLiteral("アップデートを行ってください");
const QString kNoUpdate = QStringLiteral("アップデートの必要なし(Updateしません)");
const QString kBad = QStringLiteral("ファイルが不正です");

// Only "0.12" counts as current and only "0.10" or "0.11" as convertible; anything else, the empty
// string included, is labelled 不正 and reported as a bad file.
SlotCheck byVersion(const QString& version)
{
    if (version == QStringLiteral("0.12"))
        return {SlotState::Current, version, kNoUpdate};
    if (version == QStringLiteral("0.10") || version == QStringLiteral("0.11"))
        return {SlotState::Convertible, version, kUpdate};
    return {SlotState::Foreign, QStringLiteral("不正"), kBad};
}

} // namespace

SlotCheck CheckRevamperCfg(const FileHeader& header)
{
    if (!header.exists)
        return {SlotState::Missing, kTextMissing, QStringLiteral("CFGがないためアップデートできません")};
    if (!header.bytes)
        return unreadable(QStringLiteral("TESSARO.CFG"), header.error);
    return byVersion(HeaderVersion(*header.bytes));
}

SlotCheck CheckRevamperLst(const FileHeader& header)
{
    if (!header.exists)
        return {SlotState::Missing, kTextMissing, QStringLiteral("LSTがないためアップデートできません")};
    if (!header.bytes)
        return unreadable(QStringLiteral("TESSARO.LST"), header.error);
    // A list without a header is taken as version 0.10 before any version text is read from it.
    if (IsHeaderlessList(*header.bytes))
        return {SlotState::Convertible, QStringLiteral("0.10"), kUpdate};
    const SlotCheck c = byVersion(HeaderVersion(*header.bytes));
    // A list that names 0.10 in a header is no list of any version.
    if (c.oldLabel == QStringLiteral("0.10"))
        return byVersion(QString());
    return c;
}
