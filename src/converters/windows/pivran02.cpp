/*
 * Builds the PIVRAN02 window with four ConvFrame slots (the configuration, the PC-88 list, the
 * FM-7 list and the X1 list) laid out in a two-by-two grid. Each slot is converted from 0.15 to
 * 0.16 by its own button. PrepareConverter initialises the converter's blocks ConvOpt88 and
 * ConvOptFM during start-up. The user can then edit them through the QUASI88, j80 and XM7Win
 * dialogs, and every list conversion reads them when it runs. The X1 ROMEO choice is read by both
 * the configuration conversion and the list conversions. frmXm7WinOp works on a copy of the FM-7
 * block and writes the copy back on OK or 更新.
 */
#include "converters/windows/pivran02.h"

#include "converters/conv16.h"
#include "emuopts/optregistry.h"
#include "platform/qt/formcontrols.h"
#include "platform/qt/windowplace.h"
#include "platform/ui.h"
#include "store/emulators.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>


namespace pivran02 {

namespace {

const QString kProgram = QStringLiteral("PIVRAN02");
const QString kOld = QStringLiteral("0.15");
const QString kNew = QStringLiteral("0.16");

// Every extra control starts disabled. Each sits in its slot's further list, which a convertible
// file enables.
QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setEnabled(false);
    return b;
}

} // namespace

frmConv::frmConv(QWidget* parent) : ConvFrame(kProgram, parent)
{
    setWindowTitle(QStringLiteral("TESSARO ListConverter Ver 0.16"));

    struct SlotDesign {
        const char* key;
        const char* ext;
        QString caption;
        const char* button;
        u8* flag;
    };
    // Row i of this table becomes slots_[i]. Its flag pointer lets ConvFrame set this window's
    // matching CanConv member.
    const SlotDesign design[4] = {
        {"Cfg", "CFG", QStringLiteral("TESSARO.CFG"), "CFG Convert", &CanConvCfg},
        {"Lst", "LST", QStringLiteral("TESSARO.LST　(PC-88/80リスト)"), "LST Convert", &CanConvLst},
        {"Lfm", "LFM", QStringLiteral("TESSARO.LFM　(FM-7リスト)"), "LFM Convert", &CanConvLfm},
        {"Lx1", "LX1", QStringLiteral("TESSARO.LX1　(X1リスト)"), "LX1 Convert", &CanConvLx1},
    };
    auto* grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        const SlotDesign& d = design[i];
        Slot s;
        const QString ext = QString::fromLatin1(d.ext);
        s.def = StandardSlot(QStringLiteral("TESSARO.") + ext, ext, kOld, kNew);
        s.ui = MakeSlot(this, QString::fromLatin1(d.key), QStringLiteral("fra") + QLatin1String(d.key), d.caption, QStringLiteral("変換可能Ver"),
                        QString::fromLatin1(d.button));
        s.canConv = d.flag;
        s.disableAfter = {s.ui.cmdConv};
        // The grid position comes from the index: slot 0 goes to (0,0), 1 to (0,1), 2 to (1,0) and
        // 3 to (1,1).
        grid->addWidget(s.ui.frame, i / 2, i % 2);
        slots_.push_back(std::move(s));
    }

    // References into slots_ are taken only after all four push_backs, because a push_back may
    // reallocate the vector and leave earlier references dangling.
    Slot& cfg = slots_[0];
    // romeoUse is read at conversion time, so the configuration follows the X1 option buttons as
    // they stand at the click.
    cfg.convert = [this](QByteArrayView old) { return ConvertCfg15To16(old, romeoUse()); };
    cfg.completionTail = QStringLiteral("\r\n\r\n新規追加されたQUASI88・j80、\r\n"
                                        "その他のエミュレータの追加オプションについては、\r\n"
                                        "TESSARO起動後に再設定してください。\r\n"
                                        "また、リスト選択の記録、およびフィルタ順序については\r\n"
                                        "クリアされましたので、再設定してください。");

    Slot& lst = slots_[1];
    cmdQuasi88 = button(QStringLiteral("cmdQuasi88"), QStringLiteral("QUASI88設定"), lst.ui.frame);
    cmdJ80 = button(QStringLiteral("cmdJ80"), QStringLiteral("j80設定"), lst.ui.frame);
    lst.ui.extras->insertWidget(0, cmdQuasi88);
    lst.ui.extras->insertWidget(1, cmdJ80);
    lst.further = {cmdQuasi88, cmdJ80};
    // After the PC-88 list is converted, the QUASI88 and j80 buttons go dark along with its
    // convert button.
    lst.disableAfter = {lst.ui.cmdConv, cmdQuasi88, cmdJ80};

    Slot& lfm = slots_[2];
    cmdXm7Win = button(QStringLiteral("cmdXm7Win"), QStringLiteral("XM7Win追加設定"), lfm.ui.frame);
    lfm.ui.extras->insertWidget(0, cmdXm7Win);
    // cmdXm7Win is not added to disableAfter, so it stays usable after the FM-7 list is converted.
    // Only the slot's convert button is disabled.
    lfm.further = {cmdXm7Win};

    Slot& lx1 = slots_[3];
    auto* romeo = new QVBoxLayout;
    const QString romeoCaptions[2] = {QStringLiteral("WinX1: ROMEOを使用しない"), QStringLiteral("WinX1: ROMEOを使用する")};
    for (int i = 0; i < 2; ++i) {
        optX1RomeoUse[size_t(i)] = new QRadioButton(romeoCaptions[i], lx1.ui.frame);
        optX1RomeoUse[size_t(i)]->setObjectName(IndexedName(QStringLiteral("optX1RomeoUse"), i));
        optX1RomeoUse[size_t(i)]->setEnabled(false);
        romeo->addWidget(optX1RomeoUse[size_t(i)]);
    }
    // With option 0 checked, romeoUse is false until the user picks the second button.
    optX1RomeoUse[0]->setChecked(true);
    lx1.ui.extras->insertLayout(0, romeo);
    lx1.further = {optX1RomeoUse[0], optX1RomeoUse[1]};
    lx1.disableAfter = {lx1.ui.cmdConv, optX1RomeoUse[0], optX1RomeoUse[1]};

    // Each list lambda captures kind by value: kind 0 is the LST slot, 1 is LFM and 2 is LX1. Each
    // lambda builds listOptions afresh when it converts, so dialog edits made before the click are
    // included.
    for (u8 kind = 0; kind < 3; ++kind)
        slots_[size_t(kind + 1)].convert = [this, kind](QByteArrayView old) {
            return ConvertList15To16(kind, old, listOptions());
        };

    cmdEnd = new QPushButton(QStringLiteral("End"), this);
    cmdEnd->setObjectName(QStringLiteral("cmdEnd"));
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdEnd);
    // Stretches on both sides centre the End button.
    bottom->addStretch();
    column->addLayout(bottom);

    connect(cfg.ui.cmdConv, &QPushButton::clicked, this, &frmConv::cmdCfgConv_Click);
    connect(lst.ui.cmdConv, &QPushButton::clicked, this, &frmConv::cmdLstConv_Click);
    connect(lfm.ui.cmdConv, &QPushButton::clicked, this, &frmConv::cmdLfmConv_Click);
    connect(lx1.ui.cmdConv, &QPushButton::clicked, this, &frmConv::cmdLx1Conv_Click);
    connect(cmdQuasi88, &QPushButton::clicked, this, &frmConv::cmdQuasi88_Click);
    connect(cmdJ80, &QPushButton::clicked, this, &frmConv::cmdJ80_Click);
    connect(cmdXm7Win, &QPushButton::clicked, this, &frmConv::cmdXm7Win_Click);
    connect(cmdEnd, &QPushButton::clicked, this, &frmConv::cmdEnd_Click);
    FixWindow(this);
}

// Runs during Form_Load before any slot is checked, so both blocks are initialised before any
// dialog or conversion uses them.
void frmConv::PrepareConverter()
{
    InitDef88Opt(ConvOpt88);
    InitXm7AddOpt(ConvOptFM);
}

// Returns true only while the second button, "ROMEOを使用する", is checked.
bool frmConv::romeoUse() const { return optX1RomeoUse[1]->isChecked(); }

ListOptions16 frmConv::listOptions() const { return ListOptions16{ConvOpt88, ConvOptFM, romeoUse()}; }

void frmConv::cmdCfgConv_Click() { ConvertSlot(slots_[0]); }
void frmConv::cmdLstConv_Click() { ConvertSlot(slots_[1]); }
void frmConv::cmdLfmConv_Click() { ConvertSlot(slots_[2]); }
void frmConv::cmdLx1Conv_Click() { ConvertSlot(slots_[3]); }

// The QUASI88 (with its DIP switches) and j80 dialogs of TESSARO, on the
// converter's own PC-88 block: OK and 更新 store into it, Cancel leaves it.
void frmConv::openPc88Dialog(int emuNo) { emuopts::OpenOptionDialogOn(emuNo, ConvOpt88, {this, {}}); }

void frmConv::cmdQuasi88_Click() { openPc88Dialog(EmuQuasi88); }
void frmConv::cmdJ80_Click() { openPc88Dialog(EmuJ80); }

// The dialog edits ConvOptFM by reference. Only OK and 更新 change it.
void frmConv::cmdXm7Win_Click()
{
    frmXm7WinOp dialog(ConvOptFM, this);
    dialog.exec();
}

void frmConv::cmdEnd_Click() { close(); }

// ---- frmXm7WinOp

const std::array<int, 10> frmXm7WinOp::kOptions = {38, 39, 40, 41, 42, 43, 44, 45, 47, 48};

// target_ is bound to the caller's block, so that block must outlive the dialog.
frmXm7WinOp::frmXm7WinOp(EmuOptFMRec& block, QWidget* parent) : QDialog(parent), target_(block)
{
    setObjectName(QStringLiteral("frmXm7WinOp"));
    setWindowTitle(QStringLiteral("XM7の追加動作設定"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    struct Box {
        int index;
        const char* caption;
    };
    struct Group {
        QString caption;
        std::vector<Box> boxes;
    };
    // Each box is keyed by its Xm7Val index, so the order in this table only sets the screen
    // layout.
    const Group groups[] = {
        {QStringLiteral("全般タブ － CPU速度"),
         {{40, "フロッピーアクセス時にウェイトを挿入する(&W)"},
          {38, "テープモータオン時の動作を速度調整省略にする(&C)"},
          {39, "自動速度調整(&S)"}}},
        {QStringLiteral("サウンドタブ － その他のオプション"),
         {{42, "FDDシーク音／CMTリレー音(&D)"}, {41, "&ROMEOを使用する"}}},
        {QStringLiteral("キーボードタブ － キーボード マップ"),
         {{44, "カーソルキーをテンキーに対応させる(&T)"},
          {45, "カーソルキーの２つ同時押しを斜め方向に対応させる(&8)"},
          {43, "疑似リアルタイムキースキャン(&R)"}}},
        {QStringLiteral("スクリーンタブ － その他"), {{47, "フルスクリーン時にTrueColorモードを優先する(&T)"}}},
        {QStringLiteral("オプションタブ － 増設音源カード"), {{48, "標準FM音源有効(&O)"}}},
    };
    auto* column = new QVBoxLayout(this);
    for (const Group& g : groups) {
        auto* frame = new QGroupBox(g.caption, this);
        auto* inner = new QVBoxLayout(frame);
        for (const Box& b : g.boxes) {
            auto* box = new QCheckBox(QString::fromUtf8(b.caption), frame);
            box->setObjectName(IndexedName(QStringLiteral("chkXm7Win_1Op"), b.index));
            inner->addWidget(box);
            chkXm7Win_1Op[b.index] = box;
            connect(box, &QCheckBox::toggled, this, [this, i = b.index] { chkXm7Win_1Op_Click(i); });
        }
        column->addWidget(frame);
    }
    // Box 45 starts disabled. When Form_Load checks box 44, toggled fires and enables 45. If 44
    // loads unchecked, no toggle occurs and 45 stays disabled.
    chkXm7Win_1Op[45]->setEnabled(false);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdApply = new QPushButton(QStringLiteral("更新"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Auto-default is turned off on all three buttons, so Enter triggers only OK, the default.
    for (QPushButton* b : {cmdOK, cmdCancel, cmdApply}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &frmXm7WinOp::cmdOK_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmXm7WinOp::cmdApply_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmXm7WinOp::cmdCancel_Click);

    // Form_Load must run last, after every box exists and is connected, so that loading box 44 can
    // switch box 45.
    Form_Load();
}

void frmXm7WinOp::Form_Load()
{
    adjustSize();
    plat::centreOnScreen(this);
    // Each load starts from a fresh copy of the target. Only a stored value of 1 checks a box; any
    // other value leaves it unchecked.
    work_ = target_;
    for (int i : kOptions)
        chkXm7Win_1Op[i]->setChecked(work_.Xm7Val[size_t(i)] == 1);
}

void frmXm7WinOp::chkXm7Win_1Op_Click(int index)
{
    // Only box 44 affects another box: box 45 is usable only while 44 is checked.
    if (index == 44)
        chkXm7Win_1Op[45]->setEnabled(chkXm7Win_1Op[44]->isChecked());
}

void frmXm7WinOp::SaveXm7AddOp()
{
    // A disabled box keeps and stores its value.
    for (int i : kOptions)
        work_.Xm7Val[size_t(i)] = chkXm7Win_1Op[i]->isChecked() ? 1 : 0;
    target_ = work_;
}

void frmXm7WinOp::cmdOK_Click()
{
    SaveXm7AddOp();
    accept();
}

// 更新 stores without closing the dialog, so a later Cancel still keeps what was stored.
void frmXm7WinOp::cmdApply_Click() { SaveXm7AddOp(); }

// Cancel discards work_, and the target keeps its state from the last save.
void frmXm7WinOp::cmdCancel_Click() { reject(); }

} // namespace pivran02
