// Helpers of the conversion tests: deterministic pseudo-random bytes for
// filling records (so that every byte shows where it went), and a record
// read from bytes into its cleared state.
#pragma once

#include "converters/layouts.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <cstdint>

template <class R>
R fromBytes(QByteArrayView bytes)
{
    R r = ClearedRecord<R>();
    RecordFromBytes(r, bytes);
    return r;
}

// What a converter reads of an old record that the file cuts short: the
// bytes there are, the cleared record (zeros, blank texts) for the rest.
template <class R>
QByteArray completedRecord(QByteArrayView cut)
{
    QByteArray full = RecordToBytes(ClearedRecord<R>());
    std::copy(cut.begin(), cut.begin() + std::min<qsizetype>(cut.size(), full.size()), full.begin());
    return full;
}

// What is wrong with a message for the user ("" when nothing): it names
// files in Windows form and gives its reasons in Japanese, so neither a
// native "/" path nor a system text in English ("Permission denied",
// "open: ...", two English words in a row) may be in it. The program
// directory and the TESSARO file names are taken out first.
inline QString foreignInMessage(const QString& text, const QString& programDir)
{
    if (text.contains(u'/'))
        return QStringLiteral("a native path in: ") + text;
    QString rest = text;
    rest.remove(programDir, Qt::CaseInsensitive);
    rest.remove(QRegularExpression(QStringLiteral("TESSARO[._A-Za-z0-9]*")));
    static const QRegularExpression english(QStringLiteral("[A-Za-z]{2,} +[A-Za-z]{2,}|[A-Za-z]{2,}: "));
    const auto found = english.match(rest);
    if (found.hasMatch())
        return QStringLiteral("text in English (") + found.captured() + QStringLiteral(") in: ") + text;
    return QString();
}

inline QByteArray noise(qsizetype n, std::uint32_t seed)
{
    QByteArray out(n, '\0');
    std::uint32_t x = seed * 2654435761u + 1;
    for (qsizetype i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        out[i] = char(x & 0xFF);
    }
    return out;
}
