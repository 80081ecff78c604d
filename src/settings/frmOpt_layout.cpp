// frmOpt: building the three pages and their controls.
#include "settings/frmOpt.h"
#include "settings/dialogcfg.h"
#include "settings/frmOpt_tables.h"

#include "platform/qt/formcontrols.h"
#include "platform/qt/twips.h"
#include "widgets/scrimage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

using namespace optui;

namespace {

// Builds a control name from a table base and an index. control() later looks up exactly this
// result, so it must agree with names the tables spell out, such as optWinAppearance(0) in
// kDependants.
QString indexed(const char* base, int i) { return IndexedName(QString::fromLatin1(base), i); }

// The group box is not registered, so its caption is only seen on screen and it cannot be looked
// up by name.
QGroupBox* titledFrame(const QString& caption, QWidget* parent) { return new QGroupBox(caption, parent); }

// A dependant frame: drawn, but without a caption.
void indent(QWidget* w, QBoxLayout* into, int pixels)
{
    // The fixed spacing puts w to the right of its master, and stretch 1 lets it fill the rest of
    // the row. Every caller passes px(240).
    auto* line = new QHBoxLayout;
    line->addSpacing(pixels);
    line->addWidget(w, 1);
    into->addLayout(line);
}

// The default screenshot's preview: the picture in its own colours, also
// while the frame around it is out of use (a disabled label would grey it).
class DefScrPreview : public ScrImage {
public:
    using ScrImage::ScrImage;

protected:
    // Replaces the base painting entirely: only the frame and the pixmap are drawn, through the
    // style with no enabled state. A null pixmap leaves just the frame.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        drawFrame(&painter);
        if (const QPixmap shown = pixmap(); !shown.isNull())
            style()->drawItemPixmap(&painter, contentsRect(), int(alignment()), shown);
    }
};

} // namespace

// The sizes in this file are in twips and are turned into pixels for this widget's screen.
int frmOpt::px(int twips) const { return TwipsToPixels(this, twips); }

// The key is objectName(), so the name must be set before this call. A second control with the
// same name replaces the first in the lookup.
void frmOpt::registerControl(QWidget* w) { controls_.insert(w); }

QCheckBox* frmOpt::newCheck(const QString& name, const QString& caption, QWidget* parent)
{
    // Registration makes the box reachable by name for Check() bindings and kDependants.
    auto* c = NewNamed<QCheckBox>(name, caption, parent);
    registerControl(c);
    return c;
}

QRadioButton* frmOpt::newOption(const QString& name, const QString& caption, QWidget* parent)
{
    auto* o = NewNamed<QRadioButton>(name, caption, parent);
    registerControl(o);
    return o;
}

QLineEdit* frmOpt::newEdit(const QString& name, QWidget* parent)
{
    auto* e = NewNamed<QLineEdit>(name, parent);
    registerControl(e);
    return e;
}

QPushButton* frmOpt::newButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = NewButton(name, caption, parent);
    registerControl(b);
    return b;
}

QFrame* frmOpt::newFrame(const QString& name, QWidget* parent)
{
    auto* f = NewNamed<QFrame>(name, parent);
    // A visible border, unlike the borderless page frames, marks a group of dependants.
    f->setFrameShape(QFrame::StyledPanel);
    registerControl(f);
    return f;
}

void frmOpt::buildUi()
{
    setObjectName(QStringLiteral("frmOpt"));
    setWindowTitle(QStringLiteral("TESSARO ｵﾌﾟｼｮﾝ"));
    // Help comes from cmdHelpContext instead of the title-bar "?" button.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    tbsOptions_ = new QTabBar(this);
    tbsOptions_->setObjectName(QStringLiteral("tbsOptions"));
    // Tab i belongs to page frame fraOp_[i], in this order.
    for (const char16_t* tab : {u"設定１（基本）", u"設定２（拡張）", u"フィルタ順序"})
        tbsOptions_->addTab(QString::fromUtf16(tab));
    registerControl(tbsOptions_);

    // The pages are frames without border ("基本設定", "拡張設定", "フィルタ"
    // are their captions, never shown) lying on top of each other, 430 twips
    // from the top; only the selected tab's page is visible.
    const std::array<QWidget* (frmOpt::*)(), 3> builders = {&frmOpt::buildBasicPage, &frmOpt::buildExtendedPage,
                                                             &frmOpt::buildFilterPage};
    // The union of the three size hints, so every page gets the largest width and height and
    // switching tabs never resizes the dialog.
    QSize pageSize;
    for (int i = 0; i < 3; ++i) {
        auto* frame = new QFrame(this);
        frame->setObjectName(indexed("fraOp", i));
        frame->setFrameShape(QFrame::NoFrame);
        registerControl(frame);
        auto* holder = new QVBoxLayout(frame);
        holder->setContentsMargins(0, 0, 0, 0);
        // Calls the page builder through its member pointer and puts the page inside the
        // borderless frame.
        holder->addWidget((this->*builders[size_t(i)])());
        // The stretch keeps each page's controls at the top of the shared height.
        holder->addStretch(1);
        fraOp_[size_t(i)] = frame;
        // Takes the larger width and height, for example 400x300 and 350x420 give 400x420.
        pageSize = pageSize.expandedTo(frame->sizeHint());
    }

    const auto [cmdHelpContext, cmdOK, cmdCancel, cmdApply] = MakeDialogButtons(this);
    // Registered so the buttons can be found by name like every other control.
    for (QPushButton* b : {cmdHelpContext, cmdOK, cmdCancel, cmdApply})
        registerControl(b);

    const int margin = px(120);
    const int pagesTop = px(430);
    // The tab bar fills the 430 twips above the pages, which all sit at the same spot.
    tbsOptions_->setGeometry(margin, 0, pageSize.width(), pagesTop);
    for (QFrame* frame : fraOp_)
        frame->setGeometry(margin, pagesTop, pageSize.width(), pageSize.height());
    const int buttonsTop = pagesTop + pageSize.height() + margin;
    // Buttons are 1095 by 375 twips, but never shorter than the style's own button height.
    const QSize button(px(1095), std::max(px(375), cmdOK->sizeHint().height()));
    int x = margin + pageSize.width();
    // Buttons are placed right to left from the page's right edge. With a right edge of 408, width
    // 73 and margin 8, Apply lands at 335, Cancel at 254 and OK at 173.
    for (QPushButton* b : {cmdApply, cmdCancel, cmdOK}) {
        x -= button.width();
        b->setGeometry(x, buttonsTop, button.width(), button.height());
        x -= margin;
    }
    // The help button is a square of button height, at the left margin.
    cmdHelpContext->setGeometry(margin, buttonsTop, button.height(), button.height());
    // The dialog cannot be resized, since every control above has a fixed geometry.
    setFixedSize(margin * 2 + pageSize.width(), buttonsTop + button.height() + margin);

    // Only page 0 starts visible, matching tab 0, the current tab of a new tab bar.
    for (int i = 1; i < 3; ++i)
        fraOp_[size_t(i)]->setVisible(false);
}

QWidget* frmOpt::buildBasicPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);

    auto* selectFrame = titledFrame(QStringLiteral("起動時選択アイテムの設定"), page);
    auto* selectBox = new QVBoxLayout(selectFrame);
    const OptionPair& select = kOptionPairs[0];
    // Buttons get ids 0 and 1 below, in the same order as the captions here.
    for (int i = 0; i < 2; ++i)
        selectBox->addWidget(newOption(indexed(select.base, i), QString::fromUtf16(select.captions[size_t(i)]), selectFrame));
    grid->addWidget(selectFrame, 0, 0);

    // The wait is changed with the up-down only; the box just shows it.
    auto* waitFrame = titledFrame(QStringLiteral("KeySend時Wait"), page);
    auto* waitLine = new QHBoxLayout(waitFrame);
    QLineEdit* wait = newEdit(QStringLiteral("txtWinSendWait"), waitFrame);
    NameTextBox(wait, QStringLiteral("KeySend時Wait"));
    // The value goes from 500 to 1500, so four characters are enough.
    wait->setReadOnly(true);
    wait->setMaxLength(4);
    wait->setAlignment(Qt::AlignRight);
    wait->setFixedWidth(px(700));
    updWinSendWait_ = new QSpinBox(waitFrame);
    updWinSendWait_->setObjectName(QStringLiteral("updWinSendWait"));
    // Steps of 25 between 500 and 1500, starting at 750, the factory WinSendWait.
    updWinSendWait_->setRange(500, 1500);
    updWinSendWait_->setSingleStep(25);
    updWinSendWait_->setValue(750);
    // Only its arrows are shown: its own text box takes no typing.
    if (auto* own = updWinSendWait_->findChild<QLineEdit*>()) {
        own->setReadOnly(true);
        // A zero width leaves only the arrows of the spin box visible.
        own->setFixedWidth(0);
    }
    // Width equal to height makes the arrow column square.
    updWinSendWait_->setFixedWidth(updWinSendWait_->sizeHint().height());
    registerControl(updWinSendWait_);
    waitLine->addWidget(wait);
    waitLine->addWidget(updWinSendWait_);
    waitLine->addWidget(new QLabel(QStringLiteral("ms"), waitFrame));
    waitLine->addStretch(1);
    grid->addWidget(waitFrame, 0, 1);

    auto* left = new QVBoxLayout;
    // Check() ends the program when a name is missing from kChecks, so a typo here shows up at
    // once.
    left->addWidget(newCheck(QStringLiteral("chkScrAutoRead"), QString::fromUtf16(Check("chkScrAutoRead").caption), page));
    left->addWidget(newCheck(QStringLiteral("chkArcSerch"), QString::fromUtf16(Check("chkArcSerch").caption), page));
    // The re-archive boxes have no CheckBinding in kChecks, so their captions are written here.
    left->addWidget(newCheck(QStringLiteral("chkReArcCheck(0)"), QStringLiteral("圧縮ﾌｧｲﾙ選択時 [再圧縮] をチェック"), page));
    // Indented under chkReArcCheck(0), its master in kDependants.
    indent(newCheck(QStringLiteral("chkReArcCheck(1)"), QStringLiteral("[再圧縮確認]をチェック "), page), left, px(240));
    left->addWidget(
        newCheck(QStringLiteral("chkScrSearchRead"), QString::fromUtf16(Check("chkScrSearchRead").caption), page));
    left->addWidget(
        newCheck(QStringLiteral("chkWinChangeFlag"), QString::fromUtf16(Check("chkWinChangeFlag").caption), page));
    QFrame* appearance = newFrame(QStringLiteral("fraWinAppearance"), page);
    auto* appearanceBox = new QHBoxLayout(appearance);
    auto* lblWinAppearance = new QLabel(QStringLiteral("起動位置の指定"), appearance);
    lblWinAppearance->setObjectName(QStringLiteral("lblWinAppearance"));
    // The label is registered because kDependants names lblWinAppearance among chkWinChangeFlag's
    // dependants.
    registerControl(lblWinAppearance);
    appearanceBox->addWidget(lblWinAppearance);
    const OptionPair& place = kOptionPairs[1];
    for (int i = 0; i < 2; ++i)
        appearanceBox->addWidget(
            newOption(indexed(place.base, i), QString::fromUtf16(place.captions[size_t(i)]), appearance));
    // The whole frame follows chkWinChangeFlag, placed just above it.
    indent(appearance, left, px(240));
    // These check boxes span both grid columns of row 1.
    grid->addLayout(left, 1, 0, 1, 2);

    auto* dblFrame = titledFrame(QStringLiteral("リストの ダブルクリック 時処理"), page);
    auto* dblBox = new QVBoxLayout(dblFrame);
    const OptionPair& dbl = kOptionPairs[2];
    for (int i = 0; i < 2; ++i)
        dblBox->addWidget(newOption(indexed(dbl.base, i), QString::fromUtf16(dbl.captions[size_t(i)]), dblFrame));
    grid->addWidget(dblFrame, 2, 0);

    auto* colFrame = titledFrame(QStringLiteral("任意カラムの名称"), page);
    auto* colGrid = new QGridLayout(colFrame);
    for (int i = 0; i < 2; ++i) {
        const QString label = QStringLiteral("Column %1名称").arg(i + 1);
        // The boxes are named txtFreeColName1 and txtFreeColName2, the labels "Column 1名称" and
        // "Column 2名称".
        QLineEdit* name = newEdit(QStringLiteral("txtFreeColName%1").arg(i + 1), colFrame);
        NameTextBox(name, label, colFrame->title());
        colGrid->addWidget(new QLabel(label, colFrame), i, 0);
        colGrid->addWidget(name, i, 1);
    }
    grid->addWidget(colFrame, 2, 1);

    // Each option pair is one group: selecting one clears the other, and a
    // stored index outside the pair leaves both clear.
    for (const OptionPair& pair : kOptionPairs) {
        // A QButtonGroup is exclusive by default. Ids 0 and 1 equal the index an OptionPair writes
        // into its field, and option() ends the program if a pair was not built on this page.
        auto* group = new QButtonGroup(page);
        for (int i = 0; i < 2; ++i)
            group->addButton(option(indexed(pair.base, i)), i);
    }
    return page;
}

QWidget* frmOpt::buildExtendedPage()
{
    auto* page = new QWidget;
    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);

    box->addWidget(newCheck(QStringLiteral("chkTaskIn"), QString::fromUtf16(Check("chkTaskIn").caption), page));
    // The dependant frame of chkTaskIn, holding chkTaskRunForm.
    QFrame* taskFrame = newFrame(QStringLiteral("fraTaskIn"), page);
    (new QVBoxLayout(taskFrame))
        ->addWidget(newCheck(QStringLiteral("chkTaskRunForm"), QString::fromUtf16(Check("chkTaskRunForm").caption),
                             taskFrame));
    indent(taskFrame, box, px(240));

    box->addWidget(newCheck(QStringLiteral("chkTxtIn"), QString::fromUtf16(Check("chkTxtIn").caption), page));
    // The dependant frame of chkTxtIn, holding chkTxtInConv.
    QFrame* txtFrame = newFrame(QStringLiteral("fraTxtIn"), page);
    (new QVBoxLayout(txtFrame))
        ->addWidget(
            newCheck(QStringLiteral("chkTxtInConv"), QString::fromUtf16(Check("chkTxtInConv").caption), txtFrame));
    indent(txtFrame, box, px(240));

    // The Java path is not tied to any check box, so it is always enabled.
    auto* javaFrame = titledFrame(QStringLiteral("JavaVM(JDKorJRE)を指定"), page);
    auto* javaGrid = new QGridLayout(javaFrame);
    const QString javaLabel = QStringLiteral("JavaVM指定(java.exe, javaw.exe)");
    javaGrid->addWidget(new QLabel(javaLabel, javaFrame), 0, 0, 1, 2);
    QLineEdit* javaPath = newEdit(QStringLiteral("txtJavaVMPath"), javaFrame);
    NameTextBox(javaPath, javaLabel, javaFrame->title());
    javaPath->setMinimumWidth(px(4500));
    javaGrid->addWidget(javaPath, 1, 0);
    javaGrid->addWidget(newButton(QStringLiteral("cmdJavaVMPath"), QStringLiteral("参照"), javaFrame), 1, 1);
    box->addWidget(javaFrame);

    box->addWidget(newCheck(QStringLiteral("chkDefScrFlag"), QString::fromUtf16(Check("chkDefScrFlag").caption), page));
    QFrame* scrFrame = newFrame(QStringLiteral("fraDefScr"), page);
    auto* scrGrid = new QGridLayout(scrFrame);
    QLineEdit* scrPath = newEdit(QStringLiteral("txtDefScrPath"), scrFrame);
    // The box's caption is the switch above it.
    NameTextBox(scrPath, QString::fromUtf16(Check("chkDefScrFlag").caption));
    scrGrid->addWidget(scrPath, 0, 0);
    scrGrid->addWidget(newButton(QStringLiteral("cmdDefScr"), QStringLiteral("参照"), scrFrame), 0, 1);
    // The preview class keeps the image in colour while fraDefScr is disabled by an unticked
    // chkDefScrFlag.
    imgDefScr_ = new DefScrPreview(scrFrame);
    imgDefScr_->setObjectName(QStringLiteral("imgDefScr"));
    // A fixed 2400 by 1800 twip box, a 4:3 shape.
    imgDefScr_->setFixedSize(px(2400), px(1800));
    registerControl(imgDefScr_);
    scrGrid->addWidget(imgDefScr_, 1, 0, 1, 2, Qt::AlignLeft);
    indent(scrFrame, box, px(240));
    return page;
}

QWidget* frmOpt::buildFilterPage()
{
    auto* page = new QWidget;
    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(
        newCheck(QStringLiteral("chkColNonMakeFlag"), QString::fromUtf16(Check("chkColNonMakeFlag").caption), page));

    auto* filterFrame = titledFrame(QStringLiteral("フィルタオプション （並べ替えのみ）"), page);
    auto* grid = new QGridLayout(filterFrame);
    // Six rows, one per FileKind index 0 to 5, in kFilterLabels order. LoadFilter(kind) fills the
    // combo of row kind.
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(QString::fromUtf16(kFilterLabels[size_t(i)]), filterFrame);
        label->setObjectName(indexed("lblFilter", i));
        registerControl(label);
        auto* combo = new QComboBox(filterFrame);
        // The indexed names lblFilter(i), cbxFilter(i) and cmdFilter(i) tie each row to its kind
        // number.
        combo->setObjectName(indexed("cbxFilter", i));
        combo->setMinimumWidth(px(3000));
        registerControl(combo);
        // The buddy links each label to its combo box for keyboard focus.
        label->setBuddy(combo);
        grid->addWidget(label, i, 0);
        grid->addWidget(combo, i, 1);
        grid->addWidget(newButton(indexed("cmdFilter", i), QStringLiteral("設定"), filterFrame), i, 2);
    }
    box->addWidget(filterFrame);
    return page;
}
