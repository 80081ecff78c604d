// D88 images of several disks: counting them, splitting them into one file
// per disk for the emulators that take a single disk per file, and joining
// the parts back into the image after the run.
//
// A D88 disk starts with a 32-byte header: name (16 bytes CP932, NUL-padded),
// 10 unused bytes, write protect (0x00/0x10), media (0x00/0x10/0x20) and the
// disk size including the header (LE32, 32 to 10,000,000). The disks of a
// file follow each other without gaps and fill it exactly.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Number of disks of a valid image of 1 to 63 disks; 0 for anything else
// (a missing or unreadable file, a bad header, sizes that do not add up to
// the file length, 64 disks or more).
uint8_t CountD88Disks(const QString& path);

// Writes every disk of the image into a file of its own in `directory` and
// deletes the image. `shortNames` 1 gives 8.3 names "ABCDE_01.D88" (the
// first 5 bytes of the image's short base name), any other value long names
// "base#01_DISK_NAME.D88". On success `parts` lists the files in disk order
// (2 to 64 of them). On failure it is empty, the image is left in place and
// the parts written so far are deleted again.
bool SplitD88(const QString& path, const QString& directory, QStringList& parts, int shortNames);

// Writes the concatenation of `parts` to `path` and deletes the parts; the
// list is emptied. Refuses (false, nothing touched) when something already
// exists at `path` or there are fewer than two parts. A failed join leaves
// every part in place and no image.
bool JoinD88(const QString& path, QStringList& parts);

// Replaces every occurrence of `search` in `text`, scanning on after each
// replacement. Unless `force` is set, an occurrence that already sits inside
// the replacement text (a -> aa where "aa" stands) is left alone, so that a
// replacement that contains the search text is not applied twice. An empty
// search text changes nothing.
QString ReplaceStr(const QString& text, const QString& search, const QString& replacement, bool force);
