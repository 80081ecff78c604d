// frmLstMake as a whole: its controls, the load of a stored or new title,
// the check and the save, and what happens when it closes.
#include "editor/frmLstMake.h"

#include "editor/bootwork.h"
#include "editor/colcombo.h"
#include "editor/editorhooks.h"
#include "platform/qt/formcontrols.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "store/cfg.h"
#include "store/clsLst.h"
#include "store/colfile.h"
#include "store/filekinds.h"
#include "store/scrpicture.h"
#include "store/pathtext.h"
#include "store/variables.h"
#include "widgets/scrimage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <exception>
#include <optional>

using plat::trimBlanks;

// Set to 1 once a stored title has been loaded into the form. Form_Unload re-reads the selected
// record only when it is 1, and a save through OK clears it before closing.
u8 frmLstMake::ReloadFlag = 0;

namespace {

// The dialog that instance() returns. It is set in the constructor and cleared in the destructor
// only while it still points to that dialog.
frmLstMake* theEditor = nullptr;

// Field widths used by the box limits and the checks below. The checks count cp932 bytes.
constexpr int kTitleBytes = 100;
constexpr int kCommentBytes = 500;
// What the comment box takes, counting a line break as two characters.
constexpr int kCommentTyped = 520;
constexpr int kPathBytes = 256;
constexpr int kStartFileBytes = 100;

// The comment is held with CR LF line breaks; the box holds LF only.
const QString kCrLf = QStringLiteral("\r\n");

void warn(const QString& text)
{
    plat::ui().msgBox(text, plat::MB_OK | plat::MB_ICONEXCLAMATION, AppTitle);
}

void inform(const QString& text) { plat::ui().msgBox(text, plat::MB_OK, AppTitle); }

// The record position of the main list's selected row; nothing when no row
// is selected.
std::optional<int32_t> selectedPosition() { return callHook(EditorHooks.selectedListRow); }

} // namespace

// ---- opening ----------------------------------------------------------------

void ShowLstMakeNew(QWidget* owner)
{
    // The constructor has already loaded the selected title; cmdNew_Click then replaces it with an
    // empty new title.
    frmLstMake dialog(owner);
    dialog.cmdNew_Click();
    dialog.exec();
}

void ShowLstMakeChange(QWidget* owner)
{
    // The load decides: the selected title, or a new one when the list is empty or nothing is
    // selected.
    frmLstMake dialog(owner);
    dialog.exec();
}

frmLstMake* frmLstMake::instance() { return theEditor; }

frmLstMake::frmLstMake(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLstMake"));
    setWindowTitle(QStringLiteral("アイテム編集"));
    setModal(true);
    buildUi();
    connectControls();
    // theEditor is set before Form_Load, so anything the load reaches that calls instance() finds
    // this dialog.
    theEditor = this;
    Form_Load();
    // Boxes are read with the captions in front of or above them, not the
    // frames' (the load has put in the free columns' and the further files'
    // captions).
    NameByLabel(lblFreeColName1, cbxColFile[2]);
    NameByLabel(lblFreeColName2, cbxColFile[3]);
    for (QComboBox* box : cbxColFile)
        NameByRow(box);
    for (QWidget* box : std::initializer_list<QWidget*>{txtTitle, txtComment, txtJituFile, txtFileName, txtSecondFile,
                                                        txtManFile})
        NameByRow(box);
}

frmLstMake::~frmLstMake()
{
    // Runs the unload only if done has not already run it.
    if (!unloaded_) {
        unloaded_ = true;
        Form_Unload();
    }
    if (theEditor == this)
        theEditor = nullptr;
}

// ---- controls -----------------------------------------------------------------

void frmLstMake::buildUi()
{
    auto* root = new QVBoxLayout(this);

    // アイテム情報の設定: title, categories, comment.
    auto* fraItem = NewNamed<QGroupBox>(QStringLiteral("fraItem"), QStringLiteral("アイテム情報の設定"), this);
    auto* item = new QGridLayout(fraItem);
    txtTitle = NewNamed<QLineEdit>(QStringLiteral("txtTitle"), fraItem);
    txtTitle->setMaxLength(kTitleBytes);
    item->addWidget(NewLabel(QStringLiteral("lblTitle"), QStringLiteral("タイトル"), fraItem), 0, 0);
    item->addWidget(txtTitle, 0, 1, 1, 3);
    lblFreeColName1 = NewLabel(QStringLiteral("lblFreeColName1"), QString(), fraItem);
    lblFreeColName2 = NewLabel(QStringLiteral("lblFreeColName2"), QString(), fraItem);
    QLabel* colLabels[5] = {NewLabel(QStringLiteral("lblGenre"), QStringLiteral("ジャンル"), fraItem),
                            NewLabel(QStringLiteral("lblMaker"), QStringLiteral("メーカー"), fraItem),
                            lblFreeColName1, lblFreeColName2,
                            NewLabel(QStringLiteral("lblSaleDate"), QStringLiteral("発売時期"), fraItem)};
    for (int i = 0; i < 5; ++i) {
        auto* box = new QComboBox(fraItem);
        box->setObjectName(IndexedName(QStringLiteral("cbxColFile"), i));
        PrepareColComboBox(box, this);
        cbxColFile[size_t(i)] = box;
        colBoxes_[size_t(i)] = std::make_unique<ComboColBox>(box);
        // The free columns' captions are the user's names, which the load
        // puts in: those boxes are named after it.
        if (colLabels[i] != lblFreeColName1 && colLabels[i] != lblFreeColName2)
            colLabels[i]->setBuddy(box);
        // The five boxes fill two pairs per row. Example: i=0..4 gives rows 1, 1, 2, 2, 3 and
        // columns 0, 2, 0, 2, 0; each label sits just left of its box.
        const int row = 1 + i / 2;
        const int col = (i % 2) * 2;
        item->addWidget(colLabels[i], row, col);
        item->addWidget(box, row, col + 1);
    }
    txtComment = new QPlainTextEdit(fraItem);
    txtComment->setObjectName(QStringLiteral("txtComment"));
    txtComment->setTabChangesFocus(true);
    item->addWidget(NewLabel(QStringLiteral("lblComment"), QStringLiteral("コメント"), fraItem), 4, 0);
    item->addWidget(txtComment, 4, 1, 1, 3);
    root->addWidget(fraItem);

    // イメージファイルの設定: image or archive, start file, further files.
    auto* fraImage = NewNamed<QGroupBox>(QStringLiteral("fraImage"), QStringLiteral("イメージファイルの設定"), this);
    auto* image = new QGridLayout(fraImage);
    txtJituFile = NewNamed<QLineEdit>(QStringLiteral("txtJituFile"), fraImage);
    cmdJituFile = NewButton(QStringLiteral("cmdJituFile"), QStringLiteral("参照"), fraImage);
    image->addWidget(NewLabel(QStringLiteral("lblJituFile"), QStringLiteral("イメージ指定 (ImageDir内 or ﾌﾙﾊﾟｽ)"), fraImage),
                     0, 0, 1, 2);
    image->addWidget(txtJituFile, 1, 0);
    image->addWidget(cmdJituFile, 1, 1);
    txtFileName = NewNamed<QLineEdit>(QStringLiteral("txtFileName"), fraImage);
    txtFileName->setReadOnly(true);
    cmdFileName = NewButton(QStringLiteral("cmdFileName"), QStringLiteral("参照"), fraImage);
    image->addWidget(NewLabel(QStringLiteral("lblFileName"), QStringLiteral("スタートアップイメージ名"), fraImage), 2, 0,
                     1, 2);
    image->addWidget(txtFileName, 3, 0);
    image->addWidget(cmdFileName, 3, 1);
    lblSecondFile = NewLabel(QStringLiteral("lblSecondFile"), QString(), fraImage);
    txtSecondFile = NewNamed<QLineEdit>(QStringLiteral("txtSecondFile"), fraImage);
    txtSecondFile->setReadOnly(true);
    cmdSecondFile = NewButton(QStringLiteral("cmdSecondFile"), QStringLiteral("参照"), fraImage);
    image->addWidget(lblSecondFile, 4, 0, 1, 2);
    image->addWidget(txtSecondFile, 5, 0);
    image->addWidget(cmdSecondFile, 5, 1);
    root->addWidget(fraImage);

    // 各機能制御: archive and re-archive switches.
    auto* fraFunction = NewNamed<QGroupBox>(QStringLiteral("fraFunction"), QStringLiteral("各機能制御"), this);
    auto* function = new QHBoxLayout(fraFunction);
    chkArcCheck = NewNamed<QCheckBox>(QStringLiteral("chkArcCheck"), QStringLiteral("圧縮ﾌｧｲﾙ使用"), fraFunction);
    chkReArcCheck[0] = NewNamed<QCheckBox>(QStringLiteral("chkReArcCheck(0)"), QStringLiteral("再圧縮する"), fraFunction);
    chkReArcCheck[1] = NewNamed<QCheckBox>(QStringLiteral("chkReArcCheck(1)"), QStringLiteral("再圧縮確認"), fraFunction);
    function->addWidget(chkArcCheck);
    function->addWidget(chkReArcCheck[0]);
    function->addWidget(chkReArcCheck[1]);
    function->addStretch();
    root->addWidget(fraFunction);

    auto* lower = new QHBoxLayout;
    // スクリーンショットの設定.
    auto* fraScr = NewNamed<QGroupBox>(QStringLiteral("fraScr"), QStringLiteral("スクリーンショットの設定"), this);
    auto* scr = new QGridLayout(fraScr);
    txtScrFile = NewNamed<QLineEdit>(QStringLiteral("txtScrFile"), fraScr);
    cmdScrFile = NewButton(QStringLiteral("cmdScrFile"), QStringLiteral("参照"), fraScr);
    cmdGetScr = NewButton(QStringLiteral("cmdGetScr"), QStringLiteral("取得"), fraScr);
    imgPreScr = new ScrImage(fraScr);
    imgPreScr->setObjectName(QStringLiteral("imgPreScr"));
    imgPreScr->setFixedSize(160, 100);
    scr->addWidget(txtScrFile, 0, 0, 1, 2);
    scr->addWidget(cmdScrFile, 1, 0);
    scr->addWidget(cmdGetScr, 1, 1);
    scr->addWidget(imgPreScr, 0, 2, 2, 1);
    lower->addWidget(fraScr);

    auto* right = new QVBoxLayout;
    // マニュアルドキュメントの設定.
    auto* fraMan = NewNamed<QGroupBox>(QStringLiteral("fraMan"), QStringLiteral("マニュアルドキュメントの設定"), this);
    auto* man = new QGridLayout(fraMan);
    chkMeltManFlag =
        NewNamed<QCheckBox>(QStringLiteral("chkMeltManFlag"), QStringLiteral("圧縮ファイル内のファイルを指定"), fraMan);
    txtManFile = NewNamed<QLineEdit>(QStringLiteral("txtManFile"), fraMan);
    cmdManFile = NewButton(QStringLiteral("cmdManFile"), QStringLiteral("参照"), fraMan);
    man->addWidget(NewLabel(QStringLiteral("lblManFile"), QStringLiteral("マニュアルファイルの指定"), fraMan), 0, 0);
    man->addWidget(chkMeltManFlag, 0, 1);
    man->addWidget(txtManFile, 1, 0);
    man->addWidget(cmdManFile, 1, 1);
    right->addWidget(fraMan);

    // オプション設定: default emulator and one button per emulator.
    auto* fraOption = NewNamed<QGroupBox>(QStringLiteral("fraOption"), QStringLiteral("オプション設定"), this);
    auto* option = new QGridLayout(fraOption);
    cbxDefEmuRun = new QComboBox(fraOption);
    cbxDefEmuRun->setObjectName(QStringLiteral("cbxDefEmuRun"));
    QLabel* lblDefEmuRun = NewLabel(QStringLiteral("lblDefEmuRun"), QStringLiteral("Default Emulator"), fraOption);
    lblDefEmuRun->setBuddy(cbxDefEmuRun);
    option->addWidget(lblDefEmuRun, 0, 0);
    option->addWidget(cbxDefEmuRun, 0, 1, 1, 2);
    // Nine option buttons, three per row, start disabled and captioned "-----". Their handlers get
    // the 1-based number.
    for (int i = 0; i < 9; ++i) {
        QPushButton* b = NewButton(QStringLiteral("cmdEmuOp%1").arg(i + 1), QStringLiteral("-----"), fraOption);
        b->setEnabled(false);
        cmdEmuOp[size_t(i)] = b;
        option->addWidget(b, 1 + i / 3, i % 3);
    }
    right->addWidget(fraOption);
    lower->addLayout(right);
    root->addLayout(lower);

    auto* buttons = new QHBoxLayout;
    cmdNew = NewButton(QStringLiteral("cmdNew"), QStringLiteral("新規登録(&N)"), this);
    cmdApply = NewButton(QStringLiteral("cmdApply"), QStringLiteral("更新"), this);
    cmdOK = NewButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), this);
    cmdCancel = NewButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), this);
    cmdHelpContext = NewButton(QStringLiteral("cmdHelpContext"), QStringLiteral("?"), this);
    buttons->addWidget(cmdNew);
    buttons->addStretch();
    for (QPushButton* b : {cmdApply, cmdOK, cmdCancel, cmdHelpContext})
        buttons->addWidget(b);
    root->addLayout(buttons);
}

void frmLstMake::connectControls()
{
    connect(txtTitle, &QLineEdit::textChanged, this, [this] { txtTitle_Change(); });
    connect(txtComment, &QPlainTextEdit::textChanged, this, [this] { txtComment_Change(); });
    for (int i = 0; i < 5; ++i)
        connect(cbxColFile[size_t(i)], &QComboBox::editTextChanged, this, [this, i] { cbxColFile_Change(i); });
    connect(txtJituFile, &QLineEdit::textChanged, this, [this] { txtJituFile_Change(); });
    connect(txtFileName, &QLineEdit::textChanged, this, [this] { txtFileName_Change(); });
    connect(txtScrFile, &QLineEdit::textChanged, this, [this] { txtScrFile_Change(); });
    connect(chkArcCheck, &QCheckBox::toggled, this, [this] { chkArcCheck_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(chkReArcCheck[size_t(i)], &QCheckBox::toggled, this, [this, i] { chkReArcCheck_Click(i); });
    connect(chkMeltManFlag, &QCheckBox::toggled, this, [this] { chkMeltManFlag_Click(); });
    connect(cmdJituFile, &QPushButton::clicked, this, [this] { cmdJituFile_Click(); });
    connect(cmdFileName, &QPushButton::clicked, this, [this] { cmdFileName_Click(); });
    connect(cmdSecondFile, &QPushButton::clicked, this, [this] { cmdSecondFile_Click(); });
    connect(cmdScrFile, &QPushButton::clicked, this, [this] { cmdScrFile_Click(); });
    connect(cmdGetScr, &QPushButton::clicked, this, [this] { cmdGetScr_Click(); });
    connect(cmdManFile, &QPushButton::clicked, this, [this] { cmdManFile_Click(); });
    for (int i = 0; i < 9; ++i)
        connect(cmdEmuOp[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdEmuOp_Click(i + 1); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelpContext, &QPushButton::clicked, this, [this] { cmdHelpContext_Click(); });
}

bool frmLstMake::eventFilter(QObject* watched, QEvent* event)
{
    // Key events update BackSpaceFlag before normal handling. cbxColFile_Change passes it to the
    // completion and then clears it.
    BackSpaceFlag = ColComboKeyFlag(cbxColFile, watched, event, BackSpaceFlag);
    return QDialog::eventFilter(watched, event);
}

// The in-use state lives only in the box's base colour: white means in use, the window colour
// means not. BoxInUse reads it back by comparing with pure white.
void frmLstMake::SetBoxInUse(QLineEdit* box, bool inUse)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, inUse ? QColor(255, 255, 255) : palette().color(QPalette::Window));
    box->setPalette(p);
}

bool frmLstMake::BoxInUse(const QLineEdit* box) const
{
    return box->palette().color(QPalette::Base) == QColor(255, 255, 255);
}

void frmLstMake::SetSecondFileInUse(bool inUse)
{
    SetBoxInUse(txtSecondFile, inUse);
    txtSecondFile->setEnabled(inUse);
    lblSecondFile->setEnabled(inUse);
    cmdSecondFile->setEnabled(inUse);
}

QString frmLstMake::CommentText() const
{
    QString text = txtComment->toPlainText();
    text.replace(u'\n', kCrLf);
    return text;
}

// CR LF is turned into LF first, then any lone CR. Example: "a\r\nb\rc" becomes "a\nb\nc".
void frmLstMake::SetCommentText(const QString& text)
{
    QString plain = text;
    plain.replace(kCrLf, QStringLiteral("\n"));
    plain.replace(u'\r', u'\n');
    txtComment->setPlainText(plain);
}

// ---- load, new title ------------------------------------------------------------

void frmLstMake::Form_Load()
{
    for (int i = 0; i < 5; ++i)
        LoadColFile(int16_t(i), *colBoxes_[size_t(i)]);
    lblFreeColName1->setText(trimBlanks(Cfg.FreeColName1.str()));
    lblFreeColName2->setText(trimBlanks(Cfg.FreeColName2.str()));

    const std::optional<int32_t> selected = selectedPosition();
    if (Lst.GetLstMaxCnt() < 1 || !selected) {
        cmdNew_Click();
        return;
    }

    InitLstMake();
    cmdNew->setEnabled(true);
    EditFlag = 1;
    LstSeekPointer = *selected;
    bool read = false;
    try {
        read = LstSeekPointer > 0 && Lst.GetLst(LstSeekPointer);
    } catch (const std::exception&) {
        read = false;
    }
    if (!read) {
        warn(QStringLiteral("選択されたアイテムが読み込めませんでした。"));
        cmdNew_Click();
        return;
    }

    // Only the exact stored value 1 ticks the switch.
    chkArcCheck->setChecked(Lst.GetArcCheckFlag() == 1);

    // The path handler compares with this and keeps the loaded fields.
    OldJituFile = EffectivePath(ImagePath[CurHardWare], Lst.GetJituFile());
    txtJituFile->setText(Lst.GetJituFile());
    OldJituFile.clear();

    txtFileName->setText(Lst.GetStartFileName());
    txtTitle->setText(Lst.GetTitle());
    SetLstForm(*this);

    // The stored value is the number of re-archive boxes ticked: 1 ticks the first, 2 ticks both.
    const u8 reArc = Lst.GetReArcCheckFlag();
    if (reArc == 1 || reArc == 2)
        chkReArcCheck[0]->setChecked(true);
    if (reArc == 2)
        chkReArcCheck[1]->setChecked(true);

    const QString second = Lst.GetSecondFile();
    txtSecondFile->setText(second);
    // The further-file box is in use only when the stored title has further files.
    SetSecondFileInUse(!second.isEmpty());

    // After the start file: the stored screenshot wins over the search.
    txtScrFile->setText(Lst.GetScrFile());

    // Any family other than PC-88 and FM-7 reads the X1 options.
    switch (CurHardWare) {
    case HardWarePC88: Lst.GetEmuOpt88(); break;
    case HardWareFM7: Lst.GetEmuOptFM(); break;
    default: Lst.GetEmuOptX1(); break;
    }

    chkMeltManFlag->setChecked(Lst.GetMeltManFlag() == 1);
    txtManFile->setText(Lst.GetManFile());
    const int defEmu = Lst.GetDefEmuRun();
    // A stored default beyond the combo's entries falls back to the first entry.
    cbxDefEmuRun->setCurrentIndex(defEmu < cbxDefEmuRun->count() ? defEmu : 0);

    ReloadFlag = 1;
}

void frmLstMake::InitLstMake()
{
    txtTitle->setEnabled(true);
    txtTitle->clear();
    for (int i = 0; i < 5; ++i) {
        // Emptying a box completes nothing.
        BackSpaceFlag = 1;
        cbxColFile[size_t(i)]->setEnabled(true);
        colBoxes_[size_t(i)]->setText(QString());
        QPalette p = cbxColFile[size_t(i)]->palette();
        p.setColor(QPalette::Base, QColor(255, 255, 255));
        cbxColFile[size_t(i)]->setPalette(p);
    }
    txtComment->setEnabled(true);
    txtComment->clear();

    // The archive switch is offered only when the boot directory is usable.
    chkArcCheck->setEnabled(BootDirUsable());
    chkArcCheck->setChecked(false);
    for (QCheckBox* c : chkReArcCheck) {
        c->setEnabled(false);
        c->setChecked(false);
    }
    // What follows the archive switch follows it from the start, also when
    // unticking it changed nothing.
    chkMeltManFlag->setEnabled(chkArcCheck->isChecked());

    txtFileName->clear();
    UpdateGetScr();
    cmdFileName->setEnabled(false);
    txtJituFile->setEnabled(true);
    txtJituFile->clear();
    cmdJituFile->setEnabled(true);
    // Every field of the title starts empty, also those the path handler
    // clears only when the path had a text.
    txtSecondFile->clear();
    SetSecondFileInUse(false);
    chkMeltManFlag->setChecked(false);
    txtManFile->clear();

    SetFamilyControls();

    txtScrFile->setEnabled(true);
    txtScrFile->clear();
    cmdScrFile->setEnabled(true);
    ShowScrDefault(*imgPreScr);

    for (QLineEdit* box : {txtTitle, txtJituFile, txtScrFile})
        SetBoxInUse(box, true);
    QPalette p = txtComment->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 255));
    txtComment->setPalette(p);
    SetBoxInUse(txtFileName, false);
    cmdOK->setEnabled(true);
    cmdApply->setEnabled(true);
    cbxDefEmuRun->setEnabled(true);
}

// A failure in InitLst is ignored here. LstSeekPointer becomes the next free position; SaveLstMake
// treats 0 as no room. EditFlag 0 marks a new title, and New stays off until it is stored.
void frmLstMake::cmdNew_Click()
{
    try {
        Lst.InitLst(CurHardWare);
    } catch (const std::exception&) {
        // The list is read again when the title is stored; that reports it.
    }
    InitLstMake();
    TakeDefaultEmuOpt(CurHardWare);
    LstSeekPointer = Lst.GetLstMaxSeekPointer();
    EditFlag = 0;
    cmdNew->setEnabled(false);
}

// Only the record's non-empty fields overwrite the form, so after a text import the boxes the
// import left empty keep what was typed.
void SetLstForm(frmLstMake& form)
{
    const auto put = [](QComboBox* box, const QString& text) {
        if (!text.isEmpty())
            box->setEditText(text);
    };
    if (const QString t = Lst.GetTitle(); !t.isEmpty())
        form.txtTitle->setText(t);
    put(form.cbxColFile[0], Lst.GetGenre());
    put(form.cbxColFile[1], Lst.GetMaker());
    put(form.cbxColFile[2], Lst.GetColumn1());
    put(form.cbxColFile[3], Lst.GetColumn2());
    put(form.cbxColFile[4], Lst.GetSaleDate());
    if (const QString c = Lst.GetComment(); !c.isEmpty())
        form.SetCommentText(c);
}

// ---- title and category fields ----------------------------------------------------

void frmLstMake::txtTitle_Change()
{
    const QString text = txtTitle->text();
    // Setting the fitted text fires this handler again. The text then fits, so nothing more
    // changes.
    const QString fitted = FitTextBytes(text, kTitleBytes, 1, kTitleBytes);
    if (fitted != text)
        txtTitle->setText(fitted);
}

void frmLstMake::txtComment_Change()
{
    // The box's own limit on what can be typed; the stored width is checked
    // when the title is saved.
    if (commentLimiting_)
        return;
    QString stored = CommentText();
    if (stored.size() <= kCommentTyped)
        return;
    stored.truncate(kCommentTyped);
    // A cut that splits a CR LF leaves a lone CR, which is dropped. Example: a cut at 520 ending
    // in "\r" keeps 519 characters.
    if (stored.endsWith(u'\r'))
        stored.chop(1);
    commentLimiting_ = true;
    SetCommentText(stored);
    txtComment->moveCursor(QTextCursor::End);
    commentLimiting_ = false;
}

void frmLstMake::cbxColFile_Change(int Index)
{
    CompleteColText(int16_t(Index), BackSpaceFlag, *colBoxes_[size_t(Index)]);
    BackSpaceFlag = 0;
}

// ---- check and save --------------------------------------------------------------

bool frmLstMake::checkFails(bool failed, const QString& message)
{
    if (failed) {
        warn(message);
        CheckErrFlag = 1;
    }
    return failed;
}

// The first failure stops the check with one message. The order is: required fields, manual name,
// comment bytes, then characters cp932 cannot hold in any field, then field widths.
void frmLstMake::CheckLstMake()
{
    const QString title = trimBlanks(txtTitle->text());
    const QString jitu = trimBlanks(txtJituFile->text());
    const QString start = trimBlanks(txtFileName->text());
    const QString second = trimBlanks(txtSecondFile->text());
    const QString scr = trimBlanks(txtScrFile->text());
    const QString man = trimBlanks(txtManFile->text());
    const QString comment = trimBlanks(CommentText());

    if (checkFails(title.isEmpty(), QStringLiteral("ソフトのタイトルを入力してください！")))
        return;
    if (checkFails(jitu.isEmpty(), QStringLiteral("対象イメージを指定してください！")))
        return;
    if (checkFails(start.isEmpty(), QStringLiteral("スタートファイル名を指定してください！")))
        return;
    if (checkFails(chkMeltManFlag->isChecked() && man.isEmpty(),
                   QStringLiteral("圧縮ファイル内のマニュアルドキュメントファイルを指定して下さい。")))
        return;
    if (checkFails(!man.isEmpty() && !IsManualExt(GetExt(man)),
                   QStringLiteral("マニュアルドキュメントファイル指定が間違っています。")))
        return;
    if (checkFails(!comment.isEmpty() && plat::cp932Length(comment) > kCommentBytes,
                   QStringLiteral("コメントは500バイト(半角500字、全角250字、改行2バイト含む)までです！")))
        return;

    // A text the list file cannot hold is refused rather than stored cut or
    // changed; the message names the character and the field.
    struct Field {
        QString text;
        QString name;
        int bytes; // the width checked here; 0 when the box keeps to it itself
    };
    // The same further-file width as the picker: 256 bytes for PC-88, otherwise 100.
    const int secondBytes = CurHardWare == HardWarePC88 ? 256 : 100;
    // The free columns by the names the user gave them (their labels show
    // them with every "&" doubled).
    const QString freeCol1 = trimBlanks(Cfg.FreeColName1.str());
    const QString freeCol2 = trimBlanks(Cfg.FreeColName2.str());
    const Field fields[] = {
        {title, QStringLiteral("タイトル"), 0},
        {comment, QStringLiteral("コメント"), 0},
        {jitu, QStringLiteral("イメージ指定"), kPathBytes},
        {start, QStringLiteral("スタートアップイメージ名"), kStartFileBytes},
        {second, QStringLiteral("2番目以降のイメージ名"), secondBytes},
        {scr, QStringLiteral("スクリーンショット"), kPathBytes},
        {man, QStringLiteral("マニュアルファイル"), kPathBytes},
        {cbxColFile[0]->currentText(), QStringLiteral("ジャンル"), 0},
        {cbxColFile[1]->currentText(), QStringLiteral("メーカー"), 0},
        {cbxColFile[2]->currentText(), freeCol1.isEmpty() ? QStringLiteral("Free Col1") : freeCol1, 0},
        {cbxColFile[3]->currentText(), freeCol2.isEmpty() ? QStringLiteral("Free Col2") : freeCol2, 0},
        {cbxColFile[4]->currentText(), QStringLiteral("発売時期"), 0},
    };
    for (const Field& f : fields) {
        const QString refusal = plat::cp932Refusal(f.text, f.name);
        if (checkFails(!refusal.isEmpty(), refusal))
            return;
    }
    // Only fields with a width above 0 are measured here. The title and comment are limited
    // elsewhere.
    for (const Field& f : fields) {
        if (checkFails(f.bytes > 0 && plat::cp932Length(f.text) > f.bytes,
                       f.name + QStringLiteral("が長すぎます（%1バイトまで）").arg(f.bytes)))
            return;
    }
}

// Checks the form first; a failed check saves nothing. A new title without a free position is
// refused. The form is then copied into Lst and written at LstSeekPointer. A torn record gets its
// own message, and any other failure a message matching EditFlag. After a write the main list is
// updated and the column lists are extended. Only fromOk closes the dialog.
bool frmLstMake::SaveLstMake(bool fromOk)
{
    CheckErrFlag = 0;
    CheckLstMake();
    if (CheckErrFlag == 1)
        return false;
    if (EditFlag != 1 && LstSeekPointer == 0) {
        // No position is left for a new title.
        warn(Lst.FullListReason() + kCrLf + QStringLiteral("アイテムは登録されていません。"));
        return false;
    }

    // currentIndex is -1 when the combo is empty; that is stored as 0.
    Lst.SetDefEmuRun(u8(std::max(0, cbxDefEmuRun->currentIndex())));
    Lst.SetArcCheckFlag(chkArcCheck->isChecked() ? 1 : 0);
    // Stores the number of re-archive boxes ticked, 0 to 2.
    Lst.SetReArcCheckFlag(u8((chkReArcCheck[0]->isChecked() ? 1 : 0) + (chkReArcCheck[1]->isChecked() ? 1 : 0)));
    Lst.SetTitle(txtTitle->text());
    Lst.SetGenre(cbxColFile[0]->currentText());
    Lst.SetMaker(cbxColFile[1]->currentText());
    Lst.SetColumn1(cbxColFile[2]->currentText());
    Lst.SetColumn2(cbxColFile[3]->currentText());
    Lst.SetSaleDate(cbxColFile[4]->currentText());
    Lst.SetComment(CommentText());
    Lst.SetJituFile(txtJituFile->text());
    Lst.SetStartFileName(txtFileName->text());
    Lst.SetSecondFile(txtSecondFile->text());
    Lst.SetScrFile(txtScrFile->text());
    Lst.SetMeltManFlag(chkMeltManFlag->isChecked() ? 1 : 0);
    Lst.SetManFile(txtManFile->text());

    bool written = false;
    try {
        written = Lst.SetLst(LstSeekPointer);
    } catch (const LstRecordTornError& e) {
        // The stored title was written over part way; only another save mends it.
        warn(QStringLiteral("リストを更新できませんでした。") + kCrLf + e.listFile + QStringLiteral(" の「")
             + e.storedTitle + QStringLiteral("」は途中までしか書き込まれておらず、壊れているかもしれません。")
             + kCrLf + QStringLiteral("ディスクの空きを確かめてから、もう一度保存してください。"));
        return false;
    } catch (const std::exception&) {
        written = false;
    }
    if (!written) {
        warn(EditFlag == 1 ? QStringLiteral("リストを更新できませんでした。") + kCrLf
                                 + QStringLiteral("アイテムは変更されていません。")
                           : QStringLiteral("リストに登録できませんでした。") + kCrLf
                                 + QStringLiteral("アイテムは登録されていません。"));
        return false;
    }

    updateMainList();

    // Unless ColNonMakeFlag is 1, each column's text is offered to its list file. A text the file
    // accepts is added to the combo as well, and texts that fail are listed with their file in one
    // warning.
    if (Cfg.ColNonMakeFlag != 1) {
        QStringList unwritten;
        for (int i = 0; i < 5; ++i) {
            const QString text = cbxColFile[size_t(i)]->currentText();
            bool failed = false;
            if (AddColFileItem(int16_t(i), 0, text, &failed))
                colBoxes_[size_t(i)]->addItem(trimBlanks(text));
            if (failed) {
                int width = 0, oldWidth = 0;
                QString file;
                GetColFileInfo(int16_t(i), width, oldWidth, file);
                unwritten << file + QStringLiteral("（") + trimBlanks(text) + u'）';
            }
        }
        // The title is stored; only the list of offered values misses the text.
        if (!unwritten.isEmpty())
            warn(QStringLiteral("次の一覧ファイルに書き込めませんでした。タイトルは保存されています。") + kCrLf + kCrLf
                 + unwritten.join(kCrLf));
    }

    if (fromOk) {
        ReloadFlag = 0;
        done(QDialog::Accepted);
    }
    return true;
}

// An edit rebuilds the existing row. A new title adds a row, updates the caption count and selects
// the row. It also switches to edit mode, so the next save updates the same record instead of
// adding another.
void frmLstMake::updateMainList()
{
    if (EditFlag == 1) {
        // The main window rebuilds the row (texts and icon) from the record
        // just stored; it keeps its place, key and selection.
        callHook(EditorHooks.updateListRow, LstSeekPointer);
        inform(QStringLiteral("リストを更新しました"));
    } else {
        callHook(EditorHooks.addListRow, LstSeekPointer);
        callHook(EditorHooks.setCaptionCount, Lst.GetLstMaxCnt());
        EditFlag = 1;
        callHook(EditorHooks.selectListRow, LstSeekPointer); // the new title's own row
        inform(QStringLiteral("リストを登録しました"));
        cmdNew->setEnabled(true);
    }
    callHook(EditorHooks.showSelectedTitle);
}

// ---- buttons and closing -----------------------------------------------------------

void frmLstMake::cmdOK_Click() { SaveLstMake(true); }

void frmLstMake::cmdApply_Click() { SaveLstMake(false); }

void frmLstMake::cmdCancel_Click() { reject(); }

void frmLstMake::cmdHelpContext_Click() { callHook(EditorHooks.showHelp, this, 0); }

// Runs the unload once before closing, however the dialog is closed.
void frmLstMake::done(int result)
{
    if (!unloaded_) {
        unloaded_ = true;
        Form_Unload();
    }
    QDialog::done(result);
}

void frmLstMake::Form_Unload()
{
    // The current record goes back to the stored title, whatever the dialog
    // (or a text import) wrote into it.
    if (ReloadFlag != 1 || Lst.GetLstMaxCnt() < 1)
        return;
    const std::optional<int32_t> selected = selectedPosition();
    if (!selected)
        return;
    const int32_t position = *selected;
    try {
        if (position > 0)
            Lst.GetLst(position);
    } catch (const std::exception&) {
        // Nothing to restore from.
    }
}
