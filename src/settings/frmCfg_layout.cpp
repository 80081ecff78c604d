// frmCfg: building the three family pages and their controls.
#include "settings/frmCfg.h"
#include "settings/frmCfg_tables.h"

#include "platform/qt/formcontrols.h"
#include "store/emulators.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

using namespace cfgui;

namespace {

// Accepts a QString name where the tables' helper of the same name takes a char pointer.
QString indexed(const QString& name, int i)
{
    return IndexedName(name, i);
}

void setBackground(QLineEdit* box, const QColor& color)
{
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, color);
    box->setPalette(pal);
}

} // namespace

QLineEdit* frmCfg::newEdit(const QString& name, QWidget* parent, const QString& label, const QString& group)
{
    // The minimum width is the pixel width of UsualPath plus two average characters of margin for
    // the frame.
    auto* e = NewNamed<QLineEdit>(name, parent);
    // Wide enough to show a usual path whole.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(UsualPath()) + 2 * e->fontMetrics().averageCharWidth());
    NameTextBox(e, label, group);
    // Registering the box in controls_ is what lets edit() and control() find it by name later.
    controls_.insert(name, e);
    return e;
}

QString frmCfg::UsualPath()
{
    // Used only for its length, through the font metrics in newEdit.
    return QStringLiteral("Z:\\home\\username\\Emulators\\PC-8801\\Images");
}

QPushButton* frmCfg::newButton(const QString& name, const QString& caption, QWidget* parent)
{
    // Enter in a text box presses nothing.
    auto* b = NewButton(name, caption, parent);
    // Registering the button in controls_ is what lets button() find it by name later.
    controls_.insert(name, b);
    return b;
}

QCheckBox* frmCfg::newCheck(const QString& name, const QString& caption, QWidget* parent)
{
    auto* c = NewNamed<QCheckBox>(name, caption, parent);
    // Registering the check box in controls_ is what lets check() find it by name later.
    controls_.insert(name, c);
    return c;
}

void frmCfg::buildUi()
{
    setObjectName(QStringLiteral("frmCfg"));
    setWindowTitle(QStringLiteral("Emulator基本設定"));
    // Turns off the window's own context-help button; help is reached through the "?" button in
    // the button row instead.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* top = new QVBoxLayout(this);
    tbsHardWare_ = new QTabBar(this);
    tbsHardWare_->setObjectName(QStringLiteral("tbsHardWare"));
    tbsHardWare_->addTab(QStringLiteral("PC-8x01"));
    tbsHardWare_->addTab(QStringLiteral("FM-7"));
    // The leading ideographic space (U+3000) pads the short X1 caption.
    tbsHardWare_->addTab(QStringLiteral("\u3000X1"));
    controls_.insert(tbsHardWare_->objectName(), tbsHardWare_);
    top->addWidget(tbsHardWare_);

    // The pages lie on top of each other; only the selected one is shown,
    // and the dialog keeps the size of the largest.
    auto* pages = new QGridLayout;
    for (int family = 0; family < 3; ++family) {
        QWidget* page = buildPage(family);
        // Keeping its size when hidden makes each page take up space even while another page is
        // shown, so the grid cell is as large as the largest page.
        QSizePolicy policy = page->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        page->setSizePolicy(policy);
        pages->addWidget(page, 0, 0);
        fraHardWare_[size_t(family)] = page;
    }
    // The stretch factor 1 gives the pages all the extra height; the tab bar and the button row
    // keep their own.
    top->addLayout(pages, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(newButton(QStringLiteral("cmdHelpContext"), QStringLiteral("?"), this));
    buttons->addStretch(1);
    buttons->addWidget(newButton(QStringLiteral("cmdApply"), QStringLiteral("更新"), this));
    buttons->addWidget(newButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), this));
    buttons->addWidget(newButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), this));
    top->addLayout(buttons);

    // The emulator groups start switched off: frames, their buttons and
    // option boxes disabled, their text boxes grey.
    const QColor grey = palette().color(QPalette::Button);
    // This needs the pages already built, since the frames are found by name. findChildren
    // searches at any depth, so every box, button and check box in the frame is reached.
    for (const EmuGroup& g : EmuGroups()) {
        QWidget* frame = control(QString::fromLatin1(g.frame));
        frame->setEnabled(false);
        for (QLineEdit* box : frame->findChildren<QLineEdit*>())
            setBackground(box, grey);
        for (QPushButton* b : frame->findChildren<QPushButton*>())
            b->setEnabled(false);
        for (QCheckBox* c : frame->findChildren<QCheckBox*>())
            c->setEnabled(false);
    }
    // These two get their own enabled flag back, but Qt still shows them disabled while their
    // frame is disabled.
    check(QStringLiteral("chkQ88CfgChk"))->setEnabled(true);
    check(QStringLiteral("chkWinX1IkaUse"))->setEnabled(true);
    // Applied after the loop and after the two re-enabled boxes, so these names end up disabled
    // whatever the loop did.
    for (const char* name : AlwaysDisabled())
        control(QString::fromLatin1(name))->setEnabled(false);
    // The previews show what a run with the default options uses; they are
    // never stored.
    for (const EmuGroup& g : EmuGroups())
        for (const GroupRow& row : g.rows)
            if (row.holds == RowBox::Preview)
                edit(QString::fromLatin1(row.box))->setReadOnly(true);
}

QWidget* frmCfg::buildPage(int family)
{
    auto* page = new QWidget(this);
    page->setObjectName(indexed(QStringLiteral("fraHardWare"), family));
    controls_.insert(page->objectName(), page);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);

    // The family's groups by column, from the top.
    std::array<std::vector<const EmuGroup*>, 2> columns;
    // An emulator without a group is skipped; each group's column must be 0 or 1, since it indexes
    // an array of two.
    for (const Emulator& e : EmulatorsOf(family))
        if (const EmuGroup* g = FindEmuGroup(e.emuNo))
            columns[size_t(g->column)].push_back(g);
    for (auto& column : columns)
        std::sort(column.begin(), column.end(), [](const EmuGroup* a, const EmuGroup* b) { return a->row < b->row; });

    // The path frame and the functions frame stack in column 0, rows 0 and 1.
    grid->addWidget(buildPathFrame(family), 0, 0);
    grid->addWidget(buildFunctionsFrame(family), 1, 0);
    // The left column goes on below those two frames.
    const int top[2] = {2, 0};
    int end = 2;
    for (int c = 0; c < 2; ++c) {
        int row = top[c];
        for (const EmuGroup* g : columns[size_t(c)]) {
            QWidget* w = buildGroup(*g);
            // buildGroup makes its holder without a parent, so the page takes it here.
            w->setParent(page);
            grid->addWidget(w, row++, c);
        }
        end = std::max(end, row);
    }
    // The empty row after the lowest group takes any extra height, which keeps the groups packed
    // at the top.
    grid->setRowStretch(end, 1);
    return page;
}

QWidget* frmCfg::buildPathFrame(int family)
{
    // Indexed by family, which must be 0 to 2.
    static const char16_t* titles[3] = {u"PC-8ｘ01のパス設定", u"FM-7用のパス設定", u"X1 のパス設定"};
    const QString title = QString::fromUtf16(titles[family]);
    auto* box = new QGroupBox(title);
    auto* grid = new QGridLayout(box);
    const std::pair<const char16_t*, const char*> rows[] = {
        {u"イメージファイルDIR", "ImageDir"},
        {u"ScreenShot&生成ﾌｧｲﾙDIR", "SnapDir"},
        {u"*.PATファイルDIR", "PatSaveDir"},
        {u"マニュアルファイルDIR", "ManDir"},
    };
    int r = 0;
    for (const auto& [label, base] : rows) {
        const QString b = QString::fromLatin1(base);
        grid->addWidget(new QLabel(QString::fromUtf16(label), box), r, 0);
        // Each box is named by its base and the family number, and it gets the row's label and the
        // frame title as its accessible name and description.
        grid->addWidget(newEdit(indexed(QStringLiteral("txt") + b, family), box, QString::fromUtf16(label), title), r, 1);
        grid->addWidget(newButton(indexed(QStringLiteral("cmd") + b, family), QStringLiteral("参照"), box), r, 2);
        ++r;
    }
    // Only the PC-8x01 page has the FMPAN file row; its box and button names carry no family
    // number.
    if (family == 0) {
        const QString label = QStringLiteral("FMPAN.D88ファイル指定");
        grid->addWidget(new QLabel(label, box), r, 0);
        grid->addWidget(newEdit(QStringLiteral("txtFmPanFile"), box, label, title), r, 1);
        grid->addWidget(newButton(QStringLiteral("cmdFmPanFile"), QStringLiteral("参照"), box), r, 2);
    }
    return box;
}

QWidget* frmCfg::buildFunctionsFrame(int family)
{
    auto* box = new QGroupBox(QStringLiteral("各機能制御"));
    auto* grid = new QGridLayout(box);
    int r = 0;
    // chkFmPanUse exists once, on page 0; chkParUse and chkDefOpt are made once per page, and the
    // controls keep the three copies equal.
    if (family == 0)
        grid->addWidget(newCheck(QStringLiteral("chkFmPanUse"), QStringLiteral("FMPANを使用する"), box), r++, 0, 1, 2);
    grid->addWidget(newCheck(indexed(QStringLiteral("chkParUse"), family), QStringLiteral("PAR機能を使用する"), box), r++,
                    0, 1, 2);
    auto* label = new QLabel(QStringLiteral("Default起動Emulator"), box);
    grid->addWidget(label, r, 0);
    auto* combo = new QComboBox(box);
    combo->setObjectName(indexed(QStringLiteral("cbxDefEmuRun"), family));
    label->setBuddy(combo);
    // The item order is what PlaceInFamily-based selection and the stored choice rely on: 未設定
    // first, then the family's emulators.
    for (const QString& item : DefEmuItems(family))
        combo->addItem(item);
    controls_.insert(combo->objectName(), combo);
    grid->addWidget(combo, r++, 1);
    grid->addWidget(newCheck(indexed(QStringLiteral("chkDefOpt"), family), QStringLiteral("ﾃﾞﾌｫﾙﾄｵﾌﾟｼｮﾝ起動"), box), r++,
                    0, 1, 2);
    return box;
}

QWidget* frmCfg::buildGroup(const EmuGroup& g)
{
    auto* holder = new QWidget;
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    // The use switch sits outside the frame, so it stays clickable while its frame is disabled.
    v->addWidget(newCheck(QString::fromLatin1(g.use), QString::fromUtf16(g.caption), holder));

    auto* frame = new QFrame(holder);
    frame->setObjectName(QString::fromLatin1(g.frame));
    frame->setFrameShape(QFrame::StyledPanel);
    controls_.insert(frame->objectName(), frame);
    v->addWidget(frame);

    auto* grid = new QGridLayout(frame);
    int r = 0;
    for (const GroupRow& row : g.rows) {
        grid->addWidget(new QLabel(QString::fromUtf16(row.label), frame), r, 0);
        grid->addWidget(
            newEdit(QString::fromLatin1(row.box), frame, QString::fromUtf16(row.label), QString::fromUtf16(g.caption)), r,
            1);
        grid->addWidget(newButton(QString::fromLatin1(row.button), QString::fromUtf16(row.buttonCaption), frame), r, 2);
        ++r;
    }
    // Null when the group has no option button or when one of its rows already carries it, so that
    // button is never made twice.
    const char* optionButton = OptionButtonAmongButtons(g);
    // The bottom line is built only when there is something to put on it; its check boxes are laid
    // out in table order on the left, its buttons on the right.
    if (!g.checks.empty() || !g.buttons.empty() || optionButton) {
        auto* line = new QHBoxLayout;
        for (const GroupCheck& c : g.checks)
            line->addWidget(newCheck(QString::fromLatin1(c.name), CheckCaption(c), frame));
        line->addStretch(1);
        for (const NamedCaption& b : g.buttons)
            line->addWidget(newButton(QString::fromLatin1(b.name), QString::fromUtf16(b.caption), frame));
        if (optionButton)
            line->addWidget(
                newButton(QString::fromLatin1(optionButton), QString::fromUtf16(kOptionButtonCaption), frame));
        grid->addLayout(line, r, 0, 1, 3);
    }
    return holder;
}
