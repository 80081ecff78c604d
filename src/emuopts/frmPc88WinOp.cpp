#include "emuopts/frmPc88WinOp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace emuopts;

namespace {

// The rows of the two frames, top to bottom: the label, and either a list
// (cbxPc8_1Op(index) with its entries, each beginning with the value it
// stores) or a number box with its spin button, range and fallback for an
// empty box.
struct Row {
    int frame; // 0 Frame1, 1 Frame2
    const char16_t* label;
    int index;
    std::vector<const char16_t*> entries; // empty: a number box
    const char* box = nullptr;
    const char* upDown = nullptr;
    int low = 0, high = 0, empty = 0, maxLength = 0;
    const char16_t* note = nullptr;
};

const std::vector<Row>& rows()
{
    static const std::vector<Row> r = {
        {0, u"動作モード", 0, {u"0 - N Mode", u"1 - V1H Mode", u"2 - V2 Mode"}},
        {0, u"CPUクロック", 1, {u"0 - 4 MHz", u"1 - 8 MHz"}},
        {0, u"リフレッシュレート", 3, {}, "txtPc8_1Op", "UpDown1", 1, 60, 1, 2},
        {0, u"インタレースモード", 4, {u"0 - OFF", u"1 - ON"}},
        {0, u"仮想キーコード", 6, {u"0 - OFF(106)", u"1 - ON"}},
        {1, u"音源デバイス", 7, {u"0 - OPN", u"1 - OPNA"}},
        {1, u"サンプリングレート", 2, {u"0 - 44 KHz", u"1 - 22 KHz"}},
        {1, u"FM音源のボリューム", 0, {}, "txtPc8_2Op", "UpDown2", 0, 512, 0, 4},
        {1, u"SSG･BEEP音源ボリューム", 1, {}, "txtPc8_2Op", "UpDown3", 0, 1024, 0, 4, u"( Max 1024 )"},
        {1, u"音の優先", 5, {u"0 - OFF", u"1 - ON"}},
    };
    return r;
}

const Row& rowOf(const char* box, int index)
{
    for (const Row& r : rows())
        if (r.index == index && (box ? r.box && qstrcmp(r.box, box) == 0 : !r.box))
            return r;
    qFatal("frmPc88WinOp: no row %s(%d)", box ? box : "cbxPc8_1Op", index);
}

// A typed number fits the box's cap; a pasted one is stored when it fits the
// field, and a text that is no such number keeps the value that was read.
NumberRule ruleOf(const Row& r)
{
    NumberRule rule;
    rule.cap = r.high;
    rule.maxLength = r.maxLength;
    rule.empty = r.empty;
    rule.invalid = std::nullopt;
    return rule;
}

} // namespace

frmPc88WinOp::frmPc88WinOp(QWidget* parent)
    : OptionDialog({QStringLiteral("frmPc88WinOp"), QStringLiteral("PC88Win設定"), Family::PC88, {}}, parent)
{
    QWidget* body = page();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    QGroupBox* frames[2] = {newFrame(QStringLiteral("Frame1"), QStringLiteral("動作設定  ( Options )"), body),
                            newFrame(QStringLiteral("Frame2"), QStringLiteral("サウンド設定  ( Sound )"), body)};
    QGridLayout* grids[2];
    for (int k = 0; k < 2; ++k) {
        grids[k] = new QGridLayout(frames[k]);
        grids[k]->setColumnStretch(4, 1);
        column->addWidget(frames[k]);
    }

    for (const Row& r : rows()) {
        QGroupBox* f = frames[r.frame];
        QGridLayout* g = grids[r.frame];
        const int row = g->count() == 0 ? 0 : g->rowCount();
        auto* label = new QLabel(QString::fromUtf16(r.label), f);
        g->addWidget(label, row, 0);
        if (!r.box) {
            QStringList items;
            for (const char16_t* e : r.entries)
                items << QString::fromUtf16(e);
            QComboBox* list = newList(indexed(QStringLiteral("cbxPc8_1Op"), r.index), items, f);
            label->setBuddy(list);
            g->addWidget(list, row, 1, 1, 3, Qt::AlignLeft);
            continue;
        }
        QLineEdit* box = newNumberBox(indexed(QLatin1String(r.box), r.index), f);
        label->setBuddy(box);
        g->addWidget(box, row, 1);
        g->addWidget(newUpDown(QLatin1String(r.upDown), box, r.low, r.high, 1, f), row, 2);
        if (r.note)
            g->addWidget(new QLabel(QString::fromUtf16(r.note), f), row, 3);
    }

    // The FM volume is shown, not edited: its box and spin button stay
    // disabled, and the store writes back the number the box shows.
    QLineEdit* fmVolume = control<QLineEdit>(QStringLiteral("txtPc8_2Op(0)"));
    setInUse(fmVolume, false);
    control<UpDown>(QStringLiteral("UpDown2"))->setEnabled(false);

    // A refresh rate never starts with a lone 0: a text of exactly "0" is
    // emptied (and an empty box is stored as 1).
    QLineEdit* refresh = control<QLineEdit>(QStringLiteral("txtPc8_1Op(3)"));
    connect(refresh, &QLineEdit::textChanged, this, [refresh](const QString& t) {
        if (t == u"0")
            refresh->clear();
    });

    // Loading and storing: Pc8Val(0) to (7), then Pc8Vol(0) and (1).
    for (int i = 0; i < 8; ++i) {
        const FieldRef f = field(&EmuOpt88Rec::Pc8Val, size_t(i));
        if (i == 3)
            bindNumber(refresh, f, ruleOf(rowOf("txtPc8_1Op", 3)));
        else
            bindList(control<QComboBox>(indexed(QStringLiteral("cbxPc8_1Op"), i)), f, ListValue::LeadingNumber);
    }
    for (int k = 0; k < 2; ++k)
        bindNumber(control<QLineEdit>(indexed(QStringLiteral("txtPc8_2Op"), k)), field(&EmuOpt88Rec::Pc8Vol, size_t(k)),
                   ruleOf(rowOf("txtPc8_2Op", k)));
}
