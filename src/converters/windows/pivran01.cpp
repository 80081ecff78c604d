/*
 * Builds the PIVRAN01 window on ConvFrame with two slots, TESSARO.CFG and TESSARO.LST, each
 * converted from 0.12 to 0.15 by its own button through ConvertSlot. The list slot also holds two
 * path frames. Their option buttons and directory boxes are read only when the list's convert
 * lambda runs, so the conversion gets whatever the user set just before the click. The directory
 * boxes are filled from the configuration in two cases: after the version check when the file is
 * already at 0.15, or right after the configuration's own conversion. So converting CFG before LST
 * puts the new directories in front of the list conversion.
 */
#include "converters/windows/pivran01.h"

#include "converters/conv15.h"
#include "platform/files.h"
#include "platform/qt/formcontrols.h"
#include "widgets/frmDirSansyo.h"
#include "store/variables.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pivran01 {

namespace {

// Both slots get these two values through StandardSlot as their old and new versions.
const QString kOld = QStringLiteral("0.12");
const QString kNew = QStringLiteral("0.15");

// The frame of one path option: three option buttons on the left, the
// directory box with its browse button on the right.
QGroupBox* pathFrame(QWidget* parent, const QString& name, const QString& caption, const QString& group,
                     const QString& middleCaption, const QString& dirCaption, const QString& box,
                     const QString& browse, std::array<QRadioButton*, 3>& options, QLineEdit*& edit,
                     QPushButton*& button)
{
    // The caller's members are filled through the reference parameters `options`, `edit` and
    // `button`, and the controls are owned by the new frame. Each option button is named by
    // IndexedName from `group` and its index, 0 to 2.
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    auto* row = new QHBoxLayout(frame);
    auto* left = new QVBoxLayout;
    const QString captions[3] = {QStringLiteral("すべて相対パス化(推奨)"), middleCaption,
                                 QStringLiteral("すべて絶対パスのもまま")};
    for (int i = 0; i < 3; ++i) {
        options[size_t(i)] = new QRadioButton(captions[i], frame);
        options[size_t(i)]->setObjectName(IndexedName(group, i));
        left->addWidget(options[size_t(i)]);
    }
    // Because the first option starts checked, checkedIndex gives 0 until the user picks another.
    options[0]->setChecked(true);
    row->addLayout(left);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(dirCaption, frame));
    auto* line = new QHBoxLayout;
    edit = new QLineEdit(frame);
    edit->setObjectName(box);
    edit->setMinimumWidth(220);
    button = new QPushButton(QStringLiteral("参照"), frame);
    button->setObjectName(browse);
    line->addWidget(edit);
    line->addWidget(button);
    right->addLayout(line);
    right->addStretch();
    row->addLayout(right);
    // The box is read with the caption of its row, not the frame's.
    NameByRow(edit);
    return frame;
}

// Returns the index of the first checked button, scanning from 0 to 2. If none is checked it falls
// back to 2, the last option.
int checkedIndex(const std::array<QRadioButton*, 3>& options)
{
    for (int i = 0; i < 3; ++i)
        if (options[size_t(i)]->isChecked())
            return i;
    return 2;
}

} // namespace

frmConv::frmConv(QWidget* parent) : ConvFrame(QStringLiteral("PIVRAN01"), parent)
{
    setWindowTitle(QStringLiteral("TESSARO ListConverter Ver0.1"));

    // The configuration slot has no beforeRoad and no further controls, and only its own button is
    // disabled by a conversion.
    Slot cfg;
    cfg.def = StandardSlot(QStringLiteral("TESSARO.CFG"), QStringLiteral("CFG"), kOld, kNew);
    cfg.ui = MakeSlot(this, QStringLiteral("Cfg"), QStringLiteral("Frame1"), QStringLiteral("TESSARO.CFG"),
                      QStringLiteral("変換可能Ver"), QStringLiteral("CFG Convert"));
    cfg.canConv = &CanConvCfg;
    cfg.disableAfter = {cfg.ui.cmdConv};
    cfg.convert = [](QByteArrayView old) { return ConvertCfg12To15(old); };
    // The converted directories replace whatever the boxes held.
    cfg.afterConversion = [this](const QByteArray& cfg15) { fillDirBoxes(cfg15); };

    Slot lst;
    lst.def = StandardSlot(QStringLiteral("TESSARO.LST"), QStringLiteral("LST"), kOld, kNew);
    // Only the list slot overrides missingText. The configuration keeps what StandardSlot gave it.
    lst.def.missingText = QStringLiteral("LSTがないためコンバートできません。");
    lst.ui = MakeSlot(this, QStringLiteral("Lst"), QStringLiteral("Frame2"), QStringLiteral("TESSARO.LST"),
                      QStringLiteral("変換可能Ver"), QStringLiteral("ＬＳＴ Convert"));
    lst.canConv = &CanConvLst;
    lst.disableAfter = {lst.ui.cmdConv};
    QGroupBox* frame3 = pathFrame(lst.ui.frame, QStringLiteral("Frame3"),
                                  QStringLiteral("ｲﾒｰｼﾞ実ファイルパスの変換について"), QStringLiteral("optJituConv"),
                                  QStringLiteral("ｲﾒｰｼﾞﾃﾞｨﾚｸﾄﾘ内のみ相対パス化"),
                                  QStringLiteral("PC-88のイメージディレクトリ"), QStringLiteral("txtJituDir"),
                                  QStringLiteral("cmdJituDir"), optJituConv, txtJituDir, cmdJituDir);
    QGroupBox* frame4 = pathFrame(lst.ui.frame, QStringLiteral("Frame4"),
                                  QStringLiteral("スクリーンショットパスの変換について"), QStringLiteral("optScrConv"),
                                  QStringLiteral("ｽｸﾘｰﾝｼｮｯﾄﾃﾞｨﾚｸﾄﾘ内のみ相対パス化"),
                                  QStringLiteral("PC-88のｽｸﾘｰﾝショットﾃﾞｨﾚｸﾄﾘ"), QStringLiteral("txtScrDir"),
                                  QStringLiteral("cmdScrDir"), optScrConv, txtScrDir, cmdScrDir);
    // The two path frames go in after the column's first row. Inserting frame3 at 1 before frame4
    // at 2 keeps frame3 above frame4.
    lst.ui.column->insertWidget(1, frame3);
    lst.ui.column->insertWidget(2, frame4);
    lst.beforeRoad = [this] {
        // The image directory is compared without its trailing backslashes.
        QString dir = txtJituDir->text();
        // Strips trailing backslashes while anything but blanks remains. For example, "C:\PC88\\"
        // becomes "C:\PC88", and a lone "\" becomes empty.
        while (!plat::trimBlanks(dir).isEmpty() && dir.endsWith(u'\\'))
            dir.chop(1);
        // The trimmed text is written back into the box, because the convert lambda reads the
        // directory from the box and nowhere else.
        txtJituDir->setText(dir);
    };
    // The checked options and both boxes are read at conversion time. The screenshot directory
    // goes in as typed, without the backslash trimming.
    lst.convert = [this](QByteArrayView old) {
        return ConvertLst12To15(old, PathOption{checkedIndex(optJituConv), txtJituDir->text()},
                                PathOption{checkedIndex(optScrConv), txtScrDir->text()});
    };

    // The click handlers and AfterVersionCheck reach the slots by index, 0 for CFG and 1 for LST,
    // so this push order must stay.
    slots_.push_back(std::move(cfg));
    slots_.push_back(std::move(lst));

    cmdEnd = new QPushButton(QStringLiteral("End"), this);
    cmdEnd->setObjectName(QStringLiteral("cmdEnd"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(slots_[0].ui.frame);
    column->addWidget(slots_[1].ui.frame);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdEnd);
    column->addLayout(bottom);

    connect(slots_[0].ui.cmdConv, &QPushButton::clicked, this, &frmConv::cmdCfgConv_Click);
    connect(slots_[1].ui.cmdConv, &QPushButton::clicked, this, &frmConv::cmdLstConv_Click);
    connect(cmdJituDir, &QPushButton::clicked, this, &frmConv::cmdJituDir_Click);
    connect(cmdScrDir, &QPushButton::clicked, this, &frmConv::cmdScrDir_Click);
    connect(cmdEnd, &QPushButton::clicked, this, &frmConv::cmdEnd_Click);
    // FixWindow comes last, after every control is in the layout, because it sizes the window to
    // what its contents want.
    FixWindow(this);
}

// This does anything only when slot 0's version check found the configuration already current. It
// reads at most CfgRec15::kSize bytes.
void frmConv::AfterVersionCheck()
{
    // A configuration already at 0.15 names the directories.
    if (slots_[0].state != SlotState::Current)
        return;
    // If the read fails, the boxes keep what they held.
    if (const auto bytes = plat::readFile(FilePath(slots_[0]), qint64(CfgRec15::kSize)))
        fillDirBoxes(*bytes);
}

void frmConv::fillDirBoxes(QByteArrayView cfg15)
{
    // Of the whole record, only the two PC-88 directory fields are used here.
    CfgRec15 cfg = ClearedRecord<CfgRec15>();
    RecordFromBytes(cfg, cfg15);
    txtJituDir->setText(cfg.ImageDir88.str());
    txtScrDir->setText(cfg.SnapDir88.str());
}

// The boolean that ConvertSlot returns is not used by either handler.
void frmConv::cmdCfgConv_Click() { ConvertSlot(slots_[0]); }
void frmConv::cmdLstConv_Click() { ConvertSlot(slots_[1]); }

void frmConv::browse(QLineEdit* box)
{
    // The browser is a local modal dialog that is given the box itself. Its help button is hidden
    // only if a child with that object name exists.
    frmDirSansyo browser(this);
    // This build of the browser has no help.
    if (auto* help = browser.findChild<QWidget*>(QStringLiteral("cmdHelpContext")))
        help->hide();
    browser.InitDirSansyo(box);
    browser.exec();
}

void frmConv::cmdJituDir_Click() { browse(txtJituDir); }
void frmConv::cmdScrDir_Click() { browse(txtScrDir); }
void frmConv::cmdEnd_Click() { close(); }

} // namespace pivran01
