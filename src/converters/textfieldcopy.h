// Moving a stored text from the field of one version into the field of the
// next, byte for byte: the Shift-JIS bytes are never decoded and encoded
// again, so whatever the old file held arrives unchanged.
#pragma once

#include "store/fixedtext.h"

#include <QByteArrayView>
#include <algorithm>

// The bytes without leading and trailing blanks (0x20, which is never the
// second byte of a double-byte character).
inline QByteArrayView TrimmedBytes(QByteArrayView raw) { return plat::trimBlankBytes(raw); }

// `to` := `raw`, left-aligned and padded with blanks. Bytes that fit are
// taken as they are; a text longer than the field is cut on a character
// boundary.
template <std::size_t M>
void PutBytes(FixedText<M>& to, QByteArrayView raw)
{
    if (raw.size() > qsizetype(M)) {
        to.setBytes(raw);
        return;
    }
    to.bytes.fill(' ');
    std::copy(raw.begin(), raw.end(), to.bytes.begin());
}

// `to` := the text of `from` without its surrounding blanks.
template <std::size_t N, std::size_t M>
void CarryText(const FixedText<N>& from, FixedText<M>& to)
{
    PutBytes(to, TrimmedBytes(QByteArrayView(from.bytes.data(), qsizetype(N))));
}

template <std::size_t N>
QByteArrayView TrimmedBytes(const FixedText<N>& field)
{
    return TrimmedBytes(QByteArrayView(field.bytes.data(), qsizetype(N)));
}
