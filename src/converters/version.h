// The version check of a converter's file slots: what the window shows for
// each file it knows, and whether the file can be converted.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The start of a file: nothing when it does not exist; `error` when it
// exists but cannot be read.
struct FileHeader {
    bool exists = false;
    std::optional<QByteArray> bytes; // at most 24 bytes
    QString error;
};
FileHeader ReadFileHeader(const QString& path);

enum class SlotState { Missing, Current, Convertible, OldOrBeta, Foreign, Unreadable };

struct SlotCheck {
    SlotState state = SlotState::Missing;
    QString oldLabel; // the current-version label
    QString comment;  // the status sentence
    bool convertible() const { return state == SlotState::Convertible; }
};

// A file slot of PIVRAN01 and PIVRAN02: file name, extension, the one old
// version it accepts, the version it makes, and the three texts of its own.
struct SlotDef {
    QString fileName;
    QString accepted;
    QString newVersion;
    QString missingText;
    QString oldOrBetaText;
    QString foreignText;
};
// The texts a slot has unless its converter says otherwise: "N がないため…",
// "N が古すぎるか…", "TESSAROで使用する E ではありません。".
SlotDef StandardSlot(const QString& fileName, const QString& ext, const QString& accepted,
                      const QString& newVersion);

SlotCheck CheckSlotVersion(const SlotDef& slot, const FileHeader& header);

// REVAMPER's two checks: TESSARO.CFG by the last four characters of its
// header, TESSARO.LST also as a list without header (0.10).
SlotCheck CheckRevamperCfg(const FileHeader& header);
SlotCheck CheckRevamperLst(const FileHeader& header);

// Shared texts.
inline const QString kTextMissing = QStringLiteral("存在せず");
inline const QString kTextNoNeed = QStringLiteral("コンバート不要です。");
inline const QString kTextCanConvert = QStringLiteral("コンバートできます。");
inline const QString kTextNg = QStringLiteral("NG!!");
