// frmLstMake: the title's default emulator and the buttons that open the
// emulators' option dialogs on the title's own option record.
#include "editor/editorhooks.h"
#include "editor/frmLstMake.h"
#include "editor/frmLstMake_tables.h"

#include "platform/ui.h"
#include "store/emulators.h"
#include "store/variables.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// clang-format off
constexpr EditorEmulatorRow kEditorEmulatorRows[] = {
    {EmuP88sr,   nullptr,          u"P88SR",      nullptr},
    {EmuM88,     nullptr,          u"M88",        nullptr},
    {EmuPc88Win, nullptr,          u"PC88Win",    nullptr},
    {EmuX88000,  nullptr,          u"X88000",     nullptr},
    {EmuQuasi88, nullptr,          u"QUASI88",    nullptr},
    {EmuJ80,     nullptr,          u"j80",        nullptr},
    {EmuXm7Dos,  nullptr,          u"XM7dos",     u"XM7dosはオプション設定できません"},
    {EmuXm7Win,  nullptr,          u"XM7win",     nullptr},
    {EmuEm7,     u"EM7 for Win32", u"EM7",        nullptr},
    {EmuX1r,     nullptr,          u"X1R設定",    nullptr},
    {EmuXmil,    u"Xmillennium",   u"Xmille設定", nullptr},
    {EmuX1emu,   nullptr,          u"X1EMU設定",  nullptr},
    {EmuWinX1,   nullptr,          u"WinX1設定",  nullptr},
};
// clang-format on

// The label of the second image box, by family.
constexpr const char16_t* kSecondFileLabels[3] = {
    u"2番目以降のイメージ名（P88SRでのみ有効）",
    u"2番目指定イメージ名（XM7DOSのみ有効）",
    u"2番目指定イメージ名（WinX1以外有効）",
};

u8 familyDefaultEmu(u8 family)
{
    switch (family) {
    case HardWarePC88: return Cfg.DefEmuOpt88.DefEmuRun;
    case HardWareFM7: return Cfg.DefEmuOptFM.DefEmuRun;
    default: return Cfg.DefEmuOptX1.DefEmuRun;
    }
}

} // namespace

const EditorEmulatorRow* FindEditorEmulatorRow(int emuNo)
{
    for (const EditorEmulatorRow& r : kEditorEmulatorRows)
        if (r.emuNo == emuNo)
            return &r;
    return nullptr;
}

void frmLstMake::SetFamilyControls()
{
    const u8 family = CurHardWare <= HardWareX1 ? CurHardWare : u8(HardWarePC88);
    cbxDefEmuRun->clear();
    cbxDefEmuRun->addItem(QStringLiteral("未設定"));
    for (QPushButton* b : cmdEmuOp) {
        b->setText(QStringLiteral("-----"));
        b->setEnabled(false);
    }
    // The list's items and the buttons follow the places in the family.
    for (const Emulator& e : EmulatorsOf(family)) {
        const EditorEmulatorRow* row = FindEditorEmulatorRow(e.emuNo);
        cbxDefEmuRun->addItem(row && row->listItem ? QString::fromUtf16(row->listItem) : QString::fromLatin1(e.name));
        if (!row)
            continue;
        QPushButton* b = cmdEmuOp[size_t(PlaceInFamily(e) - 1)];
        b->setText(QString::fromUtf16(row->optionCaption));
        b->setEnabled(Cfg.*e.use == 1);
    }
    lblSecondFile->setText(QString::fromUtf16(kSecondFileLabels[family]));
    // A number the family's list does not have names no emulator.
    const int def = familyDefaultEmu(CurHardWare);
    cbxDefEmuRun->setCurrentIndex(def < cbxDefEmuRun->count() ? def : 0);
}

void frmLstMake::cmdEmuOp_Click(int number)
{
    const int emuNo = CurHardWare * 10 + number;
    if (number < 1 || number > 9 || !FindEmulator(emuNo))
        return;
    const EditorEmulatorRow* row = FindEditorEmulatorRow(emuNo);
    if (row && row->noOptions) {
        plat::ui().msgBox(QString::fromUtf16(row->noOptions), plat::MB_OK, AppTitle);
        return;
    }
    // The dialog edits the current title's record in place.
    callHook(EditorHooks.openOptionDialog, emuNo, u8(OpModeCur));
}
