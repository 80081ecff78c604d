/*
 * Builds the P88SR options dialog from a fixed table of forty switches: each switch is a check box
 * on one of seven pages, and its argument controls (byte or number boxes with up-downs, lists, the
 * two volume boxes, or six joystick key lists) sit beside it and are enabled only while it is
 * ticked. The constructor builds the pages before binding, because bindAll finds the argument
 * controls by their indexed names. bindAll ties the check boxes to P88srSw, the argument controls
 * to P88srByte or P88srLong in the slot order of P88srArgSw, and the key lists to P88srJoyKey.
 * storeDefaults builds the switch line from the work copy and shows it as a preview.
 */
#include "emuopts/frmP88srOp.h"

#include "launch/p88srcfg.h"
#include "store/filekinds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <map>

using namespace emuopts;

namespace {

// The page numbers follow the order of the page captions passed in the constructor; PageCount
// sizes the per-page grid and row arrays.
enum Page { Basic, Mode, Operation, Sound, Screen, Keyboard, Other, PageCount };

// The switches by index: page and check box caption.
struct SwitchRow {
    int page;
    const char16_t* caption;
};
// A row's position is the switch's Index: it names chkP88_1Op(i), picks P88srSw[i] and matches
// ArgRow::sw. Rows are laid out in index order, so switches 38 and 39 end up at the bottom of
// pages 2 and 3.
constexpr SwitchRow kSwitches[40] = {
    {0, u" -a　　　ドライブ１にいれるディスクのナンバー ( 0 はなし )"},
    {0, u" -b　　　ドライブ２にいれるディスクのナンバー ( 0 はなし )"},
    {0, u" -w　　　ウェイト　（ 速 Off ・ 0 ～ 65535 遅 ）"},
    {0, u" -W　　　[vf2]押下時 ウェイト　（ 速 Off ・ 0 ～ 65535 遅 ）"},
    {0, u" -c　　　起動時にディスク選択画面を起動する"},
    {1, u" -v0　　 N-BASICモードで起動する  ( BASICレベル )"},
    {1, u" -v1s    V1モードで起動する ( V1S : Standard Mode )"},
    {1, u" -v1　　 V1モードで起動する ( V1H : High Speed Mode )"},
    {1, u" -4　　　 4MHzモードで起動する"},
    {1, u" -M　　　拡張メモリ ( 128kbyte ) のエミュレート "},
    {1, u" -S　　　起動時に ディップスイッチ を設定する"},
    {1, u" -J　　　辞書ROMを有効にする ( 要JISHO.ROM )"},
    {2, u" -d　　　割り込みレベルを弱くする"},
    {2, u" -F　　　SUB CPUの処理時間を変える （ 短 0 ～ 60000 長 ）"},
    {2, u" -FF    -F を更に強化したオプション （ 短 0 ～ 60000 長 ）"},
    {2, u" -F0　　常にMAINとSUBのCPUを同期させる"},
    {3, u" -p　　　ADPCM再生で DRAM を使用 ( 数値はウェイト )"},
    {3, u" -f　　　FM音源のI/Oポートを指定する"},
    {3, u" -V     FM音源とADPCMのボリュームをセット"},
    {3, u" -s1　　強制的に サウンドボード１ とみなす"},
    {3, u" -s2　　ADPCMエミュレートを行わない ( 118音源等ADPCM非対応音源 )"},
    {3, u" -o　　 FM音源のアドレスとデータ設定の間に入れるウエイト"},
    {3, u" -A　　FM音源I/Oポートの 0A8H ～ 0ADH のエミュレートを禁止する"},
    {4, u" -l　　　　200lineモードの行間を埋める （ 非インタレースモード ）"},
    {4, u" -N　　　デジタル画面を出力する"},
    {4, u" -T      テキスト画面のエミュレートを厳密にする"},
    {4, u" -k　　　40桁モードが省略された98において、全角漢字定義で対応 "},
    {4, u" -P　　　PCG-8100のフォント書換機能を有効にする"},
    {4, u" -7　　 半角フォント7x13を使用して表示する ( デフォルトは6x8 )"},
    {4, u" -n"},
    {5, u" -t　　　 カーソルキーをテンキー(2,4,6,8)に見立てる"},
    {5, u" -H　　　[vf1] - [vf5]キーを　ホットキー + [f.1] - [f.5]で代用"},
    {5, u" -m　　　バスマウスを使用する"},
    {5, u" -j　　 　JOYSTICKのキーにキーボードのキーを割り当てる"},
    {6, u" -E　　　標準フォーマットのフロッピーディスクを直接アクセスする"},
    {6, u" -e　　　ディスクアクセスランプをエミュレートする"},
    {6, u" -G     プリンタを使用可能にする"},
    {6, u" -D　　　デバッグモードで立ちあげる （ 通常は付けないこと！ ）"},
    {2, u" -i　    割り込みを安全に終了させる"},
    {3, u" -R9 　OPNAを A8hで使用する （動作未保証）"},
};

// What stands beside a switch's check box.
enum class Arg { None, ByteBox, NumberBox, List, Volume, JoyKeys };

// argOf returns the first row whose sw matches, so a switch can have at most one argument kind.
struct ArgRow {
    int sw;
    Arg arg;
    int cap; // number boxes: the typing cap, also the top of the up-down
};
// The caps of List and JoyKeys rows are unused (0). The byte and number caps here are repeated in
// bindAll and must be kept in step with it.
constexpr ArgRow kArgs[] = {
    {0, Arg::ByteBox, 64},     {1, Arg::ByteBox, 64},     {2, Arg::NumberBox, 65535}, {3, Arg::NumberBox, 65535},
    {13, Arg::NumberBox, 60000}, {14, Arg::NumberBox, 60000}, {16, Arg::NumberBox, 65535}, {17, Arg::List, 0},
    {18, Arg::Volume, 127},    {21, Arg::NumberBox, 65535}, {29, Arg::List, 0},         {31, Arg::List, 0},
    {32, Arg::NumberBox, 65535}, {33, Arg::JoyKeys, 0},      {38, Arg::List, 0},
};
// The second box of -V (its ADPCM volume) has Index 19.
constexpr int kAdpcmBox = 19, kAdpcmCap = 255;
// Index of the -j switch, whose check box gates the six key lists and their preview.
constexpr int kJoySwitch = 33;

// Keyed by switch Index. Every Arg::List switch needs an entry here, because buildPages uses at(),
// which throws on a missing key. bindAll also binds a byte slot as a list exactly when its switch
// has an entry.
const std::map<int, QStringList>& lists()
{
    static const std::map<int, QStringList> items = {
        {17, {QStringLiteral("0 - 0088h"), QStringLiteral("1 - 0188h"), QStringLiteral("2 - 0288h")}},
        {29, {QStringLiteral("1 -テキスト反転抑制"), QStringLiteral("2 -グラフィクス反転抑制"), QStringLiteral("3 -完全反転抑制")}},
        {31, {QStringLiteral("1  - SHIFT"), QStringLiteral("8  - GRPH"), QStringLiteral("9  - SHIFT + GRPH"),
              QStringLiteral("16 - CTRL"), QStringLiteral("17 - SHIFT + CTRL"), QStringLiteral("24 - GRPH + CTRL")}},
        {38, {QStringLiteral("1 - タイマ"), QStringLiteral("2 - VSYNC"), QStringLiteral("3 - タイマ＋VSYNC"),
              QStringLiteral("4 - FM音源"), QStringLiteral("5 - タイマ＋FM音源"), QStringLiteral("6 - VSYNC＋FM音源"),
              QStringLiteral("7 - タイマ＋VSYNC＋FM音源")}},
    };
    return items;
}

// The PC-8801 keys a joystick direction or button can press: the key's
// matrix code, " - " and its name ("t" marks the numeric keypad).
const QStringList& joyKeys()
{
    // Built once, on the first call, and shared by all six key lists.
    static const QStringList keys = [] {
        QStringList k;
        for (const char16_t* e : {u"00 - t 0", u"01 - t 1", u"02 - t 2", u"03 - t 3", u"04 - t 4", u"05 - t 5", u"06 - t 6", u"07 - t 7", u"10 - t 8", u"11 - t 9", u"12 - t *", u"13 - t +", u"14 - t =", u"15 - t ,", u"16 - t .", u"17 - Return", u"20 - @", u"21 - a", u"22 - b", u"23 - c", u"24 - d", u"25 - e", u"26 - f", u"27 - g", u"30 - h", u"31 - i", u"32 - j", u"33 - k", u"34 - l", u"35 - m", u"36 - n", u"37 - o", u"40 - p", u"41 - q", u"42 - r", u"43 - s", u"44 - t", u"45 - u", u"46 - v", u"47 - w", u"50 - x", u"51 - y", u"52 - z", u"53 - [", u"54 - \\", u"55 - ]", u"56 - ^", u"57 -  -", u"60 - 0", u"61 - 1", u"62 - 2", u"63 - 3", u"64 - 4", u"65 - 5", u"66 - 6", u"67 - 7", u"70 - 8", u"71 - 9", u"72 - :", u"73 - ;", u"74 - ,", u"75 - .", u"76 - /", u"77 - _", u"80 - Home", u"81 - ↑", u"82 - →", u"83 - Ins", u"84 - Grph", u"85 - ｶﾅ", u"86 - Shift", u"87 - Ctrl", u"90 - Stop", u"91 - f.1", u"92 - f.2", u"93 - f.3", u"94 - f.4", u"95 - f.5", u"96 - Space", u"97 - Esc", u"A0 - Tab", u"A1 - ↓", u"A2 - ←", u"A3 - Help", u"A4 - Copy", u"A5 - t -", u"A6 - t /", u"A7 - CAPS", u"B0 - RollUp", u"B1 - RollDown"})
            k << QString::fromUtf16(e);
        return k;
    }();
    return keys;
}

// Captions of the six key lists, in the same order as cbxP88_4Op(k) and P88srJoyKey[k].
constexpr const char16_t* kJoyLabels[6] = {u"上", u"下", u"左", u"右", u"Ａ", u"Ｂ"};

// Number boxes: byte slots take 2 or 3 characters, the others 5.
NumberRule boxRule(int cap)
{
    NumberRule r;
    r.cap = cap;
    // Example: a cap of 64 gives 2 characters, 255 gives 3, and 60000 or 65535 gives 5.
    r.maxLength = cap < 100 ? 2 : cap < 1000 ? 3 : 5;
    // An empty box falls back to 0.
    r.empty = 0;
    return r;
}

} // namespace

frmP88srOp::frmP88srOp(QWidget* parent)
    : OptionDialog({QStringLiteral("frmP88srOp"),
                    QStringLiteral("P88SR設定"),
                    Family::PC88,
                    {QStringLiteral("基本"), QStringLiteral("モード選択"), QStringLiteral("動作関係"),
                     QStringLiteral("音源"), QStringLiteral("画面処理"), QStringLiteral("キーボード"),
                     QStringLiteral("その他")}},
                   parent)
{
    buildPages();
    bindAll();
}

void frmP88srOp::buildPages()
{
    // One grid per page and, per page, the next free row.
    std::array<QGridLayout*, PageCount> grids{};
    std::array<int, PageCount> rows{};
    for (int k = 0; k < PageCount; ++k) {
        grids[size_t(k)] = new QGridLayout(page(k));
        // Columns 0 to 6 hold the controls (the ADPCM up-down of -V reaches column 6); stretching
        // column 7 keeps them packed to the left.
        grids[size_t(k)]->setColumnStretch(7, 1);
    }
    const auto argOf = [](int sw) -> const ArgRow* {
        for (const ArgRow& a : kArgs)
            if (a.sw == sw)
                return &a;
        return nullptr;
    };

    // One row per switch, the check box on the left and its argument
    // controls beside it; each argument control is usable exactly while its
    // switch is ticked.
    for (int i = 0; i < 40; ++i) {
        const SwitchRow& s = kSwitches[i];
        QWidget* pg = page(s.page);
        QGridLayout* grid = grids[size_t(s.page)];
        int& row = rows[size_t(s.page)];
        QCheckBox* box = newCheck(indexed(QStringLiteral("chkP88_1Op"), i), QString::fromUtf16(s.caption), pg);
        chkP88_1Op_[size_t(i)] = box;
        grid->addWidget(box, row, 0);

        // Puts the box at `column` and its up-down, ranging 0 to cap, at column + 1. Both widgets
        // are returned so that enableWhile can gate them together.
        const auto numberBox = [&](const QString& name, int index, int cap, int column) {
            QLineEdit* txt = newNumberBox(indexed(name, index), pg);
            UpDown* udn = newUpDown(indexed(QStringLiteral("udnP88"), index), txt, 0, cap, 1, pg);
            grid->addWidget(txt, row, column);
            grid->addWidget(udn, row, column + 1);
            return std::vector<QWidget*>{txt, udn};
        };
        const ArgRow* a = argOf(i);
        switch (a ? a->arg : Arg::None) {
        case Arg::ByteBox:
            // Byte and number boxes differ only in their name prefix: bindAll binds txtP88_2Op to
            // byte slots and txtP88_3Op to long slots.
            enableWhile(box, numberBox(QStringLiteral("txtP88_2Op"), i, a->cap, 1));
            break;
        case Arg::NumberBox:
            enableWhile(box, numberBox(QStringLiteral("txtP88_3Op"), i, a->cap, 1));
            break;
        case Arg::Volume: {
            grid->addWidget(new QLabel(QStringLiteral("FM音源"), pg), row, 1);
            std::vector<QWidget*> both = numberBox(QStringLiteral("txtP88_2Op"), i, a->cap, 2);
            grid->addWidget(new QLabel(QStringLiteral("ADPCM"), pg), row, 4);
            // The ADPCM box takes Index 19. Switch 19 has no argument row, so the name
            // txtP88_2Op(19) is not used by any other control.
            for (QWidget* w : numberBox(QStringLiteral("txtP88_2Op"), kAdpcmBox, kAdpcmCap, 5))
                both.push_back(w);
            enableWhile(box, both);
            break;
        }
        case Arg::List: {
            QComboBox* list = newList(indexed(QStringLiteral("cbxP88_2Op"), i), lists().at(i), pg);
            grid->addWidget(list, row, 1, 1, 6, Qt::AlignLeft);
            enableWhile(box, {list});
            break;
        }
        case Arg::JoyKeys: {
            // Three rows of two caption-and-list pairs, with the preview label on a fourth row.
            // The block goes on its own row below the check box, hence the ++row.
            auto* keys = new QGridLayout;
            std::vector<QWidget*> controls;
            for (int k = 0; k < 6; ++k) {
                keys->addWidget(new QLabel(QString::fromUtf16(kJoyLabels[k]), pg), k / 2, (k % 2) * 2);
                QComboBox* list = newList(indexed(QStringLiteral("cbxP88_4Op"), k), joyKeys(), pg);
                keys->addWidget(list, k / 2, (k % 2) * 2 + 1);
                cbxP88_4Op_[size_t(k)] = list;
                controls.push_back(list);
                // Any key change rebuilds the preview.
                connect(list, &QComboBox::currentIndexChanged, this, [this] { cbxP88_4Op_Click(); });
            }
            lblP88_4Op_ = newLabel(QStringLiteral("lblP88_4Op"), QString(), pg);
            keys->addWidget(lblP88_4Op_, 3, 0, 1, 4);
            controls.push_back(lblP88_4Op_);
            grid->addLayout(keys, ++row, 0, 1, 8, Qt::AlignLeft);
            enableWhile(box, controls);
            // Ticking rebuilds the preview and unticking clears it; cbxP88_4Op_Click itself does
            // nothing while the switch is off.
            connect(box, &QCheckBox::toggled, this, [this](bool on) {
                if (on)
                    cbxP88_4Op_Click();
                else
                    lblP88_4Op_->clear();
            });
            break;
        }
        case Arg::None:
            break;
        }
        // The note for -M gets its own row under that switch.
        if (i == 9)
            grid->addWidget(new QLabel(QStringLiteral(" ( ADPCMは無効・-p併用時はADPCMも有効 )"), pg), ++row, 0);
        if (i == 29) {
            auto* note = new QLabel(
                QStringLiteral("モノクログラフィックモード時に、テキスト反転アトリビュートによるテキスト文字判読不能を回避します"), pg);
            note->setWordWrap(true);
            grid->addWidget(note, ++row, 0, 1, 8);
        }
        ++row;
    }
    // Stretching the first unused row of each page pushes the rows to the top.
    for (int k = 0; k < PageCount; ++k)
        grids[size_t(k)]->setRowStretch(rows[size_t(k)], 1);
}

void frmP88srOp::bindAll()
{
    // The argument slot j holds the argument of switch P88srArgSw(j), whose
    // controls carry that switch's Index; the table is the program's own.
    std::array<bool, 40> seen{};
    // Checks that every switch in P88srArgSw is below 40 and appears only once. Otherwise the
    // lookups by indexed name below would hit missing or shared controls, so the program stops
    // here.
    for (u8 s : P88srArgSw) {
        if (s >= seen.size() || seen[s])
            qFatal("frmP88srOp: the switch tables are not filled (InitTable)");
        seen[s] = true;
    }

    // 1. the switches, 2. the argument slots, 3. the joystick keys.
    for (int i = 0; i < 40; ++i)
        bindCheck(chkP88_1Op_[size_t(i)], field(&EmuOpt88Rec::P88srSw, size_t(i)));
    // Slots 0 to 7 are byte slots in P88srByte[j]; slot 8 onward maps to P88srLong[j - 8].
    constexpr size_t kFirstNumberSlot = 8;
    for (size_t j = 0; j < P88srArgSw.size(); ++j) {
        const int s = P88srArgSw[j];
        if (j >= kFirstNumberSlot) {
            // -F and -FF (13 and 14) are capped at 60000, the rest at 65535, matching kArgs.
            const int cap = s == 13 || s == 14 ? 60000 : 65535;
            bindNumber(control<QLineEdit>(indexed(QStringLiteral("txtP88_3Op"), s)),
                       field(&EmuOpt88Rec::P88srLong, j - kFirstNumberSlot), boxRule(cap));
        } else if (lists().count(s)) {
            bindList(control<QComboBox>(indexed(QStringLiteral("cbxP88_2Op"), s)), field(&EmuOpt88Rec::P88srByte, j),
                     ListValue::LeadingNumber);
        } else {
            // The ADPCM box is capped at 255, the FM volume of -V at 127, and the drive numbers of
            // -a and -b at 64.
            const int cap = s == kAdpcmBox ? kAdpcmCap : s == 18 ? 127 : 64;
            bindNumber(control<QLineEdit>(indexed(QStringLiteral("txtP88_2Op"), s)), field(&EmuOpt88Rec::P88srByte, j),
                       boxRule(cap));
        }
    }
    // A blank stored code selects the first key.
    for (size_t k = 0; k < cbxP88_4Op_.size(); ++k)
        bindList(cbxP88_4Op_[k], field(&EmuOpt88Rec::P88srJoyKey, k), ListValue::LeadingText, 0);
}

void frmP88srOp::cbxP88_4Op_Click()
{
    // While -j is off the label is left alone; the toggled handler has already cleared it.
    if (!chkP88_1Op_[kJoySwitch]->isChecked())
        return;
    QString text = QStringLiteral("-j");
    for (QComboBox* list : cbxP88_4Op_) {
        setInUse(list, true);
        // The first two characters of each entry are the key's matrix code. For example, up "81",
        // down "A1", left "A2", right "82", A "84" and B "86" give "-j81A1A2828486".
        text += list->currentText().left(2);
    }
    lblP88_4Op_->setText(text);
}

void frmP88srOp::storeDefaults(const WorkCopy& copy)
{
    // If the line cannot be built, the preview is shown empty rather than keeping an older text.
    const BuiltText line = MakeP88srCfg(copy.as<EmuOpt88Rec>());
    showPreview(QStringLiteral("txtP88srOp"), line.ok() ? line.text : QString());
}
