// frmCfg: what the switches, pickers and buttons do while the dialog is open.
// None of these handlers writes Cfg (the option dialogs and the j80 ROM
// dialog edit it in memory); the values reach Cfg through the save.
#include "settings/frmCfg.h"
#include "platform/qt/formcontrols.h"
#include "settings/frmCfg_tables.h"
#include "settings/settingshooks.h"
#include "widgets/frmDirSansyo.h"

#include "platform/text.h"
#include "store/emulators.h"
#include "store/filedlg.h"
#include "store/pathtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

using namespace cfgui;
using plat::trimBlanks;

namespace {

// Copies the box's palette and changes only the Base role, the background of a text entry, so the
// other colours stay as they were.
void setBackground(QLineEdit* box, const QColor& color)
{
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, color);
    box->setPalette(pal);
}

// A file of that name lies in the directory `dir`.
bool fileIn(const QString& dir, const char16_t* name)
{
    // An empty directory returns false before concatenating; otherwise only the bare file name
    // would be looked up. A non-empty DirEx result counts as found.
    if (dir.isEmpty())
        return false;
    return !DirEx(dir + QString::fromUtf16(name)).isEmpty();
}

} // namespace

// Every lookup here finds only controls that buildUi has registered by name, so this must run
// after buildUi.
void frmCfg::connectControls()
{
    connect(tbsHardWare_, &QTabBar::currentChanged, this, [this](int index) { showPage(index); });

    for (const EmuGroup& g : EmuGroups()) {
        // The pointer refers into the static vector that EmuGroups returns, which lives for the
        // whole run, so the lambda can keep it.
        const EmuGroup* group = &g;
        connect(check(QString::fromLatin1(g.use)), &QCheckBox::toggled, this,
                [this, group](bool on) { onUseSwitch(*group, on); });
    }
    connect(check(QStringLiteral("chkWinX1IkaUse")), &QCheckBox::toggled, this, [this](bool on) { onWinX1Ika(on); });
    connect(check(QStringLiteral("chkFmPanUse")), &QCheckBox::toggled, this, [this](bool on) { onFmPanUse(on); });
    // Each of the three pages has its own chkDefOpt and chkParUse; onDefOpt and onParUse keep the
    // three copies equal.
    for (int i = 0; i < 3; ++i) {
        connect(check(IndexedName(QStringLiteral("chkDefOpt"), i)), &QCheckBox::toggled, this,
                [this, i](bool on) { onDefOpt(i, on); });
        connect(check(IndexedName(QStringLiteral("chkParUse"), i)), &QCheckBox::toggled, this,
                [this, i](bool on) { onParUse(i, on); });
    }

    connect(edit(QStringLiteral("txtFmPanFile")), &QLineEdit::textChanged, this, [this] { onFmPanFileChanged(); });
    connect(edit(QStringLiteral("txtXmilTDir")), &QLineEdit::textChanged, this, [this] { onXmilTDirChanged(); });
    connect(edit(QStringLiteral("txtWinX1Dir")), &QLineEdit::textChanged, this, [this] { onWinX1DirChanged(); });

    // The button, box, dialog kind and mode come from the Pickers table; each lambda keeps its own
    // copy of them.
    for (const Picker& p : Pickers()) {
        QLineEdit* box = edit(QString::fromLatin1(p.box));
        const int kind = p.kind, mode = p.mode;
        connect(button(QString::fromLatin1(p.button)), &QPushButton::clicked, this,
                [this, box, kind, mode] { pickFile(box, kind, mode); });
    }
    for (const DirButton& d : DirButtons()) {
        QLineEdit* box = edit(d.box);
        connect(button(d.button), &QPushButton::clicked, this, [this, box] { browseDir(box); });
    }
    for (const OptionButton& o : OptionButtons()) {
        const int emuNo = o.emuNo;
        connect(button(QString::fromLatin1(o.button)), &QPushButton::clicked, this,
                [this, emuNo] { openOptionDialog(emuNo); });
    }
    connect(button(QStringLiteral("cmdJ80File")), &QPushButton::clicked, this, [] {
        // With no hook installed the j80 ROM button does nothing.
        if (SettingsHooks.openJ80RomDialog)
            SettingsHooks.openJ80RomDialog();
    });
    connect(button(QStringLiteral("cmdHelpContext")), &QPushButton::clicked, this, [this] {
        if (SettingsHooks.showHelp)
            SettingsHooks.showHelp(this, 0);
    });
    // OK and 更新 both go through the validated save and differ only in fromOk.
    connect(button(QStringLiteral("cmdOK")), &QPushButton::clicked, this, [this] { PutCfgData(true); });
    connect(button(QStringLiteral("cmdApply")), &QPushButton::clicked, this, [this] { PutCfgData(false); });
    connect(button(QStringLiteral("cmdCancel")), &QPushButton::clicked, this, [this] { reject(); });
}

void frmCfg::showPage(int index)
{
    // The pages share one grid cell, so showing one and hiding the other two is enough to switch
    // tabs.
    for (int i = 0; i < 3; ++i)
        fraHardWare_[size_t(i)]->setVisible(i == index);
}

void frmCfg::onUseSwitch(const EmuGroup& g, bool ticked)
{
    // Disabling the frame also disables everything inside it, so the boxes and buttons that follow
    // need their own setting only for their look and for when the frame is on again.
    control(QString::fromLatin1(g.frame))->setEnabled(ticked);
    const QColor background = ticked ? QColor(255, 255, 255) : palette().color(QPalette::Window);
    for (const QString& name : ColouredBoxes(g))
        setBackground(edit(name), background);
    for (const QString& name : UseFollowers(g))
        control(name)->setEnabled(ticked);
    // FindEmulator is dereferenced without a check, so each group's emuNo must name a known
    // emulator.
    const Emulator& e = *FindEmulator(g.emuNo);
    // The emulator with a T-Tune build (X millennium) offers its switch.
    const bool tuneBuild = e.tuneDir != nullptr;
    if (ticked) {
        if (tuneBuild)
            checkTTune();
        // Only a combo still at 未設定 (index 0) is moved to this emulator; a choice the user already
        // made is kept.
        QComboBox* defEmu = combo(IndexedName(QStringLiteral("cbxDefEmuRun"), e.family));
        if (defEmu->currentIndex() == 0)
            defEmu->setCurrentIndex(PlaceInFamily(e));
    } else if (tuneBuild) {
        // Unticking only locks the T-Tune switch; it keeps whatever checked state it had.
        check(QStringLiteral("chkXmilTUse"))->setEnabled(false);
    }
}

bool frmCfg::tTuneBuildPresent() const
{
    // Reads the directory box as typed, without trimming blanks.
    return fileIn(edit(QStringLiteral("txtXmilTDir"))->text(), u"\\Xmillennium.exe");
}

void frmCfg::checkTTune()
{
    QCheckBox* tune = check(QStringLiteral("chkXmilTUse"));
    // The switch stays ticked only while the build is found; otherwise it is cleared and locked.
    if (tTuneBuildPresent()) {
        tune->setEnabled(true);
    } else {
        tune->setChecked(false);
        tune->setEnabled(false);
    }
}

void frmCfg::onWinX1Ika(bool ticked)
{
    // Unticking needs no check, and the setChecked(false) below re-enters here with false and
    // stops at once.
    if (!ticked)
        return;
    if (!fileIn(trimBlanks(edit(QStringLiteral("txtWinX1Dir"))->text()), u"\\WinX1_ika.exe")) {
        QCheckBox* ika = check(QStringLiteral("chkWinX1IkaUse"));
        ika->setChecked(false);
        ika->setEnabled(false);
    }
}

void frmCfg::onDefOpt(int index, bool)
{
    // setChecked on the other copies emits toggled and re-enters this handler; the flag makes
    // those nested calls return. For example, ticking chkDefOpt(1) ticks copies 0 to 2, and the
    // two nested calls stop at this test.
    if (defOptMirroring_ == 1)
        return;
    defOptMirroring_ = 1;
    const bool on = check(IndexedName(QStringLiteral("chkDefOpt"), index))->isChecked();
    for (int i = 0; i < 3; ++i)
        check(IndexedName(QStringLiteral("chkDefOpt"), i))->setChecked(on);
    defOptMirroring_ = 0;
}

void frmCfg::onParUse(int index, bool)
{
    // Only the outer call mirrors, but every call, nested or not, runs the FMPAN test below.
    if (parMirroring_ == 0) {
        parMirroring_ = 1;
        const bool on = check(IndexedName(QStringLiteral("chkParUse"), index))->isChecked();
        for (int i = 0; i < 3; ++i)
            check(IndexedName(QStringLiteral("chkParUse"), i))->setChecked(on);
        parMirroring_ = 0;
    }
    // PAR and FMPAN are never on together.
    if (check(QStringLiteral("chkParUse(0)"))->isChecked())
        check(QStringLiteral("chkFmPanUse"))->setChecked(false);
}

void frmCfg::onFmPanUse(bool ticked)
{
    if (!ticked)
        return;
    // Unticking PAR on page 0 fires onParUse, which mirrors the off state to the other two pages.
    check(QStringLiteral("chkParUse(0)"))->setChecked(false);
    const QString file = edit(QStringLiteral("txtFmPanFile"))->text();
    // With no file, or a file DirEx cannot find, FMPAN is cleared and locked until the path box
    // changes.
    if (file.isEmpty() || DirEx(file).isEmpty()) {
        QCheckBox* pan = check(QStringLiteral("chkFmPanUse"));
        pan->setChecked(false);
        pan->setEnabled(false);
    }
}

// The path watchers: every change of the box clears its dependent switch and
// makes it usable only when the file it needs is there.
void frmCfg::onFmPanFileChanged()
{
    const QString text = edit(QStringLiteral("txtFmPanFile"))->text();
    QCheckBox* pan = check(QStringLiteral("chkFmPanUse"));
    pan->setChecked(false);
    const QString found = text.isEmpty() ? QString() : DirEx(text);
    // The switch becomes usable only when DirEx reports a name that, upper-cased, is exactly
    // FMPAN.D88, so a file of another name leaves it locked.
    pan->setEnabled(!found.isEmpty() && found.toUpper() == u"FMPAN.D88");
}

void frmCfg::onXmilTDirChanged()
{
    QCheckBox* tune = check(QStringLiteral("chkXmilTUse"));
    tune->setChecked(false);
    // Unlike tTuneBuildPresent, this trims blanks from the box before looking for the build.
    tune->setEnabled(fileIn(trimBlanks(edit(QStringLiteral("txtXmilTDir"))->text()), u"\\Xmillennium.exe"));
}

void frmCfg::onWinX1DirChanged()
{
    QCheckBox* ika = check(QStringLiteral("chkWinX1IkaUse"));
    ika->setChecked(false);
    ika->setEnabled(fileIn(trimBlanks(edit(QStringLiteral("txtWinX1Dir"))->text()), u"\\WinX1_ika.exe"));
}

void frmCfg::pickFile(QLineEdit* box, int kind, int mode)
{
    // A cancelled picker empties the box.
    box->setText(OpenFileDlg(this, uint8_t(kind), uint8_t(mode), QString()));
}

void frmCfg::browseDir(QLineEdit* box)
{
    frmDirSansyo browser(this);
    // The browser is modal and lives on the stack; its help lambda captures it by reference, which
    // holds because exec blocks until it closes.
    browser.InitDirSansyo(box);
    // Its "?" asks for the browser's own topic.
    connect(&browser, &frmDirSansyo::helpRequested, &browser, [&browser] {
        if (SettingsHooks.showHelp)
            SettingsHooks.showHelp(&browser, 0);
    });
    browser.exec();
}

void frmCfg::openOptionDialog(int emuNo)
{
    if (!SettingsHooks.openOptionDialog)
        return;
    // Without a hook the button does nothing. The callback writes only into the three preview
    // boxes; any other box name it is given is ignored.
    SettingsHooks.openOptionDialog(emuNo, this, [this](const QString& box, const QString& text) {
        if (OptionPreviewBoxes().contains(box))
            edit(box)->setText(text);
    });
    // The P88SR, X1R and X1EMU previews follow the default record the dialog
    // may just have stored.
    fillOptionPreviews();
}
