#include "emuopts/frmX88kOp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <map>

using namespace emuopts;

namespace {

enum Page { General, Disks, Screen, Input, Sound, Ports, PageCount };

// The lists: the byte, the caption of the label before it, and its entries
// with the values they store (their item data).
struct Entry {
    const char16_t* text;
    int value;
};
struct ListDef {
    int byte;
    const char16_t* label;
    std::vector<Entry> entries;
};
const std::vector<ListDef>& listDefs()
{
    static const std::vector<ListDef> defs = {
        {0, u"Basic Mode",
         {{u"N Basic", 0}, {u"V1S Mode", 1}, {u"V1H Mode", 2}, {u"V2 Mode", 3}, {u"N80 V1", 4}, {u"N80 V2", 5}}},
        {1, u"CPUクロック", {{u"4 MHz", 4}, {u"8 MHz", 8}}},
        {3, u"リミッタ",
         {{u"V-MAX", 0}, {u"25%", 1}, {u"50%", 2}, {u"75%", 3}, {u"150%", 6}, {u"200%", 8}, {u"300%", 12}, {u"400%", 16}}},
        {10, u"更新レート(&R)", {{u"20フレーム/秒", 20}, {u"30フレーム/秒", 30}, {u"40フレーム/秒", 40}, {u"60フレーム/秒", 60}}},
        {15, u"周波数(&F):", {{u"11025", 1}, {u"22050", 2}, {u"44100", 4}, {u"48000", 0}}},
        {16, u"ビット(&B):", {{u"8ビット", 8}, {u"16ビット", 16}}},
        {17, u"チャンネル(&C):", {{u"モノラル", 1}, {u"ステレオ", 2}}},
        {20, nullptr, {{u"なし", 0}, {u"PC-PR201", 1}}},
    };
    return defs;
}

// The option groups: the byte, the caption of the frame around the group,
// the value of its first button (the others follow on), the buttons'
// captions, and the button a value without a button selects.
struct GroupDef {
    int byte;
    const char16_t* frame;
    int first;
    std::vector<const char16_t*> captions;
    int fallback;
};
const std::vector<GroupDef>& groupDefs()
{
    static const std::vector<GroupDef> defs = {
        {4, u"ディスク(&D)", 1, {u"1ドライブ", u"2ドライブ", u"3ドライブ", u"4ドライブ"}, 4},
        {11, u"インタレース(&I)", 0, {u"しない", u"する"}, 0},
        {12, u"DirectInput(&I)", 0, {u"使用しない", u"使用する"}, 1},
        {13, u"IME(&M)", 0, {u"許可する", u"禁止する"}, 0},
        {14, u"DirectSound(&S)", 0, {u"使用しない", u"使用する"}, 1},
        {21, u"CRT(&C)", 0, {u"24KHz", u"15KHz"}, 0},
    };
    return defs;
}

// The plain check boxes and their captions.
const std::map<int, const char16_t*>& checkDefs()
{
    static const std::map<int, const char16_t*> defs = {
        {2, u"ON"}, {9, u"読込専用"}, {19, u"ミュート(&M)"}, {22, u"ウェイト(&W)"}, {23, u"旧機種互換(&O)"},
    };
    return defs;
}

constexpr int kFirstDrive = 5;
constexpr int kDriveCap = 64;
// A drive byte of 255: no image for the drive.
constexpr int kNoDisk = 255;
constexpr const char16_t* kDriveCaptions[4] = {u"ドライブ １", u"ドライブ ２", u"ドライブ ３", u"ドライブ ４"};

FieldRef val(int i) { return field(&EmuOpt88Rec::X88Val, size_t(i)); }

QString text(const char16_t* s) { return QString::fromUtf16(s); }

} // namespace

frmX88kOp::frmX88kOp(QWidget* parent)
    : OptionDialog({QStringLiteral("frmX88kOp"),
                    QStringLiteral("X80000設定"),
                    Family::PC88,
                    {QStringLiteral("一般"), QStringLiteral("一般(FD設定)"), QStringLiteral("画面"),
                     QStringLiteral("入力"), QStringLiteral("サウンド"), QStringLiteral("ポート等")}},
                   parent)
{
    buildPages();
    bindAll();
}

void frmX88kOp::buildPages()
{
    const QString chk = QStringLiteral("chkX88_1Op");
    const QString cbx = QStringLiteral("cbxX88_1Op");

    // A captioned frame with a grid inside, named Frame1, Frame2, ...
    int frames = 0;
    const auto frame = [this, &frames](QWidget* parent, const QString& caption) {
        QGroupBox* box = newFrame(QStringLiteral("Frame%1").arg(++frames), caption, parent);
        new QGridLayout(box);
        return box;
    };
    const auto gridOf = [](QWidget* w) { return static_cast<QGridLayout*>(w->layout()); };
    // A list with its label (when it has one) in the next row of the grid
    // of `parent`.
    const auto list = [&](QWidget* parent, int byte) {
        const ListDef* def = nullptr;
        for (const ListDef& d : listDefs())
            if (d.byte == byte)
                def = &d;
        QComboBox* l = newList(indexed(cbx, byte), {}, parent);
        for (const Entry& e : def->entries)
            l->addItem(text(e.text), e.value);
        l->setCurrentIndex(-1);
        QGridLayout* g = gridOf(parent);
        const int row = g->count() == 0 ? 0 : g->rowCount();
        if (def->label) {
            QLabel* label = new QLabel(text(def->label), parent);
            label->setBuddy(l);
            g->addWidget(label, row, 0);
        }
        g->addWidget(l, row, 1);
        return l;
    };
    // An option group in a frame of its own, its buttons one below the other.
    const auto group = [&](QWidget* parent, int byte) {
        const GroupDef* def = nullptr;
        for (const GroupDef& d : groupDefs())
            if (d.byte == byte)
                def = &d;
        QGroupBox* box = frame(parent, text(def->frame));
        const QString name = QStringLiteral("optX88_1%1Op").arg(byte);
        for (size_t k = 0; k < def->captions.size(); ++k) {
            const int value = def->first + int(k);
            QRadioButton* b = newOption(indexed(name, value), text(def->captions[k]), box);
            gridOf(box)->addWidget(b, int(k), 0);
        }
        return box;
    };
    const auto check = [&](QGroupBox* box, int byte, int row, int column) {
        QCheckBox* c = newCheck(indexed(chk, byte), text(checkDefs().at(byte)), box);
        gridOf(box)->addWidget(c, row, column);
        return c;
    };
    const auto pageGrid = [this](int k) {
        auto* g = new QGridLayout(page(k));
        g->setColumnStretch(2, 1);
        return g;
    };

    // 一般: boost mode and CRT above, mode and clock and the second boost
    // frame below.
    {
        QWidget* pg = page(General);
        QGridLayout* g = pageGrid(General);
        QGroupBox* boost = frame(pg, QStringLiteral("ブーストモード"));
        QCheckBox* on = check(boost, 2, 0, 0);
        QComboBox* limiter = list(boost, 3);
        g->addWidget(boost, 0, 0);
        g->addWidget(group(pg, 21), 0, 1);
        QGroupBox* mode = frame(pg, QStringLiteral("モード・クロック"));
        list(mode, 0);
        list(mode, 1);
        g->addWidget(mode, 1, 0);
        QGroupBox* boost2 = frame(pg, QStringLiteral("ブーストモード"));
        check(boost2, 22, 0, 0);
        check(boost2, 23, 1, 0);
        g->addWidget(boost2, 1, 1);
        g->setRowStretch(2, 1);
        enableWhile(on, {limiter});
    }
    // 一般(FD設定): the drive count on the left, the disk numbers on the right.
    {
        QWidget* pg = page(Disks);
        QGridLayout* g = pageGrid(Disks);
        QGroupBox* count = group(pg, 4);
        g->addWidget(count, 0, 0);
        QGroupBox* images = frame(pg, QStringLiteral("ディスクイメージ設定"));
        for (int k = 0; k < 4; ++k) {
            const int byte = kFirstDrive + k;
            QCheckBox* c = newCheck(indexed(chk, byte), text(kDriveCaptions[k]), images);
            QLineEdit* box = newNumberBox(indexed(QStringLiteral("txtX88_1Op"), byte), images);
            UpDown* udn = newUpDown(indexed(QStringLiteral("udnX88"), byte), box, 0, kDriveCap, 1, images);
            gridOf(images)->addWidget(c, k, 0);
            gridOf(images)->addWidget(box, k, 1);
            gridOf(images)->addWidget(udn, k, 2);
            drives_[size_t(k)] = c;
            c->setEnabled(false); // until the drive count says otherwise
            enableWhile(c, {box, udn});
        }
        check(images, 9, 4, 0);
        g->addWidget(images, 0, 1);
        g->setRowStretch(1, 1);
        for (int n = 1; n <= 4; ++n) {
            QRadioButton* b = control<QRadioButton>(indexed(QStringLiteral("optX88_14Op"), n));
            connect(b, &QRadioButton::toggled, this, [this, n](bool on) {
                if (on)
                    optX88_14Op_Click(n);
            });
        }
    }
    // 画面: the update rate and interlace.
    {
        QWidget* pg = page(Screen);
        QGridLayout* g = pageGrid(Screen);
        list(pg, 10);
        g->addWidget(group(pg, 11), 1, 0, 1, 2);
        g->setRowStretch(2, 1);
    }
    // 入力: DirectInput and IME.
    {
        QWidget* pg = page(Input);
        QGridLayout* g = pageGrid(Input);
        g->addWidget(group(pg, 12), 0, 0);
        g->addWidget(group(pg, 13), 0, 1);
        g->setRowStretch(1, 1);
    }
    // サウンド: DirectSound, PCM and the beeper.
    {
        QWidget* pg = page(Sound);
        QGridLayout* g = pageGrid(Sound);
        g->addWidget(group(pg, 14), 0, 0);
        QGroupBox* pcm = frame(pg, QStringLiteral("PCM"));
        list(pcm, 15);
        list(pcm, 16);
        list(pcm, 17);
        g->addWidget(pcm, 0, 1);
        QGroupBox* beep = frame(pg, QStringLiteral("BEEP音量(&V)"));
        QSlider* volume = newSlider(indexed(QStringLiteral("sldX88_1Op"), 18), 0, 100, 1, 10, 10, beep);
        gridOf(beep)->addWidget(volume, 0, 0);
        check(beep, 19, 1, 0);
        g->addWidget(beep, 1, 0, 1, 2);
        g->setRowStretch(2, 1);
    }
    // ポート等: the printer on the parallel port.
    {
        QWidget* pg = page(Ports);
        QGridLayout* g = pageGrid(Ports);
        QGroupBox* parallel = frame(pg, QStringLiteral("パラレルポート"));
        list(parallel, 20);
        g->addWidget(parallel, 0, 0);
        g->setRowStretch(1, 1);
    }
}

void frmX88kOp::bindAll()
{
    const QString chk = QStringLiteral("chkX88_1Op");
    // Bytes 0 to 23 in ascending order: the drive count (4) is applied
    // before the drive bytes (5 to 8) are loaded.
    for (int i = 0; i <= 23; ++i) {
        if (checkDefs().count(i)) {
            bindCheck(control<QCheckBox>(indexed(chk, i)), val(i));
            continue;
        }
        if (i == 18) {
            bindSlider(control<QSlider>(indexed(QStringLiteral("sldX88_1Op"), i)), val(i));
            continue;
        }
        if (i >= kFirstDrive && i < kFirstDrive + 4) {
            // A drive: its box shows the disk number, 255 (no image) as 0
            // with the check box cleared. Ticked, the box's number is stored
            // (0 for an empty box; a number that is no disk number keeps the
            // byte that was read); cleared, 255 whatever the box holds.
            QCheckBox* use = drives_[size_t(i - kFirstDrive)];
            NumberRule rule;
            rule.cap = kDriveCap;
            rule.empty = 0;
            rule.low = 0;
            rule.high = kNoDisk - 1;
            rule.display = [](double v) { return QString::number(v == kNoDisk ? 0 : qint64(v)); };
            bindNumber(control<QLineEdit>(indexed(QStringLiteral("txtX88_1Op"), i)), val(i), rule);
            addStep([use, i](const WorkCopy& w) { use->setChecked(w.integer(val(i)) != kNoDisk); },
                    [use, i](WorkCopy& w) {
                        if (!use->isChecked())
                            w.setInteger(val(i), kNoDisk);
                        else if (w.integer(val(i)) == kNoDisk)
                            w.setInteger(val(i), 0); // what the box showed
                    });
            continue;
        }
        bool bound = false;
        for (const ListDef& d : listDefs())
            if (d.byte == i) {
                bindList(control<QComboBox>(indexed(QStringLiteral("cbxX88_1Op"), i)), val(i), ListValue::ItemData);
                bound = true;
            }
        for (const GroupDef& d : groupDefs())
            if (d.byte == i) {
                std::vector<Choice> choices;
                for (size_t k = 0; k < d.captions.size(); ++k) {
                    const int value = d.first + int(k);
                    choices.push_back(
                        {control<QRadioButton>(indexed(QStringLiteral("optX88_1%1Op").arg(i), value)), value});
                }
                bindOptions(choices, val(i), d.fallback);
                bound = true;
            }
        if (!bound)
            qFatal("frmX88kOp: no control for X88Val(%d)", i);
    }
}

void frmX88kOp::optX88_14Op_Click(int n)
{
    for (int k = 1; k <= 4; ++k) {
        QCheckBox* c = drives_[size_t(k - 1)];
        if (k > n)
            c->setChecked(false);
        c->setEnabled(k <= n);
    }
}
