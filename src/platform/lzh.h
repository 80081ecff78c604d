// Our own LZH writer: -lh5- (LZSS with an 8 KiB window and the format's static
// Huffman blocks), level-2 headers, CP932 names, CRC-16.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace plat {

struct LzhMember {
    QByteArray path;   // CP932 path inside the archive, "/" between folders ("DISK1.D88", "GAME/DISK1.D88")
    QByteArray data;
    int64_t mtime = 0;  // last-write time, seconds since 1970 (UTC)
};

// The -lh5- compressed form of `data`.
QByteArray lh5Encode(QByteArrayView data);
// CRC-16 (polynomial 0xA001, the one LZH headers and data use).
uint16_t lzhCrc16(QByteArrayView data, uint16_t crc = 0);

// Writes a whole archive; members whose compressed form is not smaller are
// stored (-lh0-). False with `error` set when the file cannot be written.
bool writeLzhArchive(const std::filesystem::path& path, const std::vector<LzhMember>& members, QString* error = nullptr);

} // namespace plat
