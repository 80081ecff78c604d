// The FM-7 key tables written out a second time, in another form than the
// program's own: the key legends and the DirectInput key names as lists of
// text, and the three preset maps code by code.
#pragma once

#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace expected {

// Code, legend and kana legend where there is one; "empty" for a code
// without a key.
inline const char* const kLegendText = R"KEYS(
0x01 "ESC"; 0x02 "1" "ぬ"; 0x03 "2" "ふ"; 0x04 "3" "あ"; 0x05 "4" "う"; 0x06 "5" "え"; 0x07 "6" "お"; 0x08 "7" "や";
0x09 "8" "ゆ"; 0x0A "9" "よ"; 0x0B "0" "わ"; 0x0C "-" "ほ"; 0x0D "^" "へ"; 0x0E "\" "ー"; 0x0F "BS"; 0x10 "TAB";
0x11 "Q" "た"; 0x12 "W" "て"; 0x13 "E" "い"; 0x14 "R" "す"; 0x15 "T" "か"; 0x16 "Y" "ん"; 0x17 "U" "な"; 0x18 "I"
"に"; 0x19 "O" "ら"; 0x1A "P" "せ"; 0x1B "@" "゛"; 0x1C "[" "゜"; 0x1D "RE"; 0x1E "A" "ち"; 0x1F "S" "と"; 0x20 "D"
"し"; 0x21 "F" "は"; 0x22 "G" "き"; 0x23 "H" "く"; 0x24 "J" "ま"; 0x25 "K" "の"; 0x26 "L" "り"; 0x27 ";" "れ"; 0x28
":" "け"; 0x29 "]" "む"; 0x2A "Z" "つ"; 0x2B "X" "さ"; 0x2C "C" "そ"; 0x2D "V" "ひ"; 0x2E "B" "こ"; 0x2F "N" "み";
0x30 "M" "も"; 0x31 "," "ね"; 0x32 "." "る"; 0x33 "/" "め"; 0x34 "_" "ろ"; 0x35 "SPACE(右)"; 0x36 "*" "テンキー"; 0x37
"/" "テンキー"; 0x38 "+" "テンキー"; 0x39 "-" "テンキー"; 0x3A "7" "テンキー"; 0x3B "8" "テンキー"; 0x3C "9" "テンキー"; 0x3D "="
"テンキー"; 0x3E "4" "テンキー"; 0x3F "5" "テンキー"; 0x40 "6" "テンキー"; 0x41 "," "テンキー"; 0x42 "1" "テンキー"; 0x43 "2" "テンキー";
0x44 "3" "テンキー"; 0x45 "RETURN" "テンキー"; 0x46 "0" "テンキー"; 0x47 "." "テンキー"; 0x48 "INS"; 0x49 "EL"; 0x4A "CLS";
0x4B "DEL"; 0x4C "DUP"; 0x4D "↑"; 0x4E "HOME"; 0x4F "←"; 0x50 "↓"; 0x51 "→"; 0x52 "CTRL"; 0x53 "SHIFT(左)";
0x54 "SHIFT(右)"; 0x55 "CAP"; 0x56 "GRAPH"; 0x57 "SPACE(左)"; 0x58 "SPACE(中)"; 0x59 empty; 0x5A "かな"; 0x5B
empty; 0x5C "BREAK"; 0x5D "PF1"; 0x5E "PF2"; 0x5F "PF3"; 0x60 "PF4"; 0x61 "PF5"; 0x62 "PF6"; 0x63 "PF7"; 0x64
"PF8"; 0x65 "PF9"; 0x66 "PF10".
)KEYS";

// Number and name; "A to B" names a run of consecutive numbers.
inline const char* const kDikText = R"KEYS(
1 DIK_ESCAPE, 2 DIK_1, 3 DIK_2, 4 DIK_3, 5 DIK_4, 6 DIK_5, 7 DIK_6, 8 DIK_7, 9 DIK_8, 10 DIK_9, 11 DIK_0, 12
DIK_MINUS, 13 DIK_EQUALS, 14 DIK_BACK, 15 DIK_TAB, 16 DIK_Q, 17 DIK_W, 18 DIK_E, 19 DIK_R, 20 DIK_T, 21 DIK_Y,
22 DIK_U, 23 DIK_I, 24 DIK_O, 25 DIK_P, 26 DIK_LBRACKET, 27 DIK_RBRACKET, 28 DIK_RETURN, 29 DIK_LCONTROL, 30
DIK_A, 31 DIK_S, 32 DIK_D, 33 DIK_F, 34 DIK_G, 35 DIK_H, 36 DIK_J, 37 DIK_K, 38 DIK_L, 39 DIK_SEMICOLON, 40
DIK_APOSTROPHE, 41 DIK_GRAVE, 42 DIK_LSHIFT, 43 DIK_BACKSLASH, 44 DIK_Z, 45 DIK_X, 46 DIK_C, 47 DIK_V, 48
DIK_B, 49 DIK_N, 50 DIK_M, 51 DIK_COMMA, 52 DIK_PERIOD, 53 DIK_SLASH, 54 DIK_RSHIFT, 55 DIK_MULTIPLY, 56
DIK_LMENU, 57 DIK_SPACE, 58 DIK_CAPITAL, 59 DIK_F1 to 68 DIK_F10, 69 DIK_NUMLOCK, 70 DIK_SCROLL, 71
DIK_NUMPAD7, 72 DIK_NUMPAD8, 73 DIK_NUMPAD9, 74 DIK_SUBTRACT, 75 DIK_NUMPAD4, 76 DIK_NUMPAD5, 77 DIK_NUMPAD6,
78 DIK_ADD, 79 DIK_NUMPAD1, 80 DIK_NUMPAD2, 81 DIK_NUMPAD3, 82 DIK_NUMPAD0, 83 DIK_DECIMAL, 86 DIK_OEM_102, 87
DIK_F11, 88 DIK_F12, 100 DIK_F13, 101 DIK_F14, 102 DIK_F15, 112 DIK_KANA, 115 DIK_ABNT_C1, 121 DIK_CONVERT,
123 DIK_NOCONVERT, 125 DIK_YEN, 126 DIK_ABNT_C2, 141 DIK_NUMPADEQUALS, 144 DIK_PREVTRACK, 145 DIK_AT, 146
DIK_COLON, 147 DIK_UNDERLINE, 148 DIK_KANJI, 149 DIK_STOP, 150 DIK_AX, 151 DIK_UNLABELED, 153 DIK_NEXTTRACK,
156 DIK_NUMPADENTER, 157 DIK_RCONTROL, 160 DIK_MUTE, 161 DIK_CALCULATOR, 162 DIK_PLAYPAUSE, 164 DIK_MEDIASTOP,
174 DIK_VOLUMEDOWN, 176 DIK_VOLUMEUP, 178 DIK_WEBHOME, 179 DIK_NUMPADCOMMA, 181 DIK_DIVIDE, 183 DIK_SYSRQ, 184
DIK_RMENU, 197 DIK_PAUSE, 199 DIK_HOME, 200 DIK_UP, 201 DIK_PRIOR, 203 DIK_LEFT, 205 DIK_RIGHT, 207 DIK_END,
208 DIK_DOWN, 209 DIK_NEXT, 210 DIK_INSERT, 211 DIK_DELETE, 219 DIK_LWIN, 220 DIK_RWIN, 221 DIK_APPS, 222
DIK_POWER, 223 DIK_SLEEP, 227 DIK_WAKE, 229 DIK_WEBSEARCH, 230 DIK_WEBFAVORITES, 231 DIK_WEBREFRESH, 232
DIK_WEBSTOP, 233 DIK_WEBFORWARD, 234 DIK_WEBBACK, 235 DIK_MYCOMPUTER, 236 DIK_MAIL, 237 DIK_MEDIASELECT.
)KEYS";

// code, 101-key map, 106-key map, PC-98 map
struct PresetRow {
    // The FM-7 key code the row is for; a code without a row, such as 0, 0x59 or 0x5B, gets 0 in
    // every preset the test builds from this table.
    int code;
    // One DirectInput number per preset, in the column order 101-key, 106-key, PC-98, indexed by
    // the preset's number; 0 gives the code no PC key, as in the 101-key column of 0x29 and 0x34.
    int number[3];
};
// Rows run in ascending code order, one per code; the test fills a zeroed map from them, so a code
// left out here is expected to map to 0 in each preset.
inline constexpr PresetRow kPresets[] = {
    {0x01, 41, 148, 1},
    {0x02, 2, 2, 2},
    {0x03, 3, 3, 3},
    {0x04, 4, 4, 4},
    {0x05, 5, 5, 5},
    {0x06, 6, 6, 6},
    {0x07, 7, 7, 7},
    {0x08, 8, 8, 8},
    {0x09, 9, 9, 9},
    {0x0A, 10, 10, 10},
    {0x0B, 11, 11, 11},
    {0x0C, 12, 12, 12},
    {0x0D, 13, 144, 144},
    {0x0E, 43, 125, 125},
    {0x0F, 14, 14, 14},
    {0x10, 15, 15, 15},
    {0x11, 16, 16, 16},
    {0x12, 17, 17, 17},
    {0x13, 18, 18, 18},
    {0x14, 19, 19, 19},
    {0x15, 20, 20, 20},
    {0x16, 21, 21, 21},
    {0x17, 22, 22, 22},
    {0x18, 23, 23, 23},
    {0x19, 24, 24, 24},
    {0x1A, 25, 25, 25},
    {0x1B, 26, 145, 145},
    {0x1C, 27, 26, 26},
    {0x1D, 28, 28, 28},
    {0x1E, 30, 30, 30},
    {0x1F, 31, 31, 31},
    {0x20, 32, 32, 32},
    {0x21, 33, 33, 33},
    {0x22, 34, 34, 34},
    {0x23, 35, 35, 35},
    {0x24, 36, 36, 36},
    {0x25, 37, 37, 37},
    {0x26, 38, 38, 38},
    {0x27, 39, 39, 39},
    {0x28, 40, 146, 146},
    {0x29, 0, 27, 27},
    {0x2A, 44, 44, 44},
    {0x2B, 45, 45, 45},
    {0x2C, 46, 46, 46},
    {0x2D, 47, 47, 47},
    {0x2E, 48, 48, 48},
    {0x2F, 49, 49, 49},
    {0x30, 50, 50, 50},
    {0x31, 51, 51, 51},
    {0x32, 52, 52, 52},
    {0x33, 53, 53, 53},
    {0x34, 0, 43, 147},
    {0x35, 57, 57, 57},
    {0x36, 55, 55, 55},
    {0x37, 181, 181, 181},
    {0x38, 78, 78, 78},
    {0x39, 74, 74, 74},
    {0x3A, 71, 71, 71},
    {0x3B, 72, 72, 72},
    {0x3C, 73, 73, 73},
    {0x3D, 0, 0, 141},
    {0x3E, 75, 75, 75},
    {0x3F, 76, 76, 76},
    {0x40, 77, 77, 77},
    {0x41, 0, 0, 179},
    {0x42, 79, 79, 79},
    {0x43, 80, 80, 80},
    {0x44, 81, 81, 81},
    {0x45, 156, 156, 156},
    {0x46, 82, 82, 82},
    {0x47, 83, 83, 83},
    {0x48, 210, 210, 210},
    {0x49, 199, 199, 199},
    {0x4A, 201, 201, 201},
    {0x4B, 211, 211, 211},
    {0x4C, 207, 207, 207},
    {0x4D, 200, 200, 200},
    {0x4E, 209, 209, 209},
    {0x4F, 203, 203, 203},
    {0x50, 208, 208, 208},
    {0x51, 205, 205, 205},
    {0x52, 29, 29, 29},
    {0x53, 42, 42, 42},
    {0x54, 54, 54, 54},
    {0x55, 58, 58, 58},
    {0x56, 69, 123, 123},
    {0x57, 0, 121, 0},
    {0x58, 0, 112, 148},
    {0x5A, 157, 157, 112},
    {0x5C, 1, 1, 183},
    {0x5D, 59, 59, 59},
    {0x5E, 60, 60, 60},
    {0x5F, 61, 61, 61},
    {0x60, 62, 62, 62},
    {0x61, 63, 63, 63},
    {0x62, 64, 64, 64},
    {0x63, 65, 65, 65},
    {0x64, 66, 66, 66},
    {0x65, 67, 67, 67},
    {0x66, 68, 68, 68},
};

// Both texts of one code; both stay empty for a code marked empty, and kana stays empty for a key
// with a single legend, such as 0x01 ESC.
struct Legends {
    QString legend, kana;
};

// The legend text as code -> (legend, kana).
inline QMap<int, Legends> legends()
{
    QMap<int, Legends> out;
    // The entries end with ";" before the next code (";" is a legend too)
    // and the last with ".".
    QString text = QString::fromUtf8(kLegendText).simplified();
    // simplified() has already joined the wrapped lines with single spaces, so a legend broken
    // over a line, as 0x18 "I" "に", reads as one entry, and the last character is the final "."
    // that chop removes.
    text.chop(1);
    // The class [^"]* takes a backslash as an ordinary character, so the entry for 0x0E yields a
    // one-character backslash legend.
    const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    // The split needs the next code after the semicolon: in 0x27 ";" "れ" the quoted semicolon is
    // followed by a quote, not by 0x, so it stays inside its entry, while "れ"; 0x28 splits there.
    for (const QString& entry : text.split(QRegularExpression(QStringLiteral(";\\s*(?=0x)")))) {
        const QString e = entry.trimmed();
        // The code is the first space-separated word, read as hexadecimal with its 0x prefix, e.g.
        // "0x5A" gives 90.
        const int code = e.section(u' ', 0, 0).toInt(nullptr, 16);
        QStringList texts;
        // globalMatch yields the quoted texts left to right: the first is the legend, the second,
        // when present, the kana legend.
        for (auto it = quoted.globalMatch(e); it.hasNext();)
            texts << it.next().captured(1);
        // value() gives an empty string for an absent index, so an entry marked empty stores two
        // empty texts and a one-legend entry an empty kana; a repeated code would overwrite the
        // earlier entry.
        out[code] = {texts.value(0), texts.value(1)};
    }
    // One entry per code from 0x01 to 0x66, the two empty codes included, which the test checks as
    // 0x66 entries.
    return out;
}

// The name text as number -> name, runs expanded (DIK_F1 to DIK_F10).
inline QMap<int, QString> dikNames()
{
    QMap<int, QString> out;
    // simplified() joins entries split over lines, as "12" and "DIK_MINUS", into "12 DIK_MINUS".
    QString text = QString::fromUtf8(kDikText).simplified();
    text.chop(1); // the final "."
    // SkipEmptyParts drops empty pieces, and trimmed() below removes the space after each comma.
    for (const QString& entry : text.split(u',', Qt::SkipEmptyParts)) {
        const QStringList w = entry.trimmed().split(u' ');
        // A run has exactly five words, number, name, "to", number, name, as in 59 DIK_F1 to 68
        // DIK_F10.
        if (w.size() == 5 && w[2] == u"to") {
            const int first = w[0].toInt(), last = w[3].toInt();
            // The stem is fixed, so a run is expanded by counting on from the digits after "DIK_F"
            // in its first name; the run's second name is not read.
            const QString stem = QStringLiteral("DIK_F");
            const int firstSuffix = w[1].mid(stem.size()).toInt();
            // Numbers first to last get consecutive suffixes: 59 gives DIK_F1, 63 gives DIK_F5 and
            // 68 gives DIK_F10.
            for (int n = first; n <= last; ++n)
                out[n] = stem + QString::number(firstSuffix + n - first);
        } else {
            // A plain entry is number then name, e.g. 183 DIK_SYSRQ; a number not in the text,
            // such as 84, stays out of the map.
            out[w[0].toInt()] = w[1];
        }
    }
    return out;
}

} // namespace expected
