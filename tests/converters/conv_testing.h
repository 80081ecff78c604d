// Helpers of the conversion tests: deterministic pseudo-random bytes for
// filling records (so that every byte shows where it went), and a record
// read from bytes into its cleared state.
#pragma once

#include "converters/layouts.h"

#include <QByteArray>
#include <cstdint>

template <class R>
R fromBytes(QByteArrayView bytes)
{
    R r = ClearedRecord<R>();
    RecordFromBytes(r, bytes);
    return r;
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
