// frmLstMake: the title's default emulator and the buttons that open the
// emulators' option dialogs on the title's own option record.
#include "editor/editorhooks.h"
#include "editor/frmLstMake.h"

#include "platform/ui.h"
#include "store/variables.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <vector>

namespace {

struct FamilyEmu {
    const char16_t* listName;  // item of cbxDefEmuRun
    const char16_t* caption;   // caption of its option button
    u8 CfgRec::*use;           // the emulator is installed and used
};

struct FamilySetup {
    std::vector<FamilyEmu> emus;
    const char16_t* secondFileLabel;
};

const FamilySetup& familySetup(u8 family)
{
    static const FamilySetup setups[3] = {
        {{{u"P88SR", u"P88SR", &CfgRec::P88srUse},
          {u"M88", u"M88", &CfgRec::M88Use},
          {u"PC88Win", u"PC88Win", &CfgRec::PC88WinUse},
          {u"X88000", u"X88000", &CfgRec::X88kUse},
          {u"QUASI88", u"QUASI88", &CfgRec::QUASI88Use},
          {u"j80", u"j80", &CfgRec::J80Use}},
         u"2番目以降のイメージ名（P88SRでのみ有効）"},
        {{{u"XM7 for DOS", u"XM7dos", &CfgRec::Xm7DosUse},
          {u"XM7 for Win32", u"XM7win", &CfgRec::Xm7WinUse},
          {u"EM7 for Win32", u"EM7", &CfgRec::Em7WinUse}},
         u"2番目指定イメージ名（XM7DOSのみ有効）"},
        {{{u"X1R", u"X1R設定", &CfgRec::X1rUse},
          {u"Xmillennium", u"Xmille設定", &CfgRec::XmilUse},
          {u"X1EMU", u"X1EMU設定", &CfgRec::X1emuUse},
          {u"WinX1", u"WinX1設定", &CfgRec::WinX1Use}},
         u"2番目指定イメージ名（WinX1以外有効）"},
    };
    return setups[family <= HardWareX1 ? family : 0];
}

u8 familyDefaultEmu(u8 family)
{
    switch (family) {
    case HardWarePC88: return Cfg.DefEmuOpt88.DefEmuRun;
    case HardWareFM7: return Cfg.DefEmuOptFM.DefEmuRun;
    default: return Cfg.DefEmuOptX1.DefEmuRun;
    }
}

} // namespace

void frmLstMake::SetFamilyControls()
{
    const FamilySetup& setup = familySetup(CurHardWare);
    cbxDefEmuRun->clear();
    cbxDefEmuRun->addItem(QStringLiteral("未設定"));
    for (const FamilyEmu& e : setup.emus)
        cbxDefEmuRun->addItem(QString::fromUtf16(e.listName));
    for (size_t i = 0; i < cmdEmuOp.size(); ++i) {
        QPushButton* b = cmdEmuOp[i];
        if (i < setup.emus.size()) {
            b->setText(QString::fromUtf16(setup.emus[i].caption));
            b->setEnabled(Cfg.*(setup.emus[i].use) == 1);
        } else {
            b->setText(QStringLiteral("-----"));
            b->setEnabled(false);
        }
    }
    lblSecondFile->setText(QString::fromUtf16(setup.secondFileLabel));
    // A number the family's list does not have names no emulator.
    const int def = familyDefaultEmu(CurHardWare);
    cbxDefEmuRun->setCurrentIndex(def < cbxDefEmuRun->count() ? def : 0);
}

void frmLstMake::cmdEmuOp_Click(int number)
{
    const FamilySetup& setup = familySetup(CurHardWare);
    if (number < 1 || size_t(number) > setup.emus.size())
        return;
    if (CurHardWare == HardWareFM7 && number == 1) {
        plat::ui().msgBox(QStringLiteral("XM7dosはオプション設定できません"), plat::MB_OK, AppTitle);
        return;
    }
    // The dialog edits the current title's record in place.
    callHook(EditorHooks.openOptionDialog, CurHardWare * 10 + number, u8(OpModeCur));
}
