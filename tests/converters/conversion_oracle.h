// The tests' oracle: the old file formats and every conversion step written
// out byte by byte, from the files' own formats (disk offsets and widths),
// independently of the converters' record tables. Tests build fixture files
// with these offsets and compare each converter's output with the bytes the
// steps below make of the same input.
#pragma once

#include "platform/text.h"
#include "store/cfg.h"
#include "store/records.h"

#include <QByteArray>
#include <QString>
#include <cstring>
#include <functional>

// A file image written at the offsets of the file's format.
struct Bytes {
    // The image itself. No writer grows it, so every offset plus width must fall inside the size
    // the image was made with.
    QByteArray b;
    // Starts as `size` zero bytes. Fields that no writer touches stay zero.
    explicit Bytes(qsizetype size = 0) : b(size, '\0') {}
    explicit Bytes(QByteArray bytes) : b(std::move(bytes)) {}

    // Keeps only the low eight bits, so 300 is stored as 44. Each writer returns *this so that
    // writes chain in one expression.
    Bytes& u8(qsizetype off, int v)
    {
        b[off] = char(v & 0xFF);
        return *this;
    }
    // Little-endian, low byte first: 512 is written as 00 at off and 02 at off + 1.
    Bytes& i16(qsizetype off, int v)
    {
        for (int i = 0; i < 2; ++i)
            b[off + i] = char((v >> (8 * i)) & 0xFF);
        return *this;
    }
    // Little-endian over four bytes. It takes a qint64 so that an unsigned 32-bit pattern, such as
    // the float bits from f32, passes through unchanged. For example, 250 becomes FA 00 00 00.
    Bytes& i32(qsizetype off, qint64 v)
    {
        for (int i = 0; i < 4; ++i)
            b[off + i] = char((v >> (8 * i)) & 0xFF);
        return *this;
    }
    // Stores the float's own bit pattern, copied with memcpy and not converted to an integer
    // value, then written like any 32-bit field.
    Bytes& f32(qsizetype off, float v)
    {
        quint32 u;
        std::memcpy(&u, &v, 4);
        return i32(off, qint64(u));
    }
    // Text fields of these formats are padded with spaces (0x20), not zeros, so a cleared text
    // field must be blanked.
    Bytes& blank(qsizetype off, qsizetype width)
    {
        for (qsizetype i = 0; i < width; ++i)
            b[off + i] = ' ';
        return *this;
    }
    // Raw CP932 bytes, left-aligned, padded with blanks.
    Bytes& raw(qsizetype off, qsizetype width, QByteArrayView text)
    {
        // The field is blanked first so that a shorter text leaves blanks after it. A text longer
        // than `width` is cut byte by byte at `width`.
        blank(off, width);
        for (qsizetype i = 0; i < text.size() && i < width; ++i)
            b[off + i] = text[i];
        return *this;
    }
    // A text given in UTF-8, stored as CP932.
    Bytes& text(qsizetype off, qsizetype width, const char* utf8) { return raw(off, width, cp932(utf8)); }
    // A plain byte move of `len` bytes with no trimming or padding. Both ranges must lie inside
    // their arrays.
    Bytes& copy(qsizetype to, QByteArrayView from, qsizetype off, qsizetype len)
    {
        for (qsizetype i = 0; i < len; ++i)
            b[to + i] = from[off + i];
        return *this;
    }
    // Reads the byte as 0 to 255, so comparisons such as `== 4` do not depend on whether char is
    // signed.
    int at(qsizetype off) const { return static_cast<unsigned char>(b[off]); }

    // The converted result is dereferenced without a check, so only texts that CP932 can hold
    // should be passed.
    static QByteArray cp932(const char* utf8) { return *plat::toCp932(QString::fromUtf8(utf8)); }
};

// An unsigned byte, 0 to 255, as in Bytes::at.
inline int byteAt(QByteArrayView v, qsizetype off) { return static_cast<unsigned char>(v[off]); }
// Little-endian and sign-extended through qint16: bytes FF FF read as -1, and 00 02 read as 512.
inline int i16At(QByteArrayView v, qsizetype off) { return qint16(byteAt(v, off) | (byteAt(v, off + 1) << 8)); }
inline qint32 i32At(QByteArrayView v, qsizetype off)
{
    // The value is assembled in quint32 so that shifting the top byte by 24 cannot overflow an
    // int, and is then reinterpreted as signed.
    return qint32(quint32(byteAt(v, off)) | (quint32(byteAt(v, off + 1)) << 8) | (quint32(byteAt(v, off + 2)) << 16)
                  | (quint32(byteAt(v, off + 3)) << 24));
}

// Blanks removed at both ends, byte by byte.
inline QByteArray trimmedBytes(QByteArrayView v)
{
    // Two indices close in from both ends. Only ' ' counts as a blank, not tabs or zero bytes. An
    // all-blank field gives an empty array.
    qsizetype a = 0, z = v.size();
    while (a < z && v[a] == ' ')
        ++a;
    while (z > a && v[z - 1] == ' ')
        --z;
    return v.sliced(a, z - a).toByteArray();
}

// A text field carried into a (wider) field: trimmed and padded.
inline void carryText(Bytes& out, qsizetype to, qsizetype toWidth, QByteArrayView in, qsizetype from,
                      qsizetype fromWidth)
{
    // The source field is sliced, trimmed at both ends, then written left-aligned and blank-padded
    // to `toWidth`. Leading blanks are lost, and a text wider than `toWidth` is cut.
    out.raw(to, toWidth, trimmedBytes(in.sliced(from, fromWidth)));
}

// A text field's offset and width inside a record.
struct TextField {
    qsizetype off, width;
};

// A record of `size` zero bytes with blanks in its text fields.
inline Bytes clearedRecord(qsizetype size, std::initializer_list<TextField> texts)
{
    // Zero-filled first. Only the listed text fields are then blanked; every other byte stays
    // zero.
    Bytes r(size);
    for (const TextField& t : texts)
        r.blank(t.off, t.width);
    return r;
}

namespace oracle {

// ---- the 24-byte headers
inline QByteArray header(const char* name, const char* version)
{
    // "TESSARO.CFG" (11 bytes) plus " Version " (9) plus "0.12" (4) makes 24 bytes, which is why
    // headers fill 24-byte fields. For the same reason the version sits at bytes 20 to 23 and the
    // name part is the first 20 bytes.
    return QByteArray(name) + " Version " + version;
}

// ---- PC-88 option blocks of 0.10 (191 bytes), 0.11 (204) and 0.12 (215)

// The six joystick codes of each version.
constexpr TextField kJoy10{82, 12};
// This is one byte later than kJoy10 because the 0.12 block gains a leading byte and everything
// after it moves up by one.
constexpr TextField kJoy12{83, 12};

// Conv88Opt11, by the table of disk ranges.
inline QByteArray opt88_10to11(QByteArrayView s)
{
    // The first 117 bytes keep their places. Later ranges move by 2 and then by 13. The gaps at
    // 117 to 118 and 156 to 166 stay zero.
    Bytes d = clearedRecord(204, {kJoy10});
    d.copy(0, s, 0, 38).copy(38, s, 38, 44).copy(82, s, 82, 12).copy(94, s, 94, 23);
    // Byte 4 of the range at 94 is changed only when it is 4, which becomes 3. Every other value
    // is kept.
    if (d.at(94 + 4) == 4)
        d.u8(94 + 4, 3);
    d.copy(119, s, 117, 32).copy(151, s, 149, 5).copy(167, s, 154, 12).copy(179, s, 166, 8).copy(187, s, 174, 4);
    d.copy(191, s, 178, 13);
    return d.b;
}

// Conv88Opt12.
inline QByteArray opt88_11to12(QByteArrayView s)
{
    // A new byte 0, set to zero, shifts everything up to 0.11's byte 118 by one. The later ranges
    // move by 1 and then by 11, which leaves 180 to 189 zero.
    Bytes d = clearedRecord(215, {kJoy12});
    d.u8(0, 0).copy(1, s, 0, 38).copy(39, s, 38, 44).copy(83, s, 82, 12).copy(95, s, 94, 23);
    // The same 4-to-3 rule as the previous step, one byte later because of the new leading byte.
    if (d.at(95 + 4) == 4)
        d.u8(95 + 4, 3);
    // Byte 121 is set after the copy at 120 has written it. Reversing the order would let the
    // copied byte win.
    d.copy(120, s, 119, 32).u8(121, 1).copy(152, s, 151, 6).copy(168, s, 167, 12);
    d.copy(190, s, 179, 8).copy(198, s, 187, 4).copy(202, s, 191, 13);
    return d.b;
}

// Conv88Opt15: the 0.12 block `s` written over the factory block at `at`.
inline void opt88_12to15(Bytes& d, qsizetype at, QByteArrayView s)
{
    // Writes over the bytes already in `d`. Anything this step leaves unwritten keeps the factory
    // value, so `d` must hold the 0.15 factory block at `at` first.
    d.u8(at, byteAt(s, 0));
    for (int i = 0; i < 38; ++i)
        d.u8(at + 1 + i, byteAt(s, 1 + i));
    // Switch 17 becomes 0 or 1, and its old value goes to byte-setting slot 2, where 0 and 3
    // become 0. For example, 2 gives switch 1 and slot 2, while 3 gives switch 1 and slot 0.
    const int v17 = byteAt(s, 1 + 17);
    d.u8(at + 1 + 17, v17 != 0).u8(at + 45 + 2, (v17 == 0 || v17 == 3) ? 0 : v17);
    // Switches 29 and 31 likewise become 0 or 1. Their values go to slots 5 and 6, with 0 stored
    // as 1: an old 0 gives switch 0 and slot 1.
    for (const auto& [sw, slot] : {std::pair{29, 5}, std::pair{31, 6}}) {
        const int v = byteAt(s, 1 + sw);
        d.u8(at + 1 + sw, v != 0).u8(at + 45 + slot, v != 0 ? v : 1);
    }
    // The k-th little-endian 32-bit value of the eleven that fill bytes 39 to 82 of the 0.12
    // block, just before its joystick field at 83.
    const auto arg = [&](int k) { return i32At(s, 39 + 4 * k); };
    // Values 0, 1, 7 and 8 are cut to their low bytes in slots 0, 1, 3 and 4. Slot 2 was already
    // written from switch 17.
    d.u8(at + 45, arg(0)).u8(at + 46, arg(1)).u8(at + 48, arg(7)).u8(at + 49, arg(8));
    // The other seven values stay 32-bit, four bytes apart from at + 55, so they end at at + 82.
    const int longs[7] = {2, 3, 4, 5, 6, 9, 10};
    for (int j = 0; j < 7; ++j)
        d.i32(at + 55 + 4 * j, arg(longs[j]));
    d.copy(at + 91, s, 83, 12).copy(at + 103, s, 95, 21);
    // This byte is rescaled in float and then truncated: 4 gives (100 + 100) / 10 = 20, and 0
    // gives 10.
    d.u8(at + 103 + 5, int((float(byteAt(s, 95 + 5)) * 25.0f + 100.0f) / 10.0f));
    // The remaining ranges move to their 0.15 places. The bytes between them keep the factory
    // values.
    d.copy(at + 135, s, 120, 31).copy(at + 167, s, 152, 9).copy(at + 199, s, 168, 12).copy(at + 211, s, 180, 4);
    d.copy(at + 234, s, 190, 8).copy(at + 242, s, 198, 4).copy(at + 246, s, 202, 13);
}

// ---- version 0.12 files

// TESSARO.CFG 0.10 or 0.11 to 0.12.
inline QByteArray cfgTo12(QByteArrayView old)
{
    // Only "0.10" in the header's version bytes selects the 0.10 path. Any other text is taken as
    // 0.11.
    const bool v10 = old.sliced(20, 4) == "0.10";
    Bytes n = clearedRecord(2074, {{0, 24}, {24, 1280}, {1317, 128}, {1445, 128}, {1602, 128}, {1731, 128}});
    n.raw(0, 24, header("TESSARO.CFG", "0.12"));
    if (v10) {
        // In 0.10 the 1293 bytes after the header keep their offsets.
        n.copy(24, old, 24, 1293);
        // A 3-by-5 table with three bytes per row at 1578 + column + 3 * row. For example,
        // rows[1][2] = 3 lands at 1578 + 1 + 6 = 1585.
        const int rows[3][5] = {{1, 2, 3, 4, 5}, {1, 2, 3, 0, 0}, {1, 2, 3, 4, 0}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 5; ++j)
                n.u8(1578 + i + 3 * j, rows[i][j]);
        // The 191-byte 0.10 option block goes through both steps, 0.10 to 0.11 and then 0.11 to
        // 0.12, before it is placed at 1859.
        n.copy(1859, opt88_11to12(opt88_10to11(old.sliced(1317, 191))), 0, 215);
    } else {
        // In 0.11 the 1569 copied bytes run to 1592, so the table at 1578 comes from the old file
        // and the option block starts at 1593.
        n.copy(24, old, 24, 1569);
        n.copy(1859, opt88_11to12(old.sliced(1593, 204)), 0, 215);
    }
    // Three cells, at 1590, 1585 and 1589, are set for both versions. For 0.10 they repeat what
    // the table already holds, so they change only 0.11 files.
    n.u8(1578 + 0 + 3 * 4, 5).u8(1578 + 1 + 3 * 2, 3).u8(1578 + 2 + 3 * 3, 4);
    return n.b;
}

// The title record of 0.12: 983 bytes.
inline Bytes clearedLst12()
{
    // 983 = 768 + 215: the 0.12 option block fills the end, and its joystick field is at 768 + 83.
    return clearedRecord(983, {{0, 72}, {72, 20}, {92, 30}, {122, 210}, {332, 50}, {382, 128}, {510, 128},
                               {640, 128}, {768 + 83, 12}});
}

// TESSARO.LST 0.10 (no header) or 0.11 to 0.12.
inline QByteArray lstTo12(QByteArrayView old)
{
    // A file is taken as headerless when it is shorter than 20 bytes or does not begin with this
    // name part. The version digits are not checked.
    const bool v10 = old.size() < 20 || old.first(20) != "TESSARO.LST Version ";
    const qsizetype start = v10 ? 0 : 24;
    // 923 = 732 + 191 and 936 = 732 + 204: each record ends with its version's option block at
    // 732.
    const qsizetype len = v10 ? 923 : 936;
    QByteArray out = header("TESSARO.LST", "0.12");
    // Only whole records are read. A cut-short tail is dropped, and a file with no full record
    // gives the header alone.
    for (qsizetype p = start; p + len <= old.size(); p += len) {
        const QByteArrayView o = old.sliced(p, len);
        Bytes n = clearedLst12();
        // Title, genre, maker, comment, start file, image, further files, screenshot.
        const TextField from[8] = {{0, 72}, {72, 12}, {84, 20}, {104, 210}, {314, 32}, {346, 128}, {474, 128}, {604, 128}};
        // Genre widens from 12 to 20, maker from 20 to 30 and start file from 32 to 50, so later
        // fields move.
        const TextField to[8] = {{0, 72}, {72, 20}, {92, 30}, {122, 210}, {332, 50}, {382, 128}, {510, 128}, {640, 128}};
        for (int i = 0; i < 8; ++i)
            carryText(n, to[i].off, to[i].width, o, from[i].off, from[i].width);
        // The two bytes right after the image field (474 + 128 = 602) move to the end of the new
        // image field (510 + 128 = 638).
        n.u8(638, byteAt(o, 602)).u8(639, byteAt(o, 603));
        const QByteArray opt = v10 ? opt88_11to12(opt88_10to11(o.sliced(732, 191))) : opt88_11to12(o.sliced(732, 204));
        n.copy(768, opt, 0, 215);
        out += n.b;
    }
    return out;
}

// ---- version 0.15

// The 0.15 FM-7 key map, element 0 first.
inline const int kKeyMap15[110] = {
    0,   148, 2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  144, 125, 14,  15,  16,  17,  18,  19,  20,
    21,  22,  23,  24,  25,  145, 26,  28,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  146, 27,  44,  45,
    46,  47,  48,  49,  50,  51,  52,  53,  43,  57,  55,  181, 78,  74,  71,  72,  73,  0,   75,  76,  77,  0,
    79,  80,  81,  156, 82,  83,  210, 199, 201, 211, 207, 200, 209, 203, 208, 205, 29,  42,  54,  58,  123, 121,
    112, 0,   157, 0,   1,   59,  60,  61,  62,  63,  64,  65,  66,  67,  87,  0,   0,   0,   0,   0,   0,   0,
};

// The factory configuration of 0.15, 4257 bytes.
inline QByteArray factoryCfg15()
{
    // 4257 = 3675 + 278 + 180 + 124: the configuration ends with the PC-88, FM-7 and X1 blocks in
    // that order.
    Bytes c(4257);
    c.blank(0, 24);
    // There are 27 path fields of 128 bytes from 75, ending at 75 + 3456 = 3531, where the two
    // 20-byte texts begin.
    for (int k = 0; k < 27; ++k)
        c.blank(75 + 128 * k, 128);
    c.raw(0, 24, header("TESSARO.CFG", "0.15"));
    c.raw(3531, 20, "Free Col1").raw(3551, 20, "Free Col2").i16(3571, 750);
    const float widths[6] = {4499.71f, 1349.85f, 2300.03f, 1349.85f, 1349.85f, 1349.85f};
    for (int i = 0; i < 6; ++i)
        c.f32(3573 + 4 * i, widths[i]);
    // Cell kind + 5 * slot from 3625 holds slot + 1 for the first rows[kind] slots. For example,
    // kind 1 gets 1 to 6 at 3626, 3631 and so on to 3651. The rest stay zero.
    const int rows[5] = {5, 6, 5, 4, 4};
    for (int kind = 0; kind < 5; ++kind)
        for (int slot = 0; slot < rows[kind]; ++slot)
            c.u8(3625 + kind + 5 * slot, slot + 1);

    // PC-88 block at 3675.
    const qsizetype p = 3675;
    // Offsets here are relative to the block start, in the same layout that opt88_12to15 writes.
    // Any byte not set stays zero.
    c.u8(p + 1, 1).u8(p + 2, 1);
    const int bytes[8] = {1, 2, 0, 9, 128, 1, 1, 7};
    for (int i = 0; i < 8; ++i)
        c.u8(p + 45 + i, bytes[i]);
    const char* joy[6] = {"10", "02", "04", "06", "50", "52"};
    for (int i = 0; i < 6; ++i)
        c.raw(p + 91 + 2 * i, 2, joy[i]);
    const int m88[8] = {49, 4, 100, 3, 2, 20, 4, 2};
    for (int i = 0; i < 8; ++i)
        c.u8(p + 103 + i, m88[i]);
    for (int i = 9; i <= 18; ++i)
        c.u8(p + 103 + i, 100);
    c.u8(p + 103 + 19, 3).u8(p + 103 + 20, 1).u8(p + 103 + 21, 8).u8(p + 103 + 22, 4);
    c.u8(p + 135, 1).u8(p + 136, 1);
    for (int i : {0, 2, 5, 8, 9, 10})
        c.u8(p + 199 + i, 1);
    c.u8(p + 231, 100).u8(p + 232, 100).u8(p + 233, 100);
    const int pc8[8] = {2, 0, 0, 60, 1, 1, 0, 1};
    for (int i = 0; i < 8; ++i)
        c.u8(p + 234 + i, pc8[i]);
    c.i16(p + 242, 512).i16(p + 244, 256);
    for (const auto& [i, v] : {std::pair{0, 3}, {1, 4}, {4, 2}, {5, 1}, {6, 2}, {7, 255}, {8, 255}, {10, 20},
                               {12, 1}, {14, 1}, {15, 4}, {16, 8}, {17, 1}, {18, 50}})
        c.u8(p + 246 + i, v);

    // FM-7 block at 3953.
    const qsizetype f = 3953;
    for (const auto& [i, v] : {std::pair{0, 3}, {1, 1}, {2, 1}, {3, 4}, {4, 1}, {7, 1}, {10, 112}, {11, 113},
                               {12, 114}, {13, 115}, {14, 0}, {15, 116}, {16, 117}, {17, 2}, {20, 112}, {21, 113},
                               {22, 114}, {23, 115}, {24, 0}, {25, 116}, {26, 117}, {29, 1}, {30, 1}, {31, 1},
                               {32, 1}})
        c.u8(f + 1 + i, v);
    const int xm7Int[5] = {1752, 1459, 1920, 80, 1200};
    for (int i = 0; i < 5; ++i)
        c.i16(f + 39 + 2 * i, xm7Int[i]);
    // The key map fills the 110 bytes from f + 55 to f + 164. The settings after it start at f +
    // 165.
    for (int i = 0; i < 110; ++i)
        c.u8(f + 55 + i, kKeyMap15[i]);
    c.u8(f + 165, 1).u8(f + 165 + 3, 240).u8(f + 165 + 4, 30).u8(f + 165 + 5, 20).i16(f + 174, 203);

    // X1 block at 4133.
    const qsizetype x = 4133;
    c.u8(x + 10, 1).u8(x + 12, 1).i32(x + 17, 250).u8(x + 41 + 1, 1).u8(x + 41 + 5, 2).raw(x + 51, 1, "0");
    for (const auto& [i, v] : {std::pair{0, 1}, {2, 2}, {3, 4}, {4, 1}, {6, 1}, {7, 60}, {8, 20}, {9, 60}, {13, 2},
                               {14, 1}, {16, 1}, {18, 80}})
        c.u8(x + 52 + i, v);
    c.i16(x + 84, 1000).u8(x + 95, 1);
    for (const auto& [i, v] : {std::pair{0, 1}, {1, 12}, {2, 10}, {3, 2}, {4, 50}, {5, 1}, {6, 1}, {7, 1}, {8, 1},
                               {10, 1}, {12, 1}, {13, 2}, {14, 3}, {16, 1}, {17, 2}, {18, 3}})
        c.u8(x + 100 + i, v);
    return c.b;
}

// TESSARO.CFG 0.12 to 0.15.
inline QByteArray cfg12to15(QByteArrayView old)
{
    // Starting from the 0.15 factory file means every field that 0.12 lacks keeps its factory
    // value.
    Bytes n(factoryCfg15());
    // Single bytes move one by one. Their targets are not in order and are spread over the flags
    // and the table area.
    for (const auto& [from, to] : {std::pair{1304, 25}, {1305, 26}, {1306, 28}, {1307, 29}, {1308, 38}, {1309, 39},
                                   {1310, 40}, {1311, 41}, {1312, 27}, {1313, 3618}, {1314, 3619}, {1315, 3620},
                                   {1594, 3623}, {1595, 65}, {1596, 66}, {1597, 67}, {1598, 3624}, {1599, 68},
                                   {1600, 57}})
        n.u8(to, byteAt(old, from));
    // Ten 128-byte paths are moved to their 0.15 places, trimmed and re-padded.
    for (const auto& [from, to] : {std::pair{1317, 75}, {536, 459}, {408, 843}, {792, 1227}, {920, 1355},
                                   {1048, 1483}, {1176, 1611}, {152, 2763}, {280, 2891}, {664, 3019}})
        carryText(n, to, 128, old, from, 128);
    // The 215-byte 0.12 block at 1859 is written over the factory PC-88 block at 3675.
    opt88_12to15(n, 3675, old.sliced(1859, 215));
    return n.b;
}

// The title record of 0.15 with a further-files field of `w` bytes.
inline Bytes clearedTitle15(qsizetype size, qsizetype w)
{
    // The further-files field of `w` bytes is followed by two bytes, then the 128-byte screenshot
    // field at 572 + w.
    return clearedRecord(size, {{0, 72}, {72, 20}, {92, 30}, {122, 20}, {142, 20}, {162, 20}, {182, 210},
                                {392, 50}, {442, 128}, {570, w}, {572 + w, 128}});
}

// TESSARO.LST 0.12 to 0.15; `path` gives the 0.15 image and screenshot paths
// (field 0 image, 1 screenshot) for a stored 0.12 path.
inline QByteArray lst12to15(QByteArrayView old, const std::function<QByteArray(int, QByteArray)>& path)
{
    // The factory file is built once and shared by all records.
    const QByteArray factory = factoryCfg15();
    QByteArray out = header("TESSARO.LST", "0.15");
    for (qsizetype p = 24; p + 983 <= old.size(); p += 983) {
        const QByteArrayView o = old.sliced(p, 983);
        // 1106 = 828 + 278: the title fields, then the whole PC-88 factory block.
        Bytes n = clearedTitle15(1106, 128);
        // The comment moves from 122 to 182. The three new 20-byte fields at 122 to 181 stay
        // blank.
        for (const auto& [from, to, width] : {std::tuple{0, 0, 72}, {72, 72, 20}, {92, 92, 30}, {122, 182, 210},
                                              {332, 392, 50}, {510, 570, 128}})
            carryText(n, to, width, o, from, width);
        // The callback gets the trimmed 0.12 path, and its result is stored left-aligned and
        // blank-padded.
        n.raw(442, 128, path(0, trimmedBytes(o.sliced(382, 128))));
        n.raw(700, 128, path(1, trimmedBytes(o.sliced(640, 128))));
        n.u8(698, byteAt(o, 638)).u8(699, byteAt(o, 639));
        // The factory block must be in place before opt88_12to15, which writes over it and leaves
        // its other bytes as they are.
        n.copy(828, factory, 3675, 278);
        opt88_12to15(n, 828, o.sliced(768, 215));
        out += n.b;
    }
    return out;
}

// ---- version 0.16

// The factory configuration of the program (the store's), as bytes.
inline QByteArray factoryCfg16()
{
    // Taken from the store's own SetFactoryCfg, so these expectations follow the program's factory
    // values instead of restating them.
    CfgRec c;
    SetFactoryCfg(c);
    return RecordToBytes(c);
}

// Conv88Opt16 over the block at `at`.
inline void opt88_15to16(Bytes& d, qsizetype at, QByteArrayView s)
{
    // The first 234 bytes stay put. The rest of the 278-byte block (12 + 32 bytes) moves up by 30,
    // and the gap at 234 to 263 keeps what `d` had.
    d.copy(at, s, 0, 234).copy(at + 264, s, 234, 12).copy(at + 276, s, 246, 32);
    // The same rule as in the earlier steps: a 4 at byte 107 becomes 3.
    if (d.at(at + 103 + 4) == 4)
        d.u8(at + 103 + 4, 3);
}

// ConvFMOpt16 over the block at `at`.
inline void optFM_15to16(Bytes& d, qsizetype at, QByteArrayView s)
{
    // The first 39 bytes are copied. The new flag at 1 + 46 is 1 only when the old byte 1 + 28 is
    // exactly 1.
    d.copy(at, s, 0, 39).u8(at + 1 + 46, byteAt(s, 1 + 28) == 1);
    for (int j = 0; j < 8; ++j) {
        // There are eight 16-bit values from 39. Each is replaced only when it equals one listed
        // value, for example 1752 in slot 0 becomes 1799. Any other value is kept.
        int v = i16At(s, 39 + 2 * j);
        if ((j == 0 && v == 1752))
            v = 1799;
        if (j == 1 && v == 1459)
            v = 1565;
        if (j == 2 && v == 1920)
            v = 1998;
        if (j == 3 && (v == 150 || v == 80))
            v = 100;
        if (j == 5 && (v == 2000 || v == 0))
            v = 2016;
        // The values are written 22 bytes further on, from at + 61.
        d.i16(at + 61 + 2 * j, v);
    }
    // The 110-byte key map moves to at + 81. Element 102 is changed only when it is 0x57, as in
    // the 0.15 factory map, which becomes 0x44.
    d.copy(at + 81, s, 55, 110);
    if (d.at(at + 81 + 102) == 0x57)
        d.u8(at + 81 + 102, 0x44);
    d.copy(at + 191, s, 165, 9).copy(at + 200, s, 174, 6);
}

// ConvX1Opt16 over the block at `at`.
inline void optX1_15to16(Bytes& d, qsizetype at, QByteArrayView s, bool romeo)
{
    // Bytes 78 to 86 of the new block are not written, so they keep the factory values already in
    // `d`.
    d.copy(at, s, 0, 52).copy(at + 52, s, 52, 26).copy(at + 87, s, 84, 6).copy(at + 93, s, 90, 5);
    // Byte at + 134 is set after the copy at 115 has written it, so the `romeo` flag overrides the
    // copied byte.
    d.copy(at + 98, s, 95, 5).copy(at + 115, s, 100, 24).u8(at + 115 + 19, romeo ? 1 : 0);
}

// TESSARO.CFG 0.15 to 0.16.
inline QByteArray cfg15to16(QByteArrayView old, bool romeo)
{
    // Starting from the 0.16 factory file keeps factory values in every place that no 0.15 byte
    // reaches.
    Bytes n(factoryCfg16());
    // Flags: 24 to 74 of 0.15 and where 0.16 keeps them.
    const std::pair<int, int> flags[] = {
        {24, 24}, {25, 25}, {26, 26}, {28, 27}, {29, 28}, {30, 31}, {31, 32}, {32, 33}, {33, 34}, {34, 35},
        {35, 36}, {36, 37}, {37, 38}, {38, 40}, {39, 41}, {40, 42}, {41, 43}, {42, 46}, {43, 47}, {44, 48},
        {45, 49}, {46, 50}, {47, 51}, {48, 52}, {49, 53}, {50, 54}, {51, 55}, {52, 58}, {53, 59}, {54, 60},
        {55, 61}, {57, 63}, {58, 64}, {59, 65}, {60, 66}, {61, 67}, {64, 68}, {65, 69}, {66, 70}, {67, 71},
        {68, 72}, {69, 73}, {70, 74}, {71, 76}, {72, 77}, {3617, 11204}, {3618, 11205}, {3619, 11206},
        {3620, 11207}, {3622, 11209}, {3623, 11210}, {3624, 11211},
    };
    // Both arrays are written as pairs of old offset and new offset. Some 0.15 bytes, such as 27,
    // 56, 62 and 63, have no place in 0.16.
    for (const auto& [from, to] : flags)
        n.u8(to, byteAt(old, from));
    const std::pair<int, int> paths[] = {
        {75, 78},     {203, 334},   {331, 590},   {459, 846},   {587, 1102},  {715, 1358},  {843, 2382},
        {971, 2638},  {1099, 2894}, {1227, 3150}, {1355, 3406}, {1483, 3662}, {1611, 3918}, {1739, 4686},
        {1867, 4942}, {1995, 5198}, {2123, 5454}, {2251, 5710}, {2379, 5966}, {2507, 6222}, {2635, 6478},
        {2763, 6734}, {2891, 6990}, {3019, 10318}, {3403, 10830},
    };
    // Each 128-byte 0.15 path is carried into a 256-byte field.
    for (const auto& [from, to] : paths)
        carryText(n, to, 256, old, from, 128);
    carryText(n, 11118, 20, old, 3531, 20);
    carryText(n, 11138, 20, old, 3551, 20);
    // The 2-byte value, the 24 float bytes and 16 more bytes keep their order. The four bytes at
    // 11200 are set to zero.
    n.copy(11158, old, 3571, 2).copy(11160, old, 3573, 24).copy(11184, old, 3597, 16).i32(11200, 0);
    // The three old blocks, of 278, 180 and 124 bytes, are written over the factory blocks of 447,
    // 206 and 139 bytes.
    opt88_15to16(n, 11332, old.sliced(3675, 278));
    optFM_15to16(n, 11779, old.sliced(3953, 180));
    optX1_15to16(n, 11985, old.sliced(4133, 124), romeo);
    return n.b;
}

// A cleared title record of 0.16 with the family's factory option block.
inline Bytes titleRecord16(int kind)
{
    // `w` is the width of the further-files field: 256 bytes for kind 0, otherwise 100.
    const qsizetype w = kind == 0 ? 256 : 100;
    // 2284 = 1581 + 256 + 447, 1887 = 1581 + 100 + 206 and 1820 = 1581 + 100 + 139: each record
    // ends with its family's option block at 1581 + w.
    const qsizetype size = kind == 0 ? 2284 : kind == 1 ? 1887 : 1820;
    Bytes r = clearedRecord(size, {{0, 100}, {100, 20}, {120, 30}, {150, 20}, {170, 20}, {190, 20}, {210, 500},
                                   {710, 100}, {810, 256}, {1066, w}, {1068 + w, 256}, {1325 + w, 256}});
    // The option block starts as the family's factory bytes, which the step may then write over in
    // part.
    const QByteArray factory = factoryCfg16();
    const qsizetype optAt = 1581 + w;
    if (kind == 0)
        r.copy(optAt, factory, 11332, 447);
    else if (kind == 1)
        r.copy(optAt, factory, 11779, 206);
    else
        r.copy(optAt, factory, 11985, 139);
    return r;
}

// TESSARO.LST, .LFM or .LX1 0.15 to 0.16. `convOpt88` and `convOptFM` are
// the converter's blocks as bytes (447 and 206).
inline QByteArray list15to16(int kind, QByteArrayView old, QByteArrayView convOpt88, QByteArrayView convOptFM,
                             bool romeo)
{
    const char* names[3] = {"TESSARO.LST", "TESSARO.LFM", "TESSARO.LX1"};
    // 1106 = 828 + 278, 930 = 750 + 180 and 874 = 750 + 124: each old record ends with its option
    // block at 700 + ow.
    const qsizetype oldLen = kind == 0 ? 1106 : kind == 1 ? 930 : 874;
    const qsizetype ow = kind == 0 ? 128 : 50;
    const qsizetype nw = kind == 0 ? 256 : 100;
    QByteArray out = header(names[kind], "0.16");
    for (qsizetype p = 24; p + oldLen <= old.size(); p += oldLen) {
        const QByteArrayView o = old.sliced(p, oldLen);
        Bytes n = titleRecord16(kind);
        for (const auto& [from, fw, to, tw] :
             {std::tuple{0, 72, 0, 100}, {72, 20, 100, 20}, {92, 30, 120, 30}, {122, 20, 150, 20}, {142, 20, 170, 20},
              {162, 20, 190, 20}, {182, 210, 210, 500}, {392, 50, 710, 100}, {442, 128, 810, 256}})
            carryText(n, to, tw, o, from, fw);
        carryText(n, 1066, nw, o, 570, ow);
        // The two bytes after the further-files field are moved unchanged.
        n.u8(1066 + nw, byteAt(o, 570 + ow)).u8(1067 + nw, byteAt(o, 571 + ow));
        carryText(n, 1068 + nw, 256, o, 572 + ow, 128);
        const qsizetype at = 1581 + nw;
        // The slice runs to the end of the record, so it holds the whole old option block.
        const QByteArrayView oldOpt = o.sliced(700 + ow);
        if (kind == 0) {
            // Bytes 308 to 446 have no 0.15 source, so they come from the converter's own block.
            // opt88_15to16 then writes bytes 0 to 307.
            n.copy(at + 308, convOpt88, 308, 447 - 308);
            opt88_15to16(n, at, oldOpt);
        } else if (kind == 1) {
            // Bytes 1 + 38 to 1 + 48 come from the converter's block, except 1 + 46, which
            // optFM_15to16 derives from the old flag.
            for (int i = 38; i <= 48; ++i)
                if (i != 46)
                    n.u8(at + 1 + i, byteAt(convOptFM, 1 + i));
            optFM_15to16(n, at, oldOpt);
        } else {
            // X1 records keep the factory bytes wherever optX1_15to16 does not write.
            optX1_15to16(n, at, oldOpt, romeo);
        }
        out += n.b;
    }
    return out;
}

} // namespace oracle
