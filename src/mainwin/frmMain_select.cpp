// The selection view: what the window shows for the selected title (its
// screenshot, details, run buttons and menus, save slots, status) and the
// state without a selected title; the save-slot labels of the PC-8x01 footer.
#include "mainwin/frmMain.h"

#include "mainwin/mainwidgets.h"
#include "platform/text.h"
#include "store/clsLst.h"
#include "store/dirs.h"
#include "store/emulators.h"
#include "store/filekinds.h"
#include "store/scrpicture.h"
#include "store/pathtext.h"
#include "store/variables.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <exception>

namespace {

bool validFamily(int family) { return family >= 0 && family <= 2; }

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

bool isRed(const ClickLabel* label) { return label->textColor().rgb() == kRed.rgb(); }
bool isBlack(const ClickLabel* label) { return label->textColor().rgb() == kBlack.rgb(); }

// One step of a refresh: a step that fails is given up and the next one runs.
template <class F>
void step(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

void setMenuEnabled(QMenu* menu, bool on) { menu->menuAction()->setEnabled(on); }

void setDetailBackground(QPlainTextEdit* box, const QColor& colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
}

// The emulator's T-Tune build (X millennium's, which runs tape images) is
// installed.
bool tuneBuildPresent(const Emulator& e)
{
    const QString dir = plat::trimBlanks((Cfg.*e.tuneDir).str());
    return IsSafePath(dir, PathDir, 0) && IsSafePath(dir + u'\\' + QString::fromLatin1(e.program), PathFile, 0);
}

QString repackWord(u8 flag)
{
    switch (flag) {
    case 1: return QStringLiteral("Yes");
    case 2: return QStringLiteral("Check");
    default: return QStringLiteral("No");
    }
}

QString archiveKind(const QString& ext)
{
    if (ext == u"LZH" || ext == u"ZIP" || ext == u"CAB")
        return QStringLiteral("(*.") + ext + QStringLiteral(") / 再圧縮:");
    return QStringLiteral("(不明な形式) / 再圧縮:");
}

// The details of Lst's current title, lines joined by CR LF.
QString detailText()
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("[Title] ") + Lst.GetTitle() + QStringLiteral("\u3000( ") + Lst.GetStartFileName() +
                   QStringLiteral(" )");
    auto line = [&](const QString& s) { text += crlf + s; };
    if (const QString s = Lst.GetGenre(); !s.isEmpty())
        line(QStringLiteral("[Genre] ") + s);
    if (const QString s = Lst.GetMaker(); !s.isEmpty())
        line(QStringLiteral("[Maker] ") + s);
    if (const QString s = Lst.GetColumn1(); !s.isEmpty())
        line(u'[' + plat::trimBlanks(Cfg.FreeColName1.str()) + QStringLiteral("] ") + s);
    if (const QString s = Lst.GetColumn2(); !s.isEmpty())
        line(u'[' + plat::trimBlanks(Cfg.FreeColName2.str()) + QStringLiteral("] ") + s);
    if (const QString s = Lst.GetSaleDate(); !s.isEmpty())
        line(QStringLiteral("[SaleDate] ") + s);
    if (Lst.GetArcCheckFlag() == 1)
        line(QStringLiteral("[状 態] 圧縮ファイル") + archiveKind(GetExt(Lst.GetJituFile())) +
             repackWord(Lst.GetReArcCheckFlag()));
    else
        line(QStringLiteral("[状 態] イメージファイル直接指定"));
    line(QString());
    line(QStringLiteral("[Comment]"));
    line(Lst.GetComment());
    return text;
}

void setEmuRunEnabled(frmMain& w, int emuNo, bool on)
{
    const int n = emuNo % 10;
    if (QPushButton* b = w.EmuRunButton(emuNo))
        b->setEnabled(on);
    if (n < 1 || n > 9)
        return;
    w.mnuPopEmuRunEach[size_t(n)]->setEnabled(on);
    w.mnuEmuRunEach[size_t(n)]->setEnabled(on);
}

void scanSaveSlots(frmMain& w, const QString& base)
{
    w.ResetSaveLabels();
    // A save directory that is not set holds no states (an empty one would
    // name the root of the drive).
    const auto exists = [](const QString& dir, const QString& name) {
        return !dir.isEmpty() && !DirEx(dir + u'\\' + name).isEmpty();
    };
    if (Cfg.P88srUse == 1) {
        for (int i = 0; i < 10; ++i) {
            if (!exists(P88SavePath, base + QStringLiteral(".SV") + QString::number(i)))
                continue;
            w.lblP88Save->setTextColor(kRed);
            w.lblP88Save->setEnabled(true);
            w.lblP88SaveData[size_t(i)]->setEnabled(true);
        }
    }
    if (Cfg.M88Use == 1) {
        for (int i = 0; i < 10; ++i) {
            if (!exists(M88SavePath, base + u'_' + QString::number(i) + QStringLiteral(".S88")))
                continue;
            w.lblM88Save->setTextColor(kRed);
            w.lblM88Save->setEnabled(true);
            w.lblM88SaveData[size_t(i)]->setEnabled(true);
        }
    }
}

void showTitleScreenshot(frmMain& w)
{
    ScrImage* imgScr = w.imgScr;
    // Each candidate is tried in turn; the first one shown ends the search
    // and when none is, the default screenshot shows. (Trying every candidate
    // with the default as its own fallback would end the same way, only
    // decoding the default again after each miss.)
    const auto tryLoad = [imgScr](const QString& path) { return LoadScrPicture(*imgScr, path, 0); };
    const auto done = [imgScr](bool shown) {
        if (!shown)
            ShowScrDefault(*imgScr);
    };

    const QString scr = Lst.GetScrFile();
    // A stored file that exists is the title's screenshot: nothing else is
    // looked for, even when it cannot be shown.
    if (!scr.isEmpty() && !DirEx(scr).isEmpty())
        return done(tryLoad(scr));
    if (!validFamily(CurHardWare))
        return done(false);
    const QString snap = SnapPath[CurHardWare] + u'\\';
    if (tryLoad(snap + scr))
        return;
    if (Cfg.ScrSearchRead != 1)
        return done(false);

    // Automatic search in the screenshot directory.
    QString dir = scr;
    const QString name = SplitFileName(dir);
    if (tryLoad(snap + name))
        return;
    const auto byBase = [&](const QString& base) {
        for (const char* ext : {".png", ".jpg", ".bmp"})
            if (tryLoad(snap + base + QLatin1String(ext)))
                return true;
        return false;
    };
    if (byBase(GetBaseName(Lst.GetStartFileName())))
        return;
    // The image file's name, where it is stored or in the image directory
    // (an empty name or a directory is no image file).
    QString image;
    const QString jitu = Lst.GetJituFile();
    if (!jitu.isEmpty() && !jitu.endsWith(u'\\')) {
        image = DirEx(jitu);
        if (image.isEmpty())
            image = DirEx(ImagePath[CurHardWare] + u'\\' + jitu);
    }
    if (byBase(GetBaseName(image)))
        return;
    done(tryLoad(snap + image));
}

} // namespace

// ---- the selected title

void frmMain::SetSelectTitle()
{
    const int family = CurHardWare;

    // The record of the selected row becomes Lst's current title.
    step([&] {
        const QModelIndex row = SelectedRow();
        if (!row.isValid())
            return;
        const int32_t position = KeyPosition(ItemKey(row));
        if (position >= 0)
            Lst.GetLst(position);
    });

    // Screenshot.
    step([&] { showTitleScreenshot(*this); });

    // Details.
    step([&] {
        setDetailBackground(txtSyosai, kWhite);
        txtSyosai->setPlainText(detailText());
    });

    // Run buttons and menus: enabled exactly for the emulators that can
    // start this title.
    step([&] {
        setMenuEnabled(mnuPopEmuRun, true);
        setMenuEnabled(mnuEmuRun, true);
        const QString ext = GetExt(Lst.GetStartFileName());
        DisableEmuRunControls();
        setMenuEnabled(mnuEmuRun, true);
        setMenuEnabled(mnuPopEmuRun, true);
        for (const Emulator& e : EmulatorsOf(family)) {
            bool on = Cfg.*e.use == 1 && IsEmuImageExt(e.emuNo, ext);
            if (on && e.tuneExt && ext == QLatin1String(e.tuneExt))
                on = tuneBuildPresent(e);
            setEmuRunEnabled(*this, e.emuNo, on);
        }
        if (family == 0)
            scanSaveSlots(*this, GetBaseName(Lst.GetStartFileName()));
    });

    // Manual.
    step([&] {
        if (Lst.GetManFile().isEmpty())
            return;
        if (validFamily(family))
            cmdManFile[size_t(family)]->setEnabled(true);
        mnuEmuRunMan->setEnabled(true);
        mnuPopEmuRunMan->setEnabled(true);
    });

    // Deletion.
    mnuPopDeleteItem->setEnabled(true);
    mnuEditDeleteItem->setEnabled(true);

    // Status.
    SetStatusText(QStringLiteral("選択中．． ") + Lst.GetTitle() + QStringLiteral(" (") + Lst.GetStartFileName() +
                  u')');
}

// ---- no selected title

void frmMain::SetNoSelectTitle()
{
    const int family = CurHardWare;
    step([&] { ShowScrDefault(*imgScr); });
    step([&] {
        txtSyosai->clear();
        setDetailBackground(txtSyosai, palette().color(QPalette::Window));
    });
    step([&] { DisableEmuRunControls(); });
    step([&] {
        mnuPopDeleteItem->setEnabled(false);
        mnuEditDeleteItem->setEnabled(false);
        setMenuEnabled(mnuEmuRun, true);
        setMenuEnabled(mnuPopEmuRun, true);
    });
    // Every emulator in use can be started bare.
    step([&] {
        for (const Emulator& e : EmulatorsOf(family))
            setEmuRunEnabled(*this, e.emuNo, Cfg.*e.use == 1);
    });
    step([&] { lstD88->clearSelection(); });
    SetStatusText(QStringLiteral("未選択．． "));
    step([&] { ResetSaveLabels(); });
    step([&] {
        if (validFamily(family))
            Lst.InitLst(u8(family));
    });
}

void frmMain::DisableEmuRunControls()
{
    for (int i = 1; i <= 29; ++i)
        if (QPushButton* b = EmuRunButton(i))
            b->setEnabled(false);
    for (int n = 1; n <= 9; ++n) {
        mnuPopEmuRunEach[size_t(n)]->setEnabled(false);
        mnuEmuRunEach[size_t(n)]->setEnabled(false);
    }
    setMenuEnabled(mnuPopEmuRun, false);
    setMenuEnabled(mnuEmuRun, false);
    mnuEditDeleteItem->setEnabled(false);
    mnuPopDeleteItem->setEnabled(false);
    mnuEmuRunMan->setEnabled(false);
    mnuPopEmuRunMan->setEnabled(false);
    for (QPushButton* b : cmdManFile)
        b->setEnabled(false);
}

// ---- save-slot labels

void frmMain::ResetSaveLabels()
{
    lblP88Save->setTextColor(kBlack);
    lblP88Save->setEnabled(false);
    for (ClickLabel* l : lblP88SaveData) {
        l->setTextColor(kBlack);
        l->setEnabled(false);
    }
    lblM88Save->setTextColor(kBlack);
    lblM88Save->setEnabled(false);
    for (ClickLabel* l : lblM88SaveData) {
        l->setTextColor(kBlack);
        l->setEnabled(false);
    }
}

void frmMain::lblP88Save_Click()
{
    lblP88Save->setTextColor(kRed);
    for (ClickLabel* l : lblP88SaveData)
        if (l->isEnabled())
            l->setTextColor(kBlack);
}

void frmMain::lblP88SaveData_Click(int Index)
{
    if (Index < 0 || Index > 9)
        return;
    lblP88Save->setTextColor(kBlack);
    for (ClickLabel* l : lblP88SaveData)
        if (l->isEnabled())
            l->setTextColor(kBlack);
    lblP88SaveData[size_t(Index)]->setTextColor(kRed);
}

int frmMain::ChosenP88srSlot() const
{
    // The PAN box as the user sees it decides, not the stored byte: with its
    // disk missing the box is off whatever TESSARO.CFG says.
    if (!lblP88Save->isEnabled() || !isBlack(lblP88Save) || PanInUse())
        return -1;
    for (int i = 0; i < 10; ++i) {
        const ClickLabel* l = lblP88SaveData[size_t(i)];
        if (l->isEnabled() && isRed(l))
            return i;
    }
    return -1;
}
