#include "store/colfile.h"

#include "platform/files.h"
#include "platform/shellfileop.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "store/guardedfileops.h"
#include "store/storefiles.h"
#include "store/pathtext.h"
#include "store/variables.h"

#include <QList>

#include <iterator>
#include <optional>

namespace {

constexpr qsizetype kHeaderBytes = 24;
const QByteArray kVersion = QByteArrayLiteral("0.11");

struct KindInfo {
    const char* name;
    int width;
    int oldWidth; // 0: the kind never had another layout
};

const KindInfo kKinds[] = {
    {"TESSARO.GNR", 20, 12},
    {"TESSARO.MKR", 30, 20},
    {"TESSARO.CL1", 20, 0},
    {"TESSARO.CL2", 20, 0},
    {"TESSARO.SAL", 20, 0},
};

const char* const kFactoryGenres[] = {"ACT", "ADV", "ETC", "PZL", "QIZ", "RCG", "RPG", "SLG", "STG", "TBL"};

// Set while CompleteColText selects an item, so that the change this causes
// in the box does not complete again.
bool completing = false;

// Everything the functions need of one category file.
struct ColFile {
    QString name; // "TESSARO.GNR"
    QString path; // in the program directory
    int width = 0;
    int oldWidth = 0;
};

std::optional<ColFile> colFile(int16_t kind)
{
    ColFile f;
    int oldWidth = -1;
    GetColFileInfo(kind, f.width, oldWidth, f.name);
    if (f.name.isEmpty() || f.width <= 0)
        return std::nullopt;
    f.oldWidth = oldWidth > 0 ? oldWidth : 0;
    f.path = AppPath + u'\\' + f.name;
    return f;
}

QString workFile() { return AppPath + QStringLiteral("\\TESSARO.CTP"); }

// Removes a work file that a former run left behind; true when none is left.
bool clearWorkFile()
{
    const QString ctp = workFile();
    if (!PathTaken(ctp))
        return true;
    DeleteFiles(ctp, 0);
    return !PathTaken(ctp);
}

// `raw` cut to `width` bytes on a character boundary and padded with blanks.
QByteArray padRecord(const QByteArray& raw, int width)
{
    QByteArray rec = raw.left(plat::cp932FitLength(raw, width));
    rec.append(QByteArray(width - rec.size(), ' '));
    return rec;
}

// The whole records of a file in the current layout.
QList<QByteArray> records(const QByteArray& file, int width)
{
    QList<QByteArray> out;
    for (qsizetype off = kHeaderBytes; off + width <= file.size(); off += width)
        out.append(file.mid(off, width));
    return out;
}

QString recordValue(const QByteArray& rec) { return plat::trimBlanks(plat::fromCp932(rec)); }

// What two values are compared by.
QString compareKey(const QString& value) { return plat::trimBlanks(plat::foldForCp932(value)).toUpper(); }

// "TESSARO.GNR Version 0.11": the name and the layout's version.
QByteArray header(const QString& name)
{
    return padRecord(VersionHeader(name, QString::fromLatin1(kVersion)), int(kHeaderBytes));
}

// Puts `content` in place of the file through the work file: the file is
// replaced only once the work file is complete, and no work file stays.
bool replaceThroughWorkFile(const ColFile& f, const QByteArray& content)
{
    const QString ctp = workFile();
    if (!clearWorkFile())
        return false;
    const bool moved = plat::replaceFile(ctp, content) && MoveFiles(ctp, f.path, 0);
    const bool clean = clearWorkFile();
    return moved && clean;
}

int say(const QString& text, int style) { return plat::ui().msgBox(text, style, AppTitle); }

// What the first bytes of a genre or maker file say it is.
enum class Layout {
    Current, // a header of this layout
    Former,  // no header: records of the former, narrower width
    Foreign, // its own header with a version this program does not read
};

Layout layoutOf(const ColFile& f, QByteArrayView bytes)
{
    if (bytes.size() >= kHeaderBytes && bytes.first(kHeaderBytes).last(4) == kVersion)
        return Layout::Current;
    // A file that names itself is no file of the former layout, whatever
    // else its header says (a later version, a damaged byte): cutting it in
    // old records would destroy it.
    if (bytes.startsWith(VersionHeader(f.name, QString())))
        return Layout::Foreign;
    return Layout::Former;
}

// Rewrites a file of the former layout (no header, narrower records) in the
// current one. The old file is first kept whole under a time-stamped name
// beside it; it stays there once the new one has replaced it.
bool convertFormerFile(const ColFile& f, const QByteArray& old)
{
    QByteArray content = header(f.name);
    for (qsizetype off = 0; off + f.oldWidth <= old.size(); off += f.oldWidth)
        content += padRecord(plat::trimBlankBytes(old.mid(off, f.oldWidth)).toByteArray(), f.width);
    const QString kept = FreeStampedName(f.path, QDateTime::currentDateTime());
    if (!plat::replaceFile(kept, old))
        return false;
    if (replaceThroughWorkFile(f, content))
        return true;
    // The old file is still in its place: the copy made a moment ago (under
    // a name that was free) is not needed.
    plat::shellFileOperation(plat::FileOpKind::Delete, kept, false, QString());
    return false;
}

// The file as it stands in the current layout: created when missing, a file
// of the former layout converted. nullopt (after a message, when `tell`)
// for a file that cannot be read or brought to the current layout; it is
// left as it is.
std::optional<QByteArray> currentContent(int16_t kind, const ColFile& f, bool tell)
{
    if (DirEx(f.path).isEmpty() && !MakeColFile(kind, f.name, f.width))
        return std::nullopt;
    const auto bytes = plat::readFile(f.path);
    if (!bytes || f.oldWidth == 0)
        return bytes;
    const auto unusable = [&](const QString& what) -> std::optional<QByteArray> {
        if (tell)
            say(f.path + what + QStringLiteral("\r\nファイルは変更していません。"),
                plat::MB_OK | plat::MB_ICONEXCLAMATION);
        return std::nullopt;
    };
    switch (layoutOf(f, *bytes)) {
    case Layout::Current:
        return bytes;
    case Layout::Foreign:
        return unusable(QStringLiteral(" を読み込めませんでした。\r\n"
                                       "このTESSAROが読めない版のファイルか、ヘッダが壊れています。"));
    case Layout::Former:
        break;
    }
    if (!convertFormerFile(f, *bytes))
        return unusable(QStringLiteral(" を新しい形式に変換できませんでした。"));
    return plat::readFile(f.path);
}

} // namespace

void GetColFileInfo(int16_t kind, int& width, int& oldWidth, QString& fileName)
{
    if (kind < 0 || kind >= int16_t(std::size(kKinds)))
        return;
    const KindInfo& k = kKinds[kind];
    width = k.width;
    if (k.oldWidth > 0)
        oldWidth = k.oldWidth;
    fileName = QString::fromLatin1(k.name);
}

bool MakeColFile(int16_t kind, const QString& fileName, int width)
{
    QByteArray content = header(fileName);
    if (kind == ColGenre)
        for (const char* genre : kFactoryGenres)
            content += padRecord(QByteArray(genre), width);
    return plat::replaceFile(AppPath + u'\\' + fileName, content);
}

void LoadColFile(int16_t kind, ColCombo& combo)
{
    combo.clearItems();
    const auto f = colFile(kind);
    if (!f)
        return;
    // A file that cannot be brought to the current layout is not shown:
    // its bytes would read as garbage.
    const auto bytes = currentContent(kind, *f, true);
    if (!bytes)
        return;
    for (const QByteArray& rec : records(*bytes, f->width))
        combo.addItem(recordValue(rec));
}

bool AddColFileItem(int16_t kind, int mode, const QString& text, bool* writeFailed)
{
    if (writeFailed)
        *writeFailed = false;
    const auto failed = [writeFailed] {
        if (writeFailed)
            *writeFailed = true;
        return false;
    };
    const bool ask = mode == 1;
    const auto f = colFile(kind);
    if (!f)
        return false;
    const QString value = plat::trimBlanks(text);
    if (value.isEmpty()) {
        if (ask)
            say(QStringLiteral("追加項目を入力して下さい"), plat::MB_OK | plat::MB_ICONEXCLAMATION);
        return false;
    }
    QString badChar;
    const auto encoded = plat::toCp932(value, &badChar);
    if (!encoded) {
        if (ask)
            say(plat::cp932ErrorText(badChar), plat::MB_OK | plat::MB_ICONEXCLAMATION);
        return false;
    }

    const auto bytes = currentContent(kind, *f, ask);
    if (!bytes)
        return failed();
    const QList<QByteArray> recs = records(*bytes, f->width);
    const QString key = compareKey(value);
    for (const QByteArray& rec : recs) {
        if (compareKey(recordValue(rec)) == key) {
            if (ask)
                say(QStringLiteral("登録済みです"), plat::MB_OK | plat::MB_ICONEXCLAMATION);
            return false;
        }
    }
    if (ask && say(u'[' + value + QStringLiteral("] を追加しますか？"), plat::MB_YESNO) != plat::IDYES)
        return false;

    // The new record goes right after the last whole one, over whatever part
    // of a record trails it.
    const qsizetype at = kHeaderBytes + recs.size() * f->width;
    QByteArray content = bytes->left(at);
    if (content.size() < at)
        content.append(QByteArray(at - content.size(), '\0'));
    content += padRecord(*encoded, f->width);
    return plat::replaceFile(f->path, content) || failed();
}

bool DeleteColFileItem(int16_t kind, int /*mode*/, const QString& text)
{
    const auto f = colFile(kind);
    if (!f)
        return false;
    // Deletion always asks, so it also says why it cannot.
    const auto bytes = currentContent(kind, *f, true);
    if (!bytes || !clearWorkFile())
        return false;

    const QString key = compareKey(text);
    // The rewritten file carries the header of the current layout, whatever
    // the old one said.
    QByteArray content = header(f->name);
    bool found = false;
    for (const QByteArray& rec : records(*bytes, f->width)) {
        if (compareKey(recordValue(rec)) == key)
            found = true;
        else
            content += rec;
    }
    if (!found) {
        say(f->name + QStringLiteral(" に存在しません"), plat::MB_OK | plat::MB_ICONEXCLAMATION);
        return false;
    }
    if (say(u'[' + plat::trimBlanks(text) + QStringLiteral("] を削除しますか？"), plat::MB_YESNO) != plat::IDYES)
        return false;
    return replaceThroughWorkFile(*f, content);
}

void CompleteColText(int16_t kind, int backspaceFlag, ColCombo& combo)
{
    if (completing)
        return;
    int width = 0;
    int oldWidth = 0;
    QString name;
    GetColFileInfo(kind, width, oldWidth, name);
    if (width <= 0)
        return;

    const QString typed = combo.text();
    if (plat::cp932Length(typed) > width) {
        combo.setText(plat::cp932Prefix(typed, width));
        return;
    }
    if (backspaceFlag != 0)
        return;

    const qsizetype n = typed.size();
    const QString key = typed.toUpper();
    for (int i = 0; i < combo.itemCount(); ++i) {
        const QString item = combo.itemText(i);
        if (item.size() < n || item.left(n).toUpper() != key)
            continue;
        completing = true;
        combo.selectItem(i);
        combo.setTextSelection(int(n), int(combo.text().size() - n));
        completing = false;
        return;
    }
}
