#include "store/clsLst.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "store/guardedfileops.h"
#include "store/storefiles.h"
#include "store/pathtext.h"
#include "store/variables.h"

#include <algorithm>
#include <limits>

clsLst Lst;

namespace {

constexpr qint64 kHeaderSize = 24;
// Positions are signed 32-bit numbers: a record must begin at or before this
// byte to be named by one.
constexpr qint64 kLastPosition = std::numeric_limits<int32_t>::max();
// NextLoad reads this many bytes ahead (whole records are taken from it):
// few reads for a long list, and the bytes read stay in the processor's
// cache while the texts of their records are taken.
constexpr qint64 kReadAhead = 1 << 19;

bool validKind(u8 kind) { return kind <= 2; }

std::filesystem::path nativeOf(const QString& winPath)
{
    const auto p = plat::toNative(winPath);
    if (!p)
        throw LstFileError(QStringLiteral("%1: no such drive").arg(winPath).toStdString());
    return *p;
}

// The text fields of a title record by the current title's field order.
template <class R, class F>
constexpr void forText(R& r, int field, F&& f)
{
    switch (field) {
    case 0: f(r.Title); break;
    case 1: f(r.Genre); break;
    case 2: f(r.Maker); break;
    case 3: f(r.SaleDate); break;
    case 4: f(r.Column1); break;
    case 5: f(r.Column2); break;
    case 6: f(r.Comment); break;
    case 7: f(r.JituFile); break;
    case 8: f(r.StartFileName); break;
    case 9: f(r.SecondFile); break;
    case 10: f(r.ScrFile); break;
    case 11: f(r.ManFile); break;
    }
}

// Where the texts and bytes of a title record lie in its disk image.
struct TitleLayout {
    std::array<qsizetype, clsLst::TextCount> textAt{};
    std::array<qsizetype, clsLst::TextCount> textWidth{};
    qsizetype arcCheck = 0, reArcCheck = 0, meltMan = 0, defEmuRun = 0;
};

template <class R>
constexpr TitleLayout layoutOf()
{
    // The record's field list gives each field's offset; the fields are
    // matched by their address in one record (worked out while compiling).
    R rec{};
    std::array<std::pair<const void*, qsizetype>, 32> offsets{};
    std::size_t fields = 0;
    rec.fields([&](std::size_t off, auto& f) { offsets[fields++] = {&f, qsizetype(off)}; });
    const auto at = [&](const void* field) {
        for (std::size_t i = 0; i < fields; ++i)
            if (offsets[i].first == field)
                return offsets[i].second;
        return qsizetype(-1);
    };
    TitleLayout l;
    for (int f = 0; f < clsLst::TextCount; ++f) {
        forText(rec, f, [&](const auto& field) {
            l.textAt[size_t(f)] = at(&field);
            l.textWidth[size_t(f)] = qsizetype(field.bytes.size());
        });
    }
    l.arcCheck = at(&rec.ArcCheckFlag);
    l.reArcCheck = at(&rec.ReArcCheckFlag);
    l.meltMan = at(&rec.MeltManFlag);
    l.defEmuRun = at(&rec.EmuOpt); // DefEmuRun is the option block's byte 0
    return l;
}

constexpr std::array<TitleLayout, 3> kLayouts = {layoutOf<LstRec>(), layoutOf<LfmRec>(), layoutOf<Lx1Rec>()};

const TitleLayout& titleLayout(u8 kind) { return kLayouts[kind]; }

} // namespace

QString clsLst::ListFileName(u8 kind) { return QLatin1String(kListFiles[kind].name); }
QString clsLst::ListFile(u8 kind) { return AppPath + u'\\' + QLatin1String(kListFiles[kind].name); }
QString clsLst::BackupFile(u8 kind) { return AppPath + u'\\' + QLatin1String(kListFiles[kind].backup); }
QByteArray clsLst::Header(u8 kind) { return VersionHeader(ListFileName(kind), QLatin1String(kLstVersion)); }

bool clsLst::MakeMissingList(u8 kind)
{
    if (!validKind(kind))
        return false;
    const QString file = ListFile(kind);
    if (!DirEx(file).isEmpty())
        return false;
    QString error;
    if (!plat::replaceFile(file, Header(kind), &error))
        throw LstFileError(error.toStdString());
    return true;
}

template <class F>
decltype(auto) clsLst::withBuffer(u8 kind, F&& f)
{
    switch (kind) {
    case 0: return f(lst_);
    case 1: return f(lfm_);
    default: return f(lx1_);
    }
}

int32_t clsLst::recordCount(qint64 fileSize) const
{
    if (fileSize < kHeaderSize || GetLstLength() <= 0)
        return 0;
    return int32_t(std::min<qint64>((fileSize - kHeaderSize) / GetLstLength(), std::numeric_limits<int32_t>::max()));
}

int32_t clsLst::GetLstMaxSeekPointer() const
{
    const qint64 position = recordPosition(qint64(count_) + 1);
    return position <= kLastPosition ? int32_t(position) : 0;
}

QString clsLst::FullListReason() const
{
    return (validKind(kind_) ? ListFileName(kind_) : QString()) +
           QStringLiteral(" にはこれ以上タイトルを登録できません（ファイルの大きさが上限の2GBに達しています）。");
}

bool clsLst::InitLst(u8 kind)
{
    if (!validKind(kind))
        return false;
    // A list that has vanished is made again with its header, as the list
    // reload does, so that it never turns into a file the next start rejects.
    MakeMissingList(kind);
    const auto path = nativeOf(ListFile(kind));
    QString error;
    const auto head = plat::readNativeAt(path, 0, kHeaderSize, &error);
    if (!head)
        throw LstFileError(error.toStdString());
    if (*head != Header(kind))
        return false;
    kind_ = kind;
    next_ = 1;
    ClearLst(kind);
    count_ = recordCount(plat::nativeFileSize(path));
    dropReadAhead();
    return true;
}

QString clsLst::GetLstVersion(u8 kind) const
{
    return validKind(kind) ? QString::fromLatin1(kLstVersion) : QString();
}

int16_t clsLst::GetLstLength() const
{
    return validKind(kind_) ? kListFiles[kind_].recordLength : int16_t(0);
}

void clsLst::ClearLst(u8 kind)
{
    if (validKind(kind)) {
        withBuffer(kind, [](auto& rec) {
            rec = std::remove_reference_t<decltype(rec)>{};
            BlankTextFields(rec);
        });
    }
    texts_.fill(QString());
    arcCheck_ = reArcCheck_ = meltMan_ = defEmuRun_ = 0;
    pendingAt_ = -1;
}

void clsLst::takePending()
{
    if (pendingAt_ < 0)
        return;
    const QByteArrayView record(chunk_.constData() + pendingAt_, GetLstLength());
    pendingAt_ = -1;
    withBuffer(kind_, [&](auto& rec) { RecordFromBytes(rec, record); });
}

void clsLst::dropReadAhead()
{
    takePending(); // the current record outlives the read-ahead
    chunk_.truncate(0); // its storage serves the next scan
    chunkStart_ = -1;
}

QByteArrayView clsLst::bufferField(TextField f) const
{
    QByteArrayView bytes;
    const_cast<clsLst*>(this)->withBuffer(kind_, [&](auto& rec) {
        forText(rec, f, [&](const auto& field) {
            bytes = QByteArrayView(field.bytes.data(), qsizetype(field.bytes.size()));
        });
    });
    return bytes;
}

inline QByteArrayView clsLst::storedField(TextField f) const
{
    if (pendingAt_ < 0)
        return bufferField(f);
    const TitleLayout& l = titleLayout(kind_);
    return QByteArrayView(chunk_.constData() + pendingAt_ + l.textAt[size_t(f)], l.textWidth[size_t(f)]);
}

QByteArrayView clsLst::GetStoredText(TextField f) const
{
    if (f < 0 || f >= TextCount)
        return {};
    return plat::trimBlankBytes(storedField(f));
}

void clsLst::takeCurrentFromBuffer()
{
    texts_.fill(std::nullopt);
    withBuffer(kind_, [this](auto& rec) {
        arcCheck_ = rec.ArcCheckFlag;
        reArcCheck_ = rec.ReArcCheckFlag;
        meltMan_ = rec.MeltManFlag;
        defEmuRun_ = rec.EmuOpt.DefEmuRun;
    });
}

QString clsLst::text(TextField f) const
{
    // A text a setter gave (or a cleared title's "") is held; a stored one
    // is decoded from its bytes on each call, which keeps a list scan from
    // holding on to texts it asked for once.
    if (const auto& held = texts_[size_t(f)])
        return *held;
    return plat::fromCp932(plat::trimBlankBytes(storedField(f)));
}

void clsLst::setText(TextField f, const QString& s)
{
    texts_[size_t(f)] = plat::trimBlanks(s);
}

int32_t clsLst::NextLoad()
{
    if (!validKind(kind_)) {
        ClearLst(kind_);
        return 0;
    }
    const int16_t len = GetLstLength();
    const qint64 offset = recordPosition(next_) - 1;
    // A record past the last position a title can be named by is not one
    // of the list's titles.
    if (offset + 1 > kLastPosition) {
        ClearLst(kind_);
        return 0;
    }
    if (chunkStart_ < 0 || offset < chunkStart_ || offset + len > chunkStart_ + chunk_.size()) {
        // The next whole records, read into the same buffer each time. The
        // file is opened for each read, so a list replaced or cut short
        // meanwhile is read as it is then. Its native path (a look into each
        // directory on the way) is found at the first read of a scan and
        // kept for the next ones; a read with the kept path that fails is
        // made again with the path found anew.
        ClearLst(kind_);
        const QString file = ListFile(kind_);
        const bool kept = chunkStart_ >= 0 && file == readFile_;
        chunkStart_ = -1;
        if (!kept) {
            readPath_ = nativeOf(file);
            readFile_ = file;
        }
        const qint64 n = std::max<qint64>(kReadAhead / len, 1) * len;
        QString error;
        bool read = plat::readNativeInto(readPath_, offset, n, chunk_, &error);
        if (!read && kept) {
            readPath_ = nativeOf(file);
            read = plat::readNativeInto(readPath_, offset, n, chunk_, &error);
        }
        if (!read)
            throw LstFileError(error.toStdString());
        chunkStart_ = offset;
    }
    if (offset + len > chunkStart_ + chunk_.size()) {
        ClearLst(kind_);
        return 0; // no record, or only part of one
    }
    // The record stays where it was read; its texts are decoded when asked
    // for, the buffer is filled when the whole record is needed.
    pendingAt_ = qsizetype(offset - chunkStart_);
    texts_.fill(std::nullopt);
    const TitleLayout& l = titleLayout(kind_);
    const auto byteAt = [&](qsizetype at) { return u8(chunk_.at(pendingAt_ + at)); };
    arcCheck_ = byteAt(l.arcCheck);
    reArcCheck_ = byteAt(l.reArcCheck);
    meltMan_ = byteAt(l.meltMan);
    defEmuRun_ = byteAt(l.defEmuRun);
    ++next_;
    return int32_t(offset + 1);
}

bool clsLst::GetLst(int32_t position)
{
    ClearLst(kind_);
    if (!validKind(kind_))
        return false;
    const int16_t len = GetLstLength();
    const auto path = nativeOf(ListFile(kind_));
    const qint64 size = plat::nativeFileSize(path);
    // Only the position of a whole record in the file.
    if (position < 25 || (position - 25) % len != 0 || qint64(position) - 1 + len > size)
        return false;
    QString error;
    const auto bytes = plat::readNativeAt(path, position - 1, len, &error);
    if (!bytes)
        throw LstFileError(error.toStdString());
    if (bytes->size() < len)
        return false;
    withBuffer(kind_, [&](auto& rec) { RecordFromBytes(rec, *bytes); });
    takeCurrentFromBuffer();
    return true;
}

bool clsLst::SetLst(int32_t position)
{
    if (!validKind(kind_))
        return false;
    const int16_t len = GetLstLength();
    MakeMissingList(kind_);
    const auto path = nativeOf(ListFile(kind_));
    QString error;
    const qint64 size = plat::nativeFileSize(path);
    // An existing record, or the append position.
    if (position < 25 || (position - 25) % len != 0 || position > recordPosition(qint64(recordCount(size)) + 1))
        return false;

    // A title stored at the position: named should its rewrite stop part way.
    const bool rewrite = qint64(position) - 1 + len <= size;
    QString storedTitle;
    if (rewrite) {
        const TitleLayout& l = titleLayout(kind_);
        const auto bytes = plat::readNativeAt(path, position - 1 + l.textAt[Title], l.textWidth[Title], &error);
        if (!bytes)
            throw LstFileError(error.toStdString());
        storedTitle = plat::fromCp932(plat::trimBlankBytes(*bytes));
    }

    takePending(); // before the buffer takes the record written
    const bool ok = withBuffer(kind_, [&](auto& rec) {
        using Rec = std::remove_reference_t<decltype(rec)>;
        Rec out = rec;
        if constexpr (std::is_same_v<Rec, LstRec>)
            out.EmuOpt = CurEmuOpt88;
        else if constexpr (std::is_same_v<Rec, LfmRec>)
            out.EmuOpt = CurEmuOptFM;
        else
            out.EmuOpt = CurEmuOptX1;
        for (int f = 0; f < TextCount; ++f) {
            bool stored = true;
            const QString value = text(TextField(f));
            forText(out, f, [&](auto& field) { stored = field.set(value); });
            if (!stored)
                return false;
        }
        out.ArcCheckFlag = arcCheck_;
        out.ReArcCheckFlag = reArcCheck_;
        out.MeltManFlag = meltMan_;
        out.EmuOpt.DefEmuRun = defEmuRun_;
        bool torn = false;
        if (!plat::writeNativeAt(path, position - 1, RecordToBytes(out), &error, &torn)) {
            if (rewrite && torn)
                throw LstRecordTornError(error.toStdString(), storedTitle, ListFileName(kind_));
            throw LstFileError(error.toStdString());
        }
        rec = out;
        return true;
    });
    if (!ok)
        return false;
    count_ = recordCount(plat::nativeFileSize(path));
    dropReadAhead();
    return true;
}

bool clsLst::RemoveLst(int32_t position)
{
    if (!validKind(kind_))
        return false;
    const int16_t len = GetLstLength();
    const QString file = ListFile(kind_);
    const QString backup = BackupFile(kind_);
    const auto old = plat::readFile(file);
    if (!old || position < 25 || (position - 25) % len != 0 || qint64(position) - 1 + len > old->size())
        return false;

    // The shortened list is built whole in the backup file and only then put
    // in the list's place; until that rename the old list stays as it was.
    if (!DirEx(backup).isEmpty() && !DeleteFiles(backup, 0))
        return false;
    const QByteArray shortened = old->left(position - 1) + old->mid(qsizetype(position) - 1 + len);
    if (!plat::replaceFile(backup, shortened))
        return false;
    if (!MoveFiles(backup, file, 0)) {
        if (!DirEx(backup).isEmpty())
            DeleteFiles(backup, 0);
        return false;
    }
    count_ = recordCount(shortened.size());
    dropReadAhead();
    return true;
}

void clsLst::GetEmuOpt88()
{
    takePending();
    CurEmuOpt88 = lst_.EmuOpt;
}
void clsLst::GetEmuOptFM()
{
    takePending();
    CurEmuOptFM = lfm_.EmuOpt;
}
void clsLst::GetEmuOptX1()
{
    takePending();
    CurEmuOptX1 = lx1_.EmuOpt;
}
