// frmLstMake: the file fields. The image or archive path and what follows
// from it (archive switch, re-archive setting, start file, further files),
// the screenshot with its preview and search, and the manual document.
#include "editor/bootwork.h"
#include "editor/frmFileSelect.h"
#include "editor/frmLstMake.h"
#include "editor/txtimport.h"

#include "launch/arcwrap.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "store/filedlg.h"
#include "store/filekinds.h"
#include "store/scrpicture.h"
#include "store/pathtext.h"
#include "store/variables.h"
#include "widgets/scrimage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <exception>

using plat::trimBlanks;

namespace {
constexpr int16_t True = -1;
constexpr int16_t False = 0;

const char16_t* const kScrExts[] = {u".png", u".jpg", u".bmp"};
} // namespace

void frmLstMake::chkArcCheck_Click()
{
    // The start file must be chosen again.
    txtFileName->clear();
    SetBoxInUse(txtFileName, false);
    cmdFileName->setEnabled(false);
    if (chkArcCheck->isChecked()) {
        chkReArcCheck[0]->setEnabled(true);
        chkMeltManFlag->setEnabled(true);
    } else {
        for (QCheckBox* c : chkReArcCheck) {
            c->setChecked(false);
            c->setEnabled(false);
        }
        txtSecondFile->clear();
        SetSecondFileInUse(false);
        chkMeltManFlag->setEnabled(false);
    }
    // A click of the user's own empties the path, and with it every field
    // that depends on the path.
    if (JituChangeFlag != 1)
        txtJituFile->clear();
}

void frmLstMake::chkReArcCheck_Click(int Index)
{
    if (Index != 0)
        return;
    if (chkReArcCheck[0]->isChecked()) {
        chkReArcCheck[1]->setEnabled(true);
    } else {
        chkReArcCheck[1]->setEnabled(false);
        chkReArcCheck[1]->setChecked(false);
    }
}

void frmLstMake::chkMeltManFlag_Click()
{
    txtManFile->clear();
    // A document inside the archive is named through the picker only.
    txtManFile->setReadOnly(chkMeltManFlag->isChecked());
}

void frmLstMake::txtJituFile_Change()
{
    JituChangeFlag = 1;
    try {
        const QString p = EffectivePath(ImagePath[CurHardWare], txtJituFile->text());
        const QString e = GetExt(p);
        const QString found = FoundFile(p);

        // The same file is the same full path; a file of the same name in
        // another directory is another file.
        const bool changed =
            trimBlanks(OldJituFile).isEmpty()
            || FileIdentity(EffectivePath(ImagePath[CurHardWare], OldJituFile)) != FileIdentity(p);

        if (!changed) {
            if (!found.isEmpty() && IsArcExt(e))
                cmdFileName->setEnabled(true);
        } else {
            txtFileName->clear();
            SetBoxInUse(txtFileName, false);
            cmdFileName->setEnabled(false);
            txtSecondFile->clear();
            txtManFile->clear();
            chkMeltManFlag->setChecked(false);
            SetSecondFileInUse(false);

            if (!found.isEmpty() && IsImageExt(e)) {
                chkArcCheck->setChecked(false);
                // The image is its own start file.
                txtFileName->setText(found);
                SetBoxInUse(txtFileName, true);
                if (Cfg.TxtIn == 1 && ImportTxtInfo(p))
                    SetLstForm(*this);
            } else if (!found.isEmpty() && IsArcExt(e)) {
                chkArcCheck->setChecked(true);
                if (Cfg.ReArcCheck == 1 || Cfg.ReArcCheck == 2)
                    chkReArcCheck[0]->setChecked(true);
                if (Cfg.ReArcCheck == 2)
                    chkReArcCheck[1]->setChecked(true);
                cmdFileName->setEnabled(true);
                SetBoxInUse(txtFileName, true);
                if (Cfg.ArcSerch != 1) {
                    // The browse button or the picker supplies the start file.
                    txtFileName->clear();
                } else {
                    // Guessed without opening the archive: its name with the
                    // family's first image extension.
                    txtFileName->setText(found.left(found.size() - 4) + u'.' + ExtTable[CurHardWare][1]);
                }
            }
        }
    } catch (const std::exception&) {
        plat::ui().msgBox(QStringLiteral("指定が間違っているか、ドライブが準備されていません"),
                          plat::MB_OK | plat::MB_ICONEXCLAMATION, AppTitle);
        txtJituFile->clear();
    }
    JituChangeFlag = 0;
}

void frmLstMake::cmdJituFile_Click()
{
    OldJituFile = txtJituFile->text();
    const uint8_t kind = chkArcCheck->isChecked() ? uint8_t(FileKindArc) : uint8_t(CurHardWare);
    const QString chosen = trimBlanks(OpenFileDlg(this, kind, DlgFullPath, ImagePath[CurHardWare]));
    const bool picked = !chosen.isEmpty() && !FoundFile(chosen).isEmpty();
    if (picked)
        txtJituFile->setText(StoredForm(ImagePath[CurHardWare], chosen));

    const bool isNew = trimBlanks(OldJituFile).isEmpty()
                       || FileIdentity(EffectivePath(ImagePath[CurHardWare], OldJituFile)) != FileIdentity(chosen);
    if (picked && chkArcCheck->isChecked() && Cfg.ArcSerch == 0 && BootDirUsable() && isNew)
        inspectArchive(chosen);
    OldJituFile.clear();
}

void frmLstMake::inspectArchive(const QString& chosen)
{
    // The boot directory was empty: everything in it afterwards came from
    // this archive, and only that is removed again.
    int result = -1;
    if (IsArcExt(GetExt(chosen)))
        result = MeltByExt(static_cast<void*>(this), chosen, BootDir, QString(), True, False);
    const QStringList unpacked = BootDirFiles();
    if (result != 0) {
        txtFileName->clear();
        RemoveBootFiles(unpacked);
        // No start file can be picked from it; members that clash are named.
        if (result == plat::kUnpackClash)
            if (const QString clash = MeltClashText(chosen); !clash.isEmpty())
                plat::ui().msgBox(clash, plat::MB_OK | plat::MB_ICONEXCLAMATION, AppTitle);
        return;
    }

    // The last image of the listing is the start file.
    int images = 0;
    for (const QString& name : unpacked) {
        if (IsPlainFileName(name) && IsImageExt(GetExt(name))) {
            txtFileName->setText(name);
            ++images;
        }
    }
    if (images == 0) {
        txtFileName->clear();
        txtSecondFile->clear();
        SetSecondFileInUse(false);
    } else if (images > 1) {
        txtSecondFile->clear();
        SetSecondFileInUse(true);
    }
    if (images >= 1 && Cfg.TxtIn == 1) {
        // A text file packed beside the image, else one beside the archive.
        if (!ImportTxtInfo(BootDir + u'\\' + trimBlanks(txtFileName->text())))
            ImportTxtInfo(chosen);
        SetLstForm(*this);
    }
    RemoveBootFiles(unpacked);
}

void frmLstMake::cmdFileName_Click() { ShowFileSelect(this, FileSelStart, 0); }

void frmLstMake::cmdSecondFile_Click()
{
    if (trimBlanks(txtFileName->text()).isEmpty()) {
        plat::ui().msgBox(QStringLiteral("スタートアップ ファイルを指定してください"), plat::MB_OK, AppTitle);
        return;
    }
    ShowFileSelect(this, FileSelSecond, 0);
}

void frmLstMake::storeChosenFile(QLineEdit* box, const QString& dir, uint8_t kind)
{
    const QString chosen = trimBlanks(OpenFileDlg(this, kind, DlgFullPath, dir));
    if (!chosen.isEmpty() && !FoundFile(chosen).isEmpty())
        box->setText(StoredForm(dir, chosen));
    else
        box->clear();
}

void frmLstMake::cmdManFile_Click()
{
    if (chkMeltManFlag->isChecked()) {
        ShowFileSelect(this, FileSelMan, 0);
        return;
    }
    storeChosenFile(txtManFile, ManPath[CurHardWare], FileKindMan);
}

void frmLstMake::cmdScrFile_Click() { storeChosenFile(txtScrFile, SnapPath[CurHardWare], FileKindScr); }

void frmLstMake::cmdGetScr_Click()
{
    const QString start = trimBlanks(txtFileName->text());
    if (start.isEmpty()) {
        txtScrFile->clear();
        return;
    }
    const QString snap = SnapPath[CurHardWare];
    // A screenshot named after the start file, else after the image or
    // archive.
    const auto tryBase = [&](const QString& base) {
        if (base.isEmpty())
            return false;
        for (const char16_t* ext : kScrExts) {
            const QString name = base + QString::fromUtf16(ext);
            const QString path = JoinPlain(snap, name);
            if (!path.isEmpty() && !FoundFile(path).isEmpty()) {
                txtScrFile->setText(name);
                return true;
            }
        }
        return false;
    };
    if (tryBase(GetBaseName(start)))
        return;
    const QString jitu = trimBlanks(txtJituFile->text());
    QString found = FoundFile(jitu);
    if (found.isEmpty())
        found = FoundFile(JoinPlain(ImagePath[CurHardWare], jitu));
    if (!found.isEmpty() && tryBase(GetBaseName(found)))
        return;
    txtScrFile->clear();
}

bool frmLstMake::UpdateGetScr()
{
    const QString snap = SnapPath[CurHardWare];
    const bool usable = !snap.isEmpty() && !DirEx(snap, vbDirectory).isEmpty()
                        && IsImageExt(GetExt(trimBlanks(txtFileName->text())));
    cmdGetScr->setEnabled(usable);
    return usable;
}

void frmLstMake::txtFileName_Change()
{
    if (UpdateGetScr() && Cfg.ScrAutoRead == 1)
        cmdGetScr_Click();
}

void frmLstMake::txtScrFile_Change()
{
    QString path = trimBlanks(txtScrFile->text());
    if (FoundFile(path).isEmpty()) {
        const QString inSnap = JoinPlain(SnapPath[CurHardWare], path);
        if (!inSnap.isEmpty() && !FoundFile(inSnap).isEmpty())
            path = inSnap;
    }
    LoadScrPicture(*imgPreScr, path, 1);
}
