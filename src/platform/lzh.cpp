#include "platform/lzh.h"

#include "platform/paths.h"
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace plat {

namespace {

// ---------------------------------------------------------------------------
// -lh5- parameters

constexpr int kWindowBits = 13;
constexpr int kWindow = 1 << kWindowBits;
constexpr int kMaxDistance = kWindow - 1; // farthest back a match may start
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 256;

constexpr int kNumC = 256 + kMaxMatch - kMinMatch + 1; // literals and match lengths: 510
constexpr int kCBits = 9;
constexpr int kNumT = 19; // pre-tree: 0..2 are zero runs, 3..18 are lengths 1..16
constexpr int kTBits = 5;
constexpr int kNumP = kWindowBits + 1; // position classes: 14
constexpr int kPBits = 4;
constexpr int kMaxCodeBits = 16;

// Symbols per block. The count is a 16-bit field; smaller blocks follow changes
// in the data more closely, larger ones spend less on the trees.
constexpr int kBlockSymbols = 16384;

// Match finder (the trade-off of gzip -6, which finds nearly every match worth
// having at a fraction of the time of a deeper search).
constexpr int kHashBits = 15;
constexpr int kMaxChain = 128;  // candidates tried per position
constexpr int kGoodLength = 8;  // a match this long already: look less hard for a better one
constexpr int kLazyLength = 16; // a match this long is taken without trying the next byte
constexpr int kNiceLength = 128; // stop looking at a match this long

// ---------------------------------------------------------------------------
// Bits, most significant first.

class BitWriter {
public:
    explicit BitWriter(size_t expect) { out_.reserve(expect); }

    void put(uint32_t value, int bits)
    {
        if (bits == 0)
            return;
        acc_ = (acc_ << bits) | (value & ((uint64_t(1) << bits) - 1));
        count_ += bits;
        while (count_ >= 8) {
            count_ -= 8;
            out_.push_back(char(uint8_t(acc_ >> count_)));
        }
    }

    QByteArray finish()
    {
        if (count_ > 0)
            put(0, 8 - count_);
        return std::move(out_);
    }

private:
    QByteArray out_;
    uint64_t acc_ = 0;
    int count_ = 0;
};

// ---------------------------------------------------------------------------
// Huffman codes

// Code lengths at most `limit` bits for the symbols with a non-zero frequency,
// minimising the coded size (package-merge). With two or more symbols in use
// the code is complete, as the decoders require.
void buildLengths(const uint32_t* freq, int n, int limit, uint8_t* len)
{
    std::fill(len, len + n, uint8_t(0));
    std::vector<int> syms;
    for (int i = 0; i < n; ++i)
        if (freq[i])
            syms.push_back(i);
    const int m = int(syms.size());
    if (m < 2) {
        if (m == 1)
            len[syms[0]] = 1;
        return;
    }
    std::stable_sort(syms.begin(), syms.end(), [&](int a, int b) { return freq[a] < freq[b]; });

    struct Item {
        uint64_t weight;
        bool leaf;
    };
    std::vector<std::vector<Item>> lists(static_cast<size_t>(limit));
    lists[0].reserve(size_t(m));
    for (int s : syms)
        lists[0].push_back({freq[s], true});
    for (int j = 1; j < limit; ++j) {
        const std::vector<Item>& prev = lists[size_t(j - 1)];
        std::vector<Item>& cur = lists[size_t(j)];
        cur.reserve(size_t(m) + prev.size() / 2);
        size_t leaf = 0;
        size_t pkg = 0;
        const size_t packages = prev.size() / 2;
        while (leaf < size_t(m) || pkg < packages) {
            const bool takeLeaf = pkg == packages
                || (leaf < size_t(m) && freq[syms[leaf]] <= prev[2 * pkg].weight + prev[2 * pkg + 1].weight);
            if (takeLeaf) {
                cur.push_back({freq[syms[leaf]], true});
                ++leaf;
            } else {
                cur.push_back({prev[2 * pkg].weight + prev[2 * pkg + 1].weight, false});
                ++pkg;
            }
        }
    }
    // The first 2m-2 items of the last list are the chosen ones; each package
    // among them stands for two items of the list before.
    size_t take = size_t(2 * m - 2);
    for (int j = limit - 1; j >= 0; --j) {
        const std::vector<Item>& list = lists[size_t(j)];
        take = std::min(take, list.size());
        size_t leaves = 0;
        for (size_t i = 0; i < take; ++i)
            leaves += list[i].leaf ? 1 : 0;
        for (size_t i = 0; i < leaves; ++i)
            ++len[syms[i]];
        take = 2 * (take - leaves);
    }
}

// Canonical codes: shorter codes first, equal lengths in symbol order.
void buildCodes(const uint8_t* len, int n, uint16_t* code)
{
    std::array<int, kMaxCodeBits + 2> count{};
    for (int i = 0; i < n; ++i)
        ++count[len[i]];
    count[0] = 0;
    std::array<uint32_t, kMaxCodeBits + 2> next{};
    uint32_t c = 0;
    for (int bits = 1; bits <= kMaxCodeBits; ++bits) {
        c = (c + uint32_t(count[size_t(bits - 1)])) << 1;
        next[size_t(bits)] = c;
    }
    for (int i = 0; i < n; ++i)
        code[i] = len[i] ? uint16_t(next[len[i]]++) : 0;
}

int usedSymbols(const uint32_t* freq, int n, int* last)
{
    int used = 0;
    for (int i = 0; i < n; ++i)
        if (freq[i]) {
            ++used;
            *last = i;
        }
    return used;
}

// Lengths of the pre-tree and of the position tree: a count, then each length
// in three bits, lengths of 7 and more as 111 followed by a unary tail. In the
// pre-tree a two-bit count of zero lengths follows the third length. A tree
// with one symbol (or none) is a zero count followed by that symbol.
void writeSmallTree(BitWriter& bw, const uint8_t* len, int n, int countBits, int skipAfter, int single)
{
    if (single >= 0) {
        bw.put(0, countBits);
        bw.put(uint32_t(single), countBits);
        return;
    }
    int used = n;
    while (used > 0 && len[used - 1] == 0)
        --used;
    bw.put(uint32_t(used), countBits);
    for (int i = 0; i < used; ++i) {
        const int k = len[i];
        if (k <= 6)
            bw.put(uint32_t(k), 3);
        else
            bw.put((uint32_t(1) << (k - 3)) - 2, k - 3);
        if (i + 1 == skipAfter) {
            int zeros = 0;
            while (zeros < 3 && i + 1 + zeros < used && len[i + 1 + zeros] == 0)
                ++zeros;
            bw.put(uint32_t(zeros), 2);
            i += zeros;
        }
    }
}

// The literal/length code lengths as pre-tree symbols: a length k as k + 2,
// runs of zero lengths as 0 (one), 1 + 4 bits (3..18) or 2 + 9 bits (20..531).
struct LengthOp {
    uint8_t sym;
    uint16_t extra;
};

std::vector<LengthOp> lengthOps(const uint8_t* len, int n)
{
    std::vector<LengthOp> ops;
    int i = 0;
    while (i < n) {
        if (len[i] != 0) {
            ops.push_back({uint8_t(len[i] + 2), 0});
            ++i;
            continue;
        }
        int run = 0;
        while (i + run < n && len[i + run] == 0)
            ++run;
        i += run;
        if (run == 19) {
            ops.push_back({0, 0});
            run = 18;
        }
        if (run <= 2) {
            for (int k = 0; k < run; ++k)
                ops.push_back({0, 0});
        } else if (run <= 18) {
            ops.push_back({1, uint16_t(run - 3)});
        } else {
            ops.push_back({2, uint16_t(run - 20)});
        }
    }
    return ops;
}

// ---------------------------------------------------------------------------
// Blocks

struct Token {
    uint16_t sym;  // literal byte, or 256 + length - 3
    uint16_t dist; // 0 for a literal, else 1..kMaxDistance
};

int positionClass(uint32_t p)
{
    return p == 0 ? 0 : int(std::bit_width(p));
}

// With only one symbol in use a tree is normally sent in its one-symbol form.
// libarchive does not take that form for the pre-tree or the literal/length
// tree in the first block of a stream, so there the symbol gets a partner
// that is never sent, and the tree is an ordinary two-code one.
void keepTwoSymbols(uint32_t* freq, int n, int last)
{
    freq[last == n - 1 ? last - 1 : last + 1] = 1;
}

void writeBlock(BitWriter& bw, const std::vector<Token>& tokens, bool firstBlock)
{
    std::array<uint32_t, kNumC> freqC{};
    std::array<uint32_t, kNumP> freqP{};
    for (const Token& t : tokens) {
        ++freqC[t.sym];
        if (t.sym >= 256)
            ++freqP[size_t(positionClass(t.dist - 1u))];
    }
    bw.put(uint32_t(tokens.size()), 16);

    std::array<uint8_t, kNumC> lenC{};
    std::array<uint16_t, kNumC> codeC{};
    int lastC = 0;
    if (firstBlock && usedSymbols(freqC.data(), kNumC, &lastC) == 1)
        keepTwoSymbols(freqC.data(), kNumC, lastC);
    if (usedSymbols(freqC.data(), kNumC, &lastC) == 1) {
        // Every symbol is the same: an empty pre-tree and a one-symbol tree.
        bw.put(0, kTBits);
        bw.put(0, kTBits);
        bw.put(0, kCBits);
        bw.put(uint32_t(lastC), kCBits);
    } else {
        buildLengths(freqC.data(), kNumC, kMaxCodeBits, lenC.data());
        buildCodes(lenC.data(), kNumC, codeC.data());
        const std::vector<LengthOp> ops = lengthOps(lenC.data(), lastC + 1);
        std::array<uint32_t, kNumT> freqT{};
        for (const LengthOp& op : ops)
            ++freqT[op.sym];
        std::array<uint8_t, kNumT> lenT{};
        std::array<uint16_t, kNumT> codeT{};
        int lastT = 0;
        if (firstBlock && usedSymbols(freqT.data(), kNumT, &lastT) == 1)
            keepTwoSymbols(freqT.data(), kNumT, lastT);
        const bool singleT = usedSymbols(freqT.data(), kNumT, &lastT) == 1;
        if (!singleT) {
            buildLengths(freqT.data(), kNumT, kMaxCodeBits, lenT.data());
            buildCodes(lenT.data(), kNumT, codeT.data());
        }
        writeSmallTree(bw, lenT.data(), kNumT, kTBits, 3, singleT ? lastT : -1);
        bw.put(uint32_t(lastC + 1), kCBits);
        for (const LengthOp& op : ops) {
            bw.put(codeT[op.sym], singleT ? 0 : lenT[op.sym]);
            if (op.sym == 1)
                bw.put(op.extra, 4);
            else if (op.sym == 2)
                bw.put(op.extra, kCBits);
        }
    }

    std::array<uint8_t, kNumP> lenP{};
    std::array<uint16_t, kNumP> codeP{};
    int lastP = 0;
    const int usedP = usedSymbols(freqP.data(), kNumP, &lastP);
    if (usedP >= 2) {
        buildLengths(freqP.data(), kNumP, kMaxCodeBits, lenP.data());
        buildCodes(lenP.data(), kNumP, codeP.data());
    }
    writeSmallTree(bw, lenP.data(), kNumP, kPBits, -1, usedP >= 2 ? -1 : lastP);

    for (const Token& t : tokens) {
        bw.put(codeC[t.sym], lenC[t.sym]); // both 0 for a one-symbol tree
        if (t.sym < 256)
            continue;
        const uint32_t p = t.dist - 1u;
        const int cls = positionClass(p);
        bw.put(codeP[size_t(cls)], lenP[size_t(cls)]);
        if (cls > 1)
            bw.put(p, cls - 1); // the bits below the leading one
    }
}

// ---------------------------------------------------------------------------
// Match finding: hash chains over three-byte prefixes.

class MatchFinder {
public:
    MatchFinder(const uint8_t* data, size_t size)
        : d_(data), n_(size), head_(size_t(1) << kHashBits, -1), prev_(size_t(kWindow), -1)
    {
    }

    void insert(size_t pos)
    {
        if (pos + kMinMatch > n_)
            return;
        const uint32_t h = hash(pos);
        prev_[pos & (kWindow - 1)] = head_[h];
        head_[h] = int64_t(pos);
    }

    // Longest match for `pos` among earlier positions (pos itself not yet
    // inserted); returns its length (0 when below kMinMatch) and distance.
    int find(size_t pos, int chain, int* dist) const
    {
        const size_t avail = n_ - pos;
        if (avail < size_t(kMinMatch))
            return 0;
        const int maxLen = int(std::min<size_t>(avail, kMaxMatch));
        const uint8_t* cur = d_ + pos;
        int best = kMinMatch - 1;
        int64_t cand = head_[hash(pos)];
        const int64_t lowest = int64_t(pos) - kMaxDistance;
        while (cand >= 0 && cand >= lowest && chain-- > 0) {
            const uint8_t* c = d_ + cand;
            if (c[best] == cur[best] && c[0] == cur[0] && c[1] == cur[1]) {
                const int len = matchLength(c, cur, maxLen);
                if (len > best) {
                    best = len;
                    *dist = int(pos - size_t(cand));
                    if (len >= std::min(maxLen, kNiceLength))
                        break;
                }
            }
            cand = prev_[size_t(cand) & (kWindow - 1)];
        }
        return best < kMinMatch ? 0 : best;
    }

private:
    uint32_t hash(size_t pos) const
    {
        const uint32_t v = uint32_t(d_[pos]) << 16 | uint32_t(d_[pos + 1]) << 8 | d_[pos + 2];
        return (v * 2654435761u) >> (32 - kHashBits);
    }

    static int matchLength(const uint8_t* a, const uint8_t* b, int maxLen)
    {
        int len = 0;
        while (len + 8 <= maxLen) {
            uint64_t x;
            uint64_t y;
            std::memcpy(&x, a + len, 8);
            std::memcpy(&y, b + len, 8);
            if (const uint64_t diff = x ^ y) {
                if constexpr (std::endian::native == std::endian::little)
                    return len + std::countr_zero(diff) / 8;
                else
                    return len + std::countl_zero(diff) / 8;
            }
            len += 8;
        }
        while (len < maxLen && a[len] == b[len])
            ++len;
        return len;
    }

    const uint8_t* d_;
    size_t n_;
    std::vector<int64_t> head_; // latest position of each hash, -1 for none
    std::vector<int64_t> prev_; // the position before, by position modulo the window
};

// ---------------------------------------------------------------------------
// Little-endian fields and the level-2 header

void putLe16(QByteArray& out, uint32_t v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

void putLe32(QByteArray& out, uint32_t v)
{
    putLe16(out, v & 0xFFFF);
    putLe16(out, v >> 16);
}

void setLe16(QByteArray& out, qsizetype at, uint32_t v)
{
    out[at] = char(v & 0xFF);
    out[at + 1] = char((v >> 8) & 0xFF);
}

constexpr uint8_t kDirSeparator = 0xFF;

// The level-2 header of one member, or an empty array when it cannot hold the
// member (sizes or names beyond the field widths).
QByteArray memberHeader(const LzhMember& m, bool stored, qint64 packedSize, uint16_t crc)
{
    if (packedSize > qint64(UINT32_MAX) || m.data.size() > qint64(UINT32_MAX))
        return {};
    const qsizetype slash = m.path.lastIndexOf('/');
    const QByteArray name = m.path.mid(slash + 1);
    QByteArray dir;
    if (slash > 0) {
        for (const QByteArray& part : m.path.left(slash).split('/')) {
            if (part.isEmpty())
                continue;
            dir += part;
            dir += char(kDirSeparator);
        }
    }
    const uint32_t mtime = uint32_t(std::clamp<int64_t>(m.mtime, 0, int64_t(UINT32_MAX)));

    QByteArray h;
    h.reserve(64 + name.size() + dir.size());
    putLe16(h, 0); // total size, filled in below
    h += stored ? "-lh0-" : "-lh5-";
    putLe32(h, uint32_t(packedSize));
    putLe32(h, uint32_t(m.data.size()));
    putLe32(h, mtime);
    h += char(0x20); // reserved
    h += char(2);    // header level
    putLe16(h, crc);
    h += 'M'; // MS-DOS: names are CP932 to the tools that read the archive

    // Extended headers: each is announced by the size field before it (type,
    // data and the next size field together).
    auto extended = [&h](uint8_t type, const QByteArray& data) {
        putLe16(h, uint32_t(3 + data.size()));
        h += char(type);
        h += data;
    };
    const qsizetype crcAt = h.size() + 3;
    extended(0x00, QByteArray(2, '\0')); // header CRC, filled in below
    extended(0x01, name);
    if (!dir.isEmpty())
        extended(0x02, dir);
    extended(0x40, QByteArray("\x20\x00", 2)); // MS-DOS attribute: archive
    putLe16(h, 0);
    // A size with a zero low byte would read as the end of the archive.
    if ((h.size() & 0xFF) == 0)
        h += '\0';
    if (h.size() > 0xFFFF)
        return {};
    setLe16(h, 0, uint32_t(h.size()));
    setLe16(h, crcAt, lzhCrc16(h));
    return h;
}

bool writeAll(int fd, QByteArrayView bytes, int* err)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *err = n < 0 ? errno : EIO;
            return false;
        }
        done += n;
    }
    return true;
}

constexpr std::array<uint16_t, 256> makeCrcTable()
{
    std::array<uint16_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (c >> 1) ^ 0xA001 : c >> 1;
        t[i] = uint16_t(c);
    }
    return t;
}

constexpr std::array<uint16_t, 256> kCrcTable = makeCrcTable();

} // namespace

uint16_t lzhCrc16(QByteArrayView data, uint16_t crc)
{
    for (const char ch : data)
        crc = uint16_t((crc >> 8) ^ kCrcTable[(crc ^ uint8_t(ch)) & 0xFF]);
    return crc;
}

QByteArray lh5Encode(QByteArrayView data)
{
    const auto* d = reinterpret_cast<const uint8_t*>(data.data());
    const size_t n = size_t(data.size());
    BitWriter bw(n / 2 + 64);
    if (n == 0)
        return bw.finish();

    MatchFinder mf(d, n);
    std::vector<Token> block;
    block.reserve(kBlockSymbols);
    bool firstBlock = true;
    auto push = [&](Token t) {
        block.push_back(t);
        if (int(block.size()) == kBlockSymbols) {
            writeBlock(bw, block, firstBlock);
            block.clear();
            firstBlock = false;
        }
    };
    auto literal = [&](size_t pos) { push({d[pos], 0}); };
    auto match = [&](int len, int dist) { push({uint16_t(256 + len - kMinMatch), uint16_t(dist)}); };

    // Lazy matching: a match found at one position is held back while the
    // next position is tried; if that one is longer, the first byte goes out
    // as a literal instead.
    int heldLen = 0;
    int heldDist = 0;
    bool held = false;
    size_t pos = 0;
    while (pos < n) {
        int len = 0;
        int dist = 0;
        if (!held || heldLen < kLazyLength)
            len = mf.find(pos, held && heldLen >= kGoodLength ? kMaxChain / 4 : kMaxChain, &dist);
        mf.insert(pos);
        if (held && heldLen >= kMinMatch && len <= heldLen) {
            match(heldLen, heldDist);
            const size_t end = pos - 1 + size_t(heldLen);
            for (size_t q = pos + 1; q < end; ++q)
                mf.insert(q);
            pos = end;
            held = false;
            continue;
        }
        if (held)
            literal(pos - 1);
        held = true;
        heldLen = len;
        heldDist = dist;
        ++pos;
    }
    if (held)
        literal(n - 1); // a match cannot start at the last byte
    if (!block.empty())
        writeBlock(bw, block, firstBlock);
    return bw.finish();
}

bool writeLzhArchive(const std::filesystem::path& path, const std::vector<LzhMember>& members, QString* error)
{
    const QString shown = fromFsPath(path);
    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("%1 を書き込めません: %2").arg(shown, why);
        return false;
    };
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));

    int err = 0;
    QString why;
    for (const LzhMember& m : members) {
        QByteArray packed = lh5Encode(m.data);
        const bool stored = packed.size() >= m.data.size();
        if (stored)
            packed.clear();
        const QByteArrayView body = stored ? QByteArrayView(m.data) : QByteArrayView(packed);
        const QByteArray header = memberHeader(m, stored, body.size(), lzhCrc16(m.data));
        if (header.isEmpty()) {
            why = QStringLiteral("%1 is too large for an LZH member").arg(fromCp932(m.path));
            break;
        }
        if (!writeAll(fd, header, &err) || !writeAll(fd, body, &err))
            break;
    }
    if (why.isEmpty() && err == 0)
        writeAll(fd, QByteArrayView("\0", 1), &err);
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (why.isEmpty() && err != 0)
        why = QString::fromLocal8Bit(std::strerror(err));
    if (!why.isEmpty()) {
        ::unlink(path.c_str());
        return fail(why);
    }
    return true;
}

} // namespace plat
