#include "editor/frmDDAdd.h"

#include "editor/bootwork.h"
#include "editor/editorhooks.h"
#include "platform/qt/formcontrols.h"
#include "platform/qt/twips.h"
#include "editor/txtimport.h"
#include "launch/arcwrap.h"
#include "launch/launch.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "store/bootdir.h"
#include "store/cfg.h"
#include "store/clsLst.h"
#include "store/colfile.h"
#include "store/guardedfileops.h"
#include "store/filekinds.h"
#include "store/pathtext.h"
#include "store/variables.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <exception>
#include <filesystem>

using plat::trimBlanks;

const std::array<QString, 3> frmDDAdd::StartExt = {QStringLiteral(".d88"), QStringLiteral(".d77"),
                                                   QStringLiteral(".d88")};
std::function<void(frmDDAdd&, int)> frmDDAdd::FileStarted;

namespace {

frmDDAdd* theForm = nullptr;

constexpr int16_t True = -1;
constexpr int16_t False = 0;

// Widths of the record fields a dropped file's names go into, in CP932 bytes.
constexpr int kStartFileBytes = 100;
constexpr int kPathBytes = 256;

const QString kCrLf = QStringLiteral("\r\n");

// Lets the windows paint and take clicks ("登録中止" among them).
void letMessagesRun() { QCoreApplication::processEvents(); }

// At most this many refused files are named in the summary.
constexpr int kNamedRefusals = 5;

// A name goes into a record field only whole: it must have a CP932 form and
// fit the field. A cut name would point at another file. Why it cannot, or
// "" when it can; `tooLong` says what is too long.
QString fieldRefusal(const QString& text, int width, const QString& tooLong)
{
    if (const QString bad = plat::cp932Refusal(text); !bad.isEmpty())
        return bad;
    if (plat::cp932Length(text) > width)
        return tooLong + QStringLiteral("が長すぎます（%1バイトまで）").arg(width);
    return QString();
}

bool fitsField(const QString& text, int width) { return fieldRefusal(text, width, QString()).isEmpty(); }

// The dropped path names an ordinary file (also through a link). A
// directory, a link to one, a device or a pipe is nothing to register.
bool isOrdinaryFile(const QString& path) { return !DirEx(path).isEmpty() && plat::isOrdinaryFile(path); }

// Empties the boot directory when a file's inspection is over, however it
// ends; files a failed run could not put anywhere else stay.
struct BootDirCleanup {
    ~BootDirCleanup()
    {
        if (!BootDirHeld())
            ClearBootDir();
    }
};

QString bareName(QString path) { return SplitFileName(path); }

// The current family as an index of the per-family tables.
size_t family() { return CurHardWare <= 2 ? CurHardWare : 0; }

} // namespace

bool RegisterDroppedFiles(QWidget* owner, const QStringList& files)
{
    frmDDAdd form(owner);
    form.initDDAdd(files);
    form.show();
    return form.SearchDDAdd();
}

frmDDAdd* frmDDAdd::instance() { return theForm; }

frmDDAdd::frmDDAdd(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmDDAdd"));
    setWindowTitle(QStringLiteral("Ｄ＆Ｄリスト登録"));
    setModal(false);
    buildUi();
    // The owner is disabled while the files are registered; its own window
    // stays usable so that "登録中止" can be pressed.
    setEnabled(true);
    theForm = this;
}

frmDDAdd::~frmDDAdd()
{
    Form_Unload();
    if (theForm == this)
        theForm = nullptr;
}

void frmDDAdd::buildUi()
{
    Label1 = NewLabel(QStringLiteral("Label1"), QStringLiteral("ただいま "), this);
    lblFileCnt = NewLabel(QStringLiteral("lblFileCnt"), QStringLiteral("10000"), this);
    lblFileCnt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblMaxCnt = NewLabel(QStringLiteral("lblMaxCnt"), QStringLiteral("/ 10000 件目を登録中．．．"), this);
    lblFileName = NewLabel(QStringLiteral("lblFileName"), QString(), this);
    cmdCancel = NewButton(QStringLiteral("cmdCancel"), QStringLiteral("登録中止"), this);

    PlaceInTwips(Label1, 360, 480, 855, 255);
    PlaceInTwips(lblFileCnt, 1200, 480, 615, 255);
    PlaceInTwips(lblMaxCnt, 1920, 480, 2295, 255);
    PlaceInTwips(lblFileName, 360, 840, 3735, 255);
    PlaceInTwips(cmdCancel, 1320, 1200, 1575, 375);
    setFixedSize(TwipsToPixels(this, 4455), TwipsToPixels(this, 1935));

    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmDDAdd::initDDAdd(const QStringList& files) { DropData = files; }

void frmDDAdd::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!loaded_)
        Form_Load();
}

QString frmDDAdd::listPath() const { return AppPath + u'\\' + LstFileName; }
QString frmDDAdd::backupPath() const { return AppPath + u'\\' + BakFileName; }

void frmDDAdd::Form_Load()
{
    loaded_ = true;
    LstFileName = bareName(clsLst::ListFile(u8(family())));
    BakFileName = bareName(clsLst::BackupFile(u8(family())));

    // The backup is what a cancel puts back: it counts only when it holds
    // exactly the list's bytes.
    const auto list = plat::readFile(listPath());
    backedUp_ = list && plat::replaceFile(backupPath(), *list) && plat::readFile(backupPath()) == list;

    StartCount = Lst.GetLstMaxCnt() + 1;
    CancelFlag = 0;
    lblMaxCnt->setText(QStringLiteral("/ ") + QString::number(DropData.size()) + QStringLiteral(" 件目を登録中．．．"));
    lblFileCnt->setText(QStringLiteral("0"));
    letMessagesRun();
}

void frmDDAdd::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    // Only the backup this window made, and only while the list needs it no
    // more.
    if (backedUp_ && !keepBackup_ && !DirEx(backupPath()).isEmpty())
        DeleteFiles(backupPath(), 0);
    hide();
}

void frmDDAdd::cmdCancel_Click() { CancelFlag = 1; }

void frmDDAdd::reject()
{
    if (!unloaded_)
        cmdCancel_Click();
}

bool frmDDAdd::SearchDDAdd()
{
    if (!loaded_)
        Form_Load();
    if (!backedUp_) {
        // This message says all: nothing was registered, and the user did
        // not cancel anything.
        plat::ui().msgBox(LstFileName + QStringLiteral(" のバックアップ ") + BakFileName
                              + QStringLiteral(" を作成できませんでした。") + kCrLf
                              + QStringLiteral("ファイルは登録されません。"),
                          plat::MB_OK | plat::MB_ICONEXCLAMATION, AppTitle);
        Form_Unload();
        return true;
    }

    const int count = int(DropData.size());
    int failures = 0;
    QStringList mendable;
    bool cancelled = false;
    for (int i = 1; i <= count; ++i) {
        if (CancelFlag == 1) {
            if (plat::ui().msgBox(QStringLiteral("中断しますか？"), plat::MB_YESNO | plat::MB_ICONINFORMATION, AppTitle)
                == plat::IDYES) {
                cancelled = true;
                break;
            }
            CancelFlag = 0;
        }
        const QString& dropped = DropData.at(i - 1);
        lblFileCnt->setText(QString::number(i));
        lblFileName->setText(dropped);
        if (FileStarted)
            FileStarted(*this, i);
        letMessagesRun();

        bool registered = false;
        refusal_.clear();
        try {
            registered = registerFile(dropped);
        } catch (const std::exception&) {
            // A list that cannot be written refuses this file; the summary
            // counts it.
            registered = false;
        }
        if (!registered) {
            ++failures;
            // A reason the user can mend names the file in the summary.
            if (!refusal_.isEmpty())
                mendable << bareName(trimBlanks(dropped)) + QStringLiteral(": ") + refusal_;
        }
        letMessagesRun();
    }

    bool result = false;
    if (cancelled) {
        for (auto it = addedRows_.crbegin(); it != addedRows_.crend(); ++it)
            callHook(EditorHooks.removeListRow, *it);
        restoreList();
        if (StartCount > 1)
            callHook(EditorHooks.showSelectedTitle);
    } else {
        try {
            Lst.InitLst(CurHardWare);
        } catch (const std::exception&) {
            // the count of the last write stands
        }
        callHook(EditorHooks.setCaptionCount, Lst.GetLstMaxCnt());
        callHook(EditorHooks.activateMainWindow);
        QString summary = QStringLiteral("正常に登録したファイル数: ") + QString::number(count - failures) + kCrLf + kCrLf
                          + QStringLiteral("登録不可能な件数: ") + QString::number(failures) + kCrLf + kCrLf
                          + QStringLiteral("D&D登録が終了しました！！");
        if (!mendable.isEmpty()) {
            summary += kCrLf + kCrLf + QStringLiteral("登録できなかったファイルと理由:");
            for (const QString& line : mendable.mid(0, kNamedRefusals))
                summary += kCrLf + QStringLiteral("    ") + line;
            if (mendable.size() > kNamedRefusals)
                summary += kCrLf + QStringLiteral("    …ほか%1件").arg(mendable.size() - kNamedRefusals);
        }
        plat::ui().msgBox(summary, plat::MB_OK | plat::MB_ICONINFORMATION, AppTitle);
        if (count > failures && !addedRows_.isEmpty())
            callHook(EditorHooks.selectListRow, addedRows_.last());
        if (callHook(EditorHooks.selectedListRow))
            callHook(EditorHooks.showSelectedTitle);
        callHook(EditorHooks.scrollToCurrentRow);
        result = true;
    }
    Form_Unload();
    return result;
}

bool frmDDAdd::restoreList()
{
    const auto backup = plat::readFile(backupPath());
    const bool restored = backup && plat::replaceFile(listPath(), *backup) && plat::readFile(listPath()) == backup;
    keepBackup_ = !restored;
    try {
        // Later appends go after the records the list holds now.
        Lst.InitLst(CurHardWare);
    } catch (const std::exception&) {
        // the list is reported below
    }
    if (!restored) {
        plat::ui().msgBox(LstFileName + QStringLiteral(" を登録前の状態に戻せませんでした。") + kCrLf
                              + QStringLiteral("登録前のリストは ") + backupPath() + QStringLiteral(" に残っています。"),
                          plat::MB_OK | plat::MB_ICONEXCLAMATION, AppTitle);
    }
    return restored;
}

bool frmDDAdd::registerFile(const QString& dropped)
{
    const QString path = trimBlanks(dropped);
    if (!isOrdinaryFile(path))
        return false;
    const QString ext = GetExt(path);
    const QString name = bareName(path);

    if (!Lst.InitLst(CurHardWare))
        return false;
    const QString jitu = StoredForm(ImagePath[family()], path);
    if (!fits(jitu, kPathBytes, QStringLiteral("パス")))
        return false;
    Lst.SetJituFile(jitu);
    Lst.SetDefEmuRun(TakeDefaultEmuOpt(CurHardWare));

    if (IsImageExt(ext)) {
        if (!fits(name, kStartFileBytes, QStringLiteral("名前")))
            return false;
        Lst.SetStartFileName(name);
        if (Cfg.TxtIn == 1) {
            ImportTxtInfo(path);
            fitImportedTexts();
        }
        if (Lst.GetTitle().isEmpty())
            Lst.SetTitle(GetBaseName(name));
        if (Cfg.ScrAutoRead == 1)
            SetDDScrFile(name);
        return AddDDLst();
    }
    if (IsArcExt(ext))
        return registerArchive(path, name);
    return false;
}

bool frmDDAdd::registerArchive(const QString& path, const QString& name)
{
    Lst.SetArcCheckFlag(1);
    Lst.SetReArcCheckFlag(Cfg.ReArcCheck);

    if (Cfg.ArcSerch != 0) {
        // Not looked into: the start file is named after the archive.
        const QString start = GetBaseName(name) + StartExt[family()];
        if (!fits(start, kStartFileBytes, QStringLiteral("名前")))
            return false;
        Lst.SetStartFileName(start);
        Lst.SetTitle(GetBaseName(name));
        if (Cfg.ScrAutoRead == 1)
            SetDDScrFile(name);
        return AddDDLst();
    }

    const BootDirCleanup cleanup;
    if (!BootDirUsable())
        return false;
    if (const int r = MeltByExt(static_cast<void*>(this), path, BootDir, QString(), True, False); r != 0) {
        if (r == plat::kUnpackClash) {
            if (const QStringList clashes = ClashNames(plat::unpackClashes(path)); !clashes.isEmpty())
                refusal_ = QStringLiteral("同じ名前で中身の違うファイルが入っています（%1）")
                               .arg(clashes.join(QStringLiteral(" ／ ")));
        }
        return false;
    }
    // The last image of the listing is the start file.
    QString start;
    for (const QString& file : BootDirFiles())
        if (IsPlainFileName(file) && IsImageExt(GetExt(file)))
            start = file;
    if (start.isEmpty() || !fits(start, kStartFileBytes, QStringLiteral("中のイメージ「%1」の名前").arg(start)))
        return false;
    Lst.SetStartFileName(start);

    if (Cfg.TxtIn == 1 && !ImportTxtInfo(BootDir + u'\\' + start)) {
        // A text file named after the archive, packed with it.
        ImportTxtInfo(BootDir + u'\\' + name);
        fitImportedTexts();
    }
    if (Lst.GetTitle().isEmpty())
        Lst.SetTitle(GetBaseName(name));
    if (Cfg.ScrAutoRead == 1 && !SetDDScrFile(start))
        SetDDScrFile(name);
    const bool added = AddDDLst();
    letMessagesRun();
    return added;
}

void frmDDAdd::fitImportedTexts()
{
    Lst.SetTitle(FitTextBytes(Lst.GetTitle(), 72, 1, 72));
    Lst.SetMaker(FitTextBytes(Lst.GetMaker(), 30, 1, 30));
    Lst.SetGenre(FitTextBytes(Lst.GetGenre(), 20, 1, 20));
    if (!Lst.GetComment().isEmpty())
        Lst.SetComment(FitTextBytes(Lst.GetComment(), 70, 6, 210));
}

bool frmDDAdd::fits(const QString& text, int width, const QString& what)
{
    refusal_ = fieldRefusal(text, width, what);
    return refusal_.isEmpty();
}

bool frmDDAdd::SetDDScrFile(const QString& name)
{
    const QString base = GetBaseName(name);
    for (const char* ext : {".png", ".jpg", ".bmp"}) {
        const QString file = base + QLatin1String(ext);
        if (!DirEx(SnapPath[family()] + u'\\' + file).isEmpty()) {
            if (!fitsField(file, kPathBytes))
                return false;
            Lst.SetScrFile(file);
            return true;
        }
    }
    return false;
}

bool frmDDAdd::AddDDLst()
{
    const int32_t position = Lst.GetLstMaxSeekPointer();
    if (position == 0) {
        refusal_ = Lst.FullListReason();
        return false;
    }
    if (!Lst.SetLst(position))
        return false;
    if (Cfg.ColNonMakeFlag != 1) {
        AddColFileItem(ColGenre, 0, Lst.GetGenre());
        AddColFileItem(ColMaker, 0, Lst.GetMaker());
    }
    callHook(EditorHooks.addListRow, position);
    addedRows_ << position;
    return true;
}
