// The four archiver entries the program was written against, as our own
// functions: each takes a window handle, a command line (CP932 text, as the
// archiver's console program would), an output buffer and its size, does the
// work through libarchive, libgcab or our LZH writer, and returns 0 for
// success or a non-zero archiver status.
//
//   Unlha  "a" (add a directory's files) and "e" (extract) for LZH
//   Zip    add a directory's files to a ZIP archive
//   UnZip  "-x" extract from a ZIP archive
//   Cab    "-a" add and "-x" extract for CAB
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace plat {

int Unlha(void* hwnd, const char* cmdLine, char* output, uint32_t size);
int Zip(void* hwnd, const char* cmdLine, char* output, uint32_t size);
int UnZip(void* hwnd, const char* cmdLine, char* output, uint32_t size);
int Cab(void* hwnd, const char* cmdLine, char* output, uint32_t size);

// Members of an archive that meet on one file name: extraction is flat, so
// every member lands on its base name (letter case ignored).
struct MemberClash {
    QString file;        // the name they meet on
    QStringList members; // the members, "/" between folders, in archive order
};

// Adding to an existing archive replaces the members that have the base name
// of an added file, wherever they lie in the archive. It is refused (non-zero,
// the archive as it was) when the archive is read-only, and when a file has
// the base name of more than one member: which of them it stands for cannot be
// known.
using RepackClash = MemberClash; // `file` is the file of the source directory
// The clashes that adding the files of `sourceDir` (Windows form) to
// `archive` would meet; empty when there are none or the archive cannot be
// read.
std::vector<RepackClash> repackClashes(const QString& archive, const QString& sourceDir);

// Extracting writes nothing at all (status kUnpackClash) when members whose
// bytes differ would land on one name: which of them is meant cannot be known.
// Members with the same bytes land on one file. An extraction of named members
// minds only the members it takes.
constexpr int kUnpackClash = 10;
// The clashes that extracting `archive` (Windows form) would meet: all
// members, or with `name` those of that base name. Empty when there are none
// or the archive cannot be read.
std::vector<MemberClash> unpackClashes(const QString& archive, const QString& name = QString());

enum class ArchiverLib { Unlha, Zip, UnZip, Cab };
// Whether an entry can be called (the program cannot call one that is not
// present; tests switch them off to show that path).
bool archiverAvailable(ArchiverLib lib);
void setArchiverAvailable(ArchiverLib lib, bool available);

// The cap on what one call may unpack or hold while re-packing (1 GiB).
// Tests lower it; returns the previous cap.
int64_t setArchiveSizeCapForTest(int64_t bytes);

} // namespace plat
