// Deterministic pseudo-random bytes for filling records, so that every byte
// of a record is distinct enough to show where it went.
#pragma once

#include <QByteArray>
#include <cstdint>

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
