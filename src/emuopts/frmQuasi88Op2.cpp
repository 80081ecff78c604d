/*
 * Builds the dialog that edits the thirteen DIP-switch entries. Each entry is a row with a pair of
 * exclusive radio buttons, except entry 6, which is a baud-rate list. The rows are split into two
 * groups by kStartRows and kSerialRows. Each time the program shows the dialog, Form_Load copies
 * the caller's array into the controls, notes which stored values could be shown exactly and
 * clears the chosen flags. "戻る" writes back only entries that were shown exactly or chosen since,
 * and "Dfault" shows kDefaults and marks every entry chosen.
 */
#include "emuopts/frmQuasi88Op2.h"
#include "platform/qt/formcontrols.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// One entry: its row label and the captions of its two buttons (none for
// the baud rate, which is a list).
struct Entry {
    const char16_t* label;
    const char16_t* left;
    const char16_t* right;
};
// Indexed by entry number k, the same index as DipSwitches, pairs_, chosen_ and the button names
// 2k and 2k+1.
constexpr Entry kEntries[13] = {
    {u"立ち上げモード", u"ターミナル", u"BASIC"},
    {u"１行あたりの文字数", u"80 文字", u"40 文字"},
    {u"１画面あたりの行数", u"25 行", u"20 行"},
    {u"Sパラメータ", u"有効", u"無効"},
    {u"DELコード", u"有効", u"無効"},
    {u"システムの立ち上げ", u"ディスク", u"ROM"},
    {u"通信速度［ボー］", nullptr, nullptr},
    {u"パリティチェック", u"有り", u"無し"},
    {u"パリティ", u"偶数", u"奇数"},
    {u"データビット長", u"8 ビット", u"7 ビット"},
    {u"ストップビット長", u"2 ビット", u"1 ビット"},
    {u"Xパラメータ", u"有効", u"無効"},
    {u"通信方式", u"半二重", u"全二重"},
};

// The rows of the two groups, from the top.
constexpr int kStartRows[] = {0, 1, 2, 5};
// Rows are in display order, not index order. Together with kStartRows they name each of 0 to 12
// exactly once, so every pairs_ slot but 6, and baud_, gets built before Form_Load reads them.
constexpr int kSerialRows[] = {6, 12, 11, 10, 9, 3, 4, 7, 8};

const QStringList& baudRates()
{
    // The list position is the stored value: 0 is "75", 8 is "19200". A stored 9 or above has no
    // position.
    static const QStringList rates{QStringLiteral("75"),   QStringLiteral("150"),  QStringLiteral("300"),
                                   QStringLiteral("600"),  QStringLiteral("1200"), QStringLiteral("2400"),
                                   QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200")};
    return rates;
}

QString optionName(int index)
{
    return IndexedName(QStringLiteral("optQ88_2Op"), index);
}

} // namespace

// Listed in entry order. The baud entry's 2 is the third list position, "300".
const frmQuasi88Op2::DipSwitches frmQuasi88Op2::kDefaults = {1, 0, 1, 1, 0, 0, 2, 1, 0, 0, 1, 1, 1};

frmQuasi88Op2::frmQuasi88Op2(DipSwitches& dipSw, QWidget* parent) : FixedDialog(parent), dipSw_(dipSw)
{
    setObjectName(QStringLiteral("frmQuasi88Op2"));
    setWindowTitle(QStringLiteral("ディップスイッチ設定"));

    auto* top = new QVBoxLayout(this);
    auto* outer = new QGroupBox(QStringLiteral("<<< ディップスイッチ設定 >>>"), this);
    auto* outerColumn = new QVBoxLayout(outer);
    top->addWidget(outer);

    // Grid columns: 0 the label, 1 the colon, 2 and 3 the two buttons or the list spanning both;
    // column 4 takes the spare width.
    const auto group = [this, outer, outerColumn](const QString& caption, const auto& rows) {
        auto* box = new QGroupBox(caption, outer);
        auto* grid = new QGridLayout(box);
        int row = 0;
        for (int k : rows) {
            const Entry& e = kEntries[k];
            grid->addWidget(new QLabel(QString::fromUtf16(e.label), box), row, 0);
            grid->addWidget(new QLabel(QStringLiteral("："), box), row, 1);
            if (k == kBaudEntry) {
                baud_ = new QComboBox(box);
                baud_->setObjectName(QStringLiteral("cbxQ88_2Op(6)"));
                baud_->setEditable(false);
                baud_->addItems(baudRates());
                grid->addWidget(baud_, row, 2, 1, 2, Qt::AlignLeft);
                // Form_Load's setCurrentIndex also emits this signal; loading_ keeps that from
                // counting as a choice.
                connect(baud_, &QComboBox::currentIndexChanged, this, [this] {
                    if (!loading_)
                        chosen_[kBaudEntry] = true;
                });
            } else {
                // Each pair is a group of its own: its two buttons exclude
                // each other and no other.
                auto* pair = new QButtonGroup(this);
                pair->setExclusive(true);
                for (int side = 0; side < 2; ++side) {
                    auto* b = new QRadioButton(QString::fromUtf16(side == 0 ? e.left : e.right), box);
                    // Left button 2k, right 2k+1; for example, entry 12 gets 24 and 25.
                    b->setObjectName(optionName(2 * k + side));
                    // The id is the side, so checkedId() returns exactly the value to store: 0, 1,
                    // or -1 when neither is checked.
                    pair->addButton(b, side);
                    grid->addWidget(b, row, 2 + side);
                }
                const auto choose = [this, k] {
                    if (!loading_)
                        chosen_[size_t(k)] = true;
                };
                // A click counts even on the button already shown: the
                // user chose what it says.
                connect(pair, &QButtonGroup::idClicked, this, choose);
                // idToggled also fires on setChecked from cmdDefault_Click, which runs with
                // loading_ false.
                connect(pair, &QButtonGroup::idToggled, this, choose);
                pairs_[size_t(k)] = pair;
            }
            ++row;
        }
        grid->setColumnStretch(4, 1);
        outerColumn->addWidget(box);
    };
    group(QStringLiteral("初期設定"), kStartRows);
    group(QStringLiteral("RS232C 設定"), kSerialRows);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("戻る"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* reset = new QPushButton(QStringLiteral("Dfault"), this);
    reset->setObjectName(QStringLiteral("cmdDefault"));
    buttons->addWidget(ok);
    buttons->addWidget(reset);
    buttons->addStretch(1);
    top->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(reset, &QPushButton::clicked, this, [this] { cmdDefault_Click(); });
}

void frmQuasi88Op2::showEvent(QShowEvent* event)
{
    // Only shows the program asks for reload the array; a spontaneous show from the window system
    // keeps the user's unsaved edits.
    if (!event->spontaneous())
        Form_Load();
    FixedDialog::showEvent(event);
}

void frmQuasi88Op2::showEntry(int k, int v)
{
    if (k == kBaudEntry) {
        // An out-of-range value leaves the list with no selection, so shownValue returns -1.
        baud_->setCurrentIndex(v >= 0 && v < baud_->count() ? v : -1);
        return;
    }
    // 1 is the right button; anything else shows as the left one.
    pairs_[size_t(k)]->button(v == 1 ? 1 : 0)->setChecked(true);
}

int frmQuasi88Op2::shownValue(int k) const
{
    if (k == kBaudEntry)
        return baud_->currentIndex();
    return pairs_[size_t(k)]->checkedId();
}

void frmQuasi88Op2::Form_Load()
{
    // Set before showEntry so that every signal it triggers is ignored by the chosen handlers.
    loading_ = true;
    for (int k = 0; k < 13; ++k) {
        const int v = dipSw_[size_t(k)];
        showEntry(k, v);
        // Example: a stored 5 in a pair shows the left button, so 0 ≠ 5 and the entry is not
        // exact. A baud value of 9 gives -1 ≠ 9, also not exact.
        shownExactly_[size_t(k)] = shownValue(k) == v;
        chosen_[size_t(k)] = false;
    }
    loading_ = false;
}

void frmQuasi88Op2::cmdDefault_Click()
{
    for (int k = 0; k < 13; ++k) {
        // Showing a value that is already shown emits no signal, so the flag is set here directly
        // rather than left to the handlers.
        showEntry(k, kDefaults[size_t(k)]);
        chosen_[size_t(k)] = true;
    }
}

void frmQuasi88Op2::cmdOK_Click()
{
    for (int k = 0; k < 13; ++k) {
        const int v = shownValue(k);
        // Example: a stored 5, untouched, is neither exact nor chosen and stays 5; once its left
        // button is clicked it is written as 0. A -1 (empty list) is never written.
        if (v >= 0 && (shownExactly_[size_t(k)] || chosen_[size_t(k)]))
            dipSw_[size_t(k)] = u8(v);
    }
    // The writes went into the caller's array through the reference, so they outlive the dialog.
    accept();
}
