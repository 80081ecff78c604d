// The title lists of the three machine families (TESSARO.LST, TESSARO.LFM,
// TESSARO.LX1): a 24-byte header and fixed-size records, each title addressed
// by the 1-based byte position of its record.
#pragma once

#include "store/records.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <utility>

struct LstFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A rewrite of a stored title's record that stopped part way: the record
// may now be part new, part old. It names the title the record held before.
struct LstRecordTornError : LstFileError {
    LstRecordTornError(const std::string& what, QString title, QString file)
        : LstFileError(what), storedTitle(std::move(title)), listFile(std::move(file))
    {
    }
    QString storedTitle; // as the list held it before the write
    QString listFile;    // the list's file name (TESSARO.LST, …)
};

class clsLst {
public:
    // Opens the family's list (creating it with its header when it has
    // vanished) and checks the header. False for a wrong header or kind; the
    // object then keeps its previous family and state.
    bool InitLst(u8 kind);
    QString GetLstVersion(u8 kind) const;
    int16_t GetLstLength() const;
    int32_t GetLstSeekCnt() const { return next_; }
    int32_t GetLstMaxCnt() const { return count_; }
    // Where a new record is appended; 0 when that position is past the last
    // one a title's position can name (the list is full).
    int32_t GetLstMaxSeekPointer() const;
    // The list holds as many titles as positions can name; the reason, for
    // a message that refuses another one.
    bool ListFull() const { return GetLstMaxSeekPointer() == 0; }
    QString FullListReason() const;

    // Reads the next record in file order; its position, or 0 at the end.
    int32_t NextLoad();
    // Reads / writes / removes the record at a position. False for a kind
    // outside 0-2 and for a position that is no record (or, for SetLst, not
    // the append position either), and for a text without a CP932 form.
    // A write that fails throws: an append leaves the list as it was
    // (LstFileError); a rewrite of a stored title that stopped part way
    // throws LstRecordTornError.
    bool GetLst(int32_t position);
    bool SetLst(int32_t position);
    bool RemoveLst(int32_t position);

    QString GetTitle() const { return text(Title); }
    QString GetGenre() const { return text(Genre); }
    QString GetMaker() const { return text(Maker); }
    QString GetSaleDate() const { return text(SaleDate); }
    QString GetColumn1() const { return text(Column1); }
    QString GetColumn2() const { return text(Column2); }
    QString GetComment() const { return text(Comment); }
    QString GetJituFile() const { return text(JituFile); }
    QString GetStartFileName() const { return text(StartFileName); }
    QString GetSecondFile() const { return text(SecondFile); }
    QString GetScrFile() const { return text(ScrFile); }
    QString GetManFile() const { return text(ManFile); }
    u8 GetArcCheckFlag() const { return arcCheck_; }
    u8 GetReArcCheckFlag() const { return reArcCheck_; }
    u8 GetMeltManFlag() const { return meltMan_; }
    u8 GetDefEmuRun() const { return defEmuRun_; }
    void GetEmuOpt88();
    void GetEmuOptFM();
    void GetEmuOptX1();

    void SetTitle(const QString& s) { setText(Title, s); }
    void SetGenre(const QString& s) { setText(Genre, s); }
    void SetMaker(const QString& s) { setText(Maker, s); }
    void SetSaleDate(const QString& s) { setText(SaleDate, s); }
    void SetColumn1(const QString& s) { setText(Column1, s); }
    void SetColumn2(const QString& s) { setText(Column2, s); }
    void SetComment(const QString& s) { setText(Comment, s); }
    void SetJituFile(const QString& s) { setText(JituFile, s); }
    void SetStartFileName(const QString& s) { setText(StartFileName, s); }
    void SetSecondFile(const QString& s) { setText(SecondFile, s); }
    void SetScrFile(const QString& s) { setText(ScrFile, s); }
    void SetManFile(const QString& s) { setText(ManFile, s); }
    void SetArcCheckFlag(u8 v) { arcCheck_ = v; }
    void SetReArcCheckFlag(u8 v) { reArcCheck_ = v; }
    void SetMeltManFlag(u8 v) { meltMan_ = v; }
    void SetDefEmuRun(u8 v) { defEmuRun_ = v; }

    // The list file of a family (its name, and its path in the program
    // directory), its backup and its header.
    static QString ListFileName(u8 kind);
    static QString ListFile(u8 kind);
    static QString BackupFile(u8 kind);
    static QByteArray Header(u8 kind);
    // Makes the family's list with only its header when the list file is
    // missing; true when it made it. Throws LstFileError when the file cannot
    // be written.
    static bool MakeMissingList(u8 kind);

    enum TextField { Title, Genre, Maker, SaleDate, Column1, Column2, Comment, JituFile, StartFileName, SecondFile,
                     ScrFile, ManFile, TextCount };
    // A text of the record read or written last, as its bytes lie in the
    // file (CP932, surrounding blanks removed): what the getter returns once
    // decoded, unless a setter changed the text since. Valid until the next
    // call that reads, writes or clears a record. For readers that keep many
    // titles and decode a text only when they need it.
    QByteArrayView GetStoredText(TextField f) const;

private:

    void ClearLst(u8 kind);
    // Fills the family's record buffer from a record NextLoad left in the
    // read-ahead.
    void takePending();
    // Forgets the read-ahead (after a write, which it may not show), keeping
    // the current record.
    void dropReadAhead();
    // The bytes of a text of the current record, blanks included: in the
    // read-ahead or in the family's buffer.
    QByteArrayView storedField(TextField f) const;
    QByteArrayView bufferField(TextField f) const;
    QString text(TextField f) const;
    void setText(TextField f, const QString& s);
    // Takes the record just read into the family's buffer as the current title.
    void takeCurrentFromBuffer();
    template <class F>
    decltype(auto) withBuffer(u8 kind, F&& f);
    int32_t recordCount(qint64 fileSize) const;
    // The byte position of a record (from 1) as a file offset plus one.
    qint64 recordPosition(qint64 record) const { return (record - 1) * GetLstLength() + 25; }

    u8 kind_ = 0;
    LstRec lst_{};
    LfmRec lfm_{};
    Lx1Rec lx1_{};
    // The current title's texts that a setter gave (or "" for a cleared
    // title); an empty optional means the text is the stored one.
    std::array<std::optional<QString>, TextCount> texts_{};
    u8 arcCheck_ = 0, reArcCheck_ = 0, meltMan_ = 0, defEmuRun_ = 0;
    int32_t next_ = 0;
    int32_t count_ = 0;
    // Records read ahead by NextLoad: the file bytes from chunkStart_.
    QByteArray chunk_;
    qint64 chunkStart_ = -1;
    // The list the read-ahead was read from, and its native path.
    QString readFile_;
    std::filesystem::path readPath_;
    // The record NextLoad read last stays in the read-ahead at this offset
    // until something needs the whole record in the buffer (an option block,
    // a write); -1 when the buffer holds the current record. A list scan
    // thus copies no record and decodes only the texts it asks for.
    qsizetype pendingAt_ = -1;
};

// The one title list of the program.
extern clsLst Lst;
