// Title information from a text file beside an image or archive: the file
// of the same base name with the extension .txt, whose key lines (TITLE:,
// ジャンル：, メーカー:, コメント: and their kin) name the title, genre, maker
// and comment.
#pragma once

#include <QString>

// Reads the text file beside `path` into the current record of Lst: title,
// genre, maker and comment are emptied first, then filled from the file.
// True when the file was found and read. At most the first 64 KiB of the
// file are read.
bool ImportTxtInfo(const QString& path);

// Half-width letters, digits, symbols and katakana to their full-width
// forms; a half-width katakana followed by a voiced or semi-voiced mark
// becomes the one voiced full-width character. Other characters stay.
QString ToFullWidth(const QString& text);
// Full-width letters, digits, symbols and katakana to their half-width
// forms; a voiced katakana becomes its base and the mark. Other characters
// stay.
QString ToHalfWidth(const QString& text);
