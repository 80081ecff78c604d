/*
 * Edits the j80 file settings in Cfg through a dialog generated entirely from the seven-row table
 * that Rows() returns. buildUi lays each row out, sets the tab order and connects each browse
 * button and each address-rule path box to the row it came from. Form_Load fills the path boxes
 * and then the address boxes from Cfg. PutJ80RomData checks every row before it writes any, so Cfg
 * changes only when all rows pass. loaded_ marks a dialog that holds Cfg's values; done() clears
 * it, so showing the same object again reloads from Cfg.
 */
#include "settings/frmJ80Rom.h"
#include "settings/dialogcfg.h"
#include "settings/settingshooks.h"

#include "platform/qt/formcontrols.h"
#include "platform/text.h"
#include "store/dirs.h"
#include "store/filedlg.h"
#include "store/pathtext.h"
#include "store/variables.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <vector>

using plat::trimBlanks;

namespace j80ui {

// The load address a ROM file of that name gets.
struct DefaultAddress {
    // The path's base name and extension are upper-cased before the comparison, so a box naming
    // "pc88.rom" matches "PC88.ROM".
    const char* fileName; // upper case, compared whole
    const char* address;
};

// One row: a path box with its browse button and, for the ROM images, the
// box of its load address.
struct Row {
    // Used as the prefix of the address error message, e.g. "ROMs" + "ファイルの先頭アドレスに…".
    const char16_t* name;  // as the messages call it
    const char16_t* label;
    // The object name under which buildUi registers the box in boxes_; box() finds it by this
    // name.
    const char* pathBox;
    const char* button;
    // Also chooses the frame: rows with an address box go into the upper group box, the others
    // into the lower one.
    const char* addressBox; // nullptr: no address
    PathText CfgRec::*file;
    // nullptr on rows without an address box; every use is guarded by addressBox.
    FixedText<8> CfgRec::*address;
    // An empty required path is refused with `omitted`; an empty optional path is stored as empty.
    bool required;
    // Chooses PathDir rather than PathFile when PutJ80RomData checks the path.
    bool directory;
    // Passed with dlgMode to OpenFileDlg by browse().
    uint8_t dlgKind;
    uint8_t dlgMode;
    const char16_t* omitted; // the message for an empty required row
    const char16_t* missing; // the message for a path that fails the check
    // Only rows with a default-address rule have these; every existing file
    // not named here empties the address box.
    std::vector<DefaultAddress> defaults;
    // Connects the path box's textChanged to setDefaultAddress. FONT has the rule but no defaults,
    // so any existing file named in its box empties its address box.
    bool addressRule;
};

// A function-local static, built on the first call and kept for the rest of the program, so the
// row pointers captured in buildUi's lambdas stay valid. The first four rows (ROMs, ROM4, FONT,
// DISK) carry address boxes; CRT, KEY and PEN do not.
const std::array<Row, 7>& Rows()
{
    static const std::array<Row, 7> rows = {{
        {u"ROMs", u"j80 ROMs ファイル", "txtJ80RomsFile", "cmdJ80RomsFile", "txtJ80RomsAddress", &CfgRec::J80RomsFile,
         &CfgRec::J80RomsAddress, true, false, DlgJ80Rom, DlgFullPath, u"ROMsファイルは省略できません。",
         u"ROMsファイルが存在しません。", {{"PC88.ROM", "16000"}}, true},
        {u"ROM4", u"j80 ROM4 ファイル", "txtJ80Rom4File", "cmdJ80Rom4File", "txtJ80Rom4Address", &CfgRec::J80Rom4File,
         &CfgRec::J80Rom4Address, false, false, DlgJ80Rom, DlgFullPath, nullptr, u"ROM4ファイルが存在しません。",
         {{"PC88.ROM", "8000"},
          {"8801-N80.ROM", "6000"},
          {"N_12.ROM", "6000"},
          {"N_14.ROM", "6000"},
          {"N80_10.ROM", "6000"},
          {"N80_12.ROM", "6000"}},
         true},
        {u"FONT", u"j80 FONT ファイル", "txtJ80FontFile", "cmdJ80FontFile", "txtJ80FontAddress", &CfgRec::J80FontFile,
         &CfgRec::J80FontAddress, true, false, DlgJ80Font, DlgFullPath, u"FONTファイルは省略できません。",
         u"FONTファイルが存在しません。", {}, true},
        {u"DISK", u"j80 DISK ファイル", "txtJ80DiskFile", "cmdJ80DiskFile", "txtJ80DiskAddress", &CfgRec::J80DiskFile,
         &CfgRec::J80DiskAddress, false, false, DlgJ80Rom, DlgFullPath, nullptr, u"DISKファイルが存在しません。",
         {{"PC88.ROM", "14000"}}, true},
        {u"CRT", u"j80 CRT ファイル", "txtJ80CrtFile", "cmdJ80CrtFile", nullptr, &CfgRec::J80CrtFile, nullptr, true, false,
         DlgJ80File, DlgFullPath, u"CRTファイルは省略できません。", u"CRTファイルが存在しません。", {}, false},
        {u"KEY", u"j80 KEY ファイル", "txtJ80KeyFile", "cmdJ80KeyFile", nullptr, &CfgRec::J80KeyFile, nullptr, true, false,
         DlgJ80File, DlgFullPath, u"KEYファイルは省略できません。", u"KEYファイルが存在しません。", {}, false},
        {u"PEN", u"j80 PENディレクトリ", "txtJ80PenDir", "cmdJ80PenDir", nullptr, &CfgRec::J80PenDir, nullptr, false, true,
         DlgJ80File, DlgDirOnly, nullptr, u"PENディレクトリが存在しません。", {}, false},
    }};
    return rows;
}

} // namespace j80ui

using j80ui::Row;
using j80ui::Rows;

namespace {

// A load address is written into j80.cfg between TABs on one line.
bool breaksJ80Cfg(const QString& address)
{
    // Stops at the first space, TAB, CR or LF; an empty address passes.
    for (const QChar c : address)
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')
            return true;
    return false;
}

} // namespace

// exec() blocks until the dialog closes; the dialog lives on the stack only for that call.
void ShowFrmJ80Rom(QWidget* owner)
{
    frmJ80Rom dialog(owner);
    dialog.exec();
}

// Form_Load here sets loaded_, so the first showEvent from exec() does not load a second time.
frmJ80Rom::frmJ80Rom(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    buildUi();
    Form_Load();
}

// A name missing from boxes_ aborts through qFatal, so a mistyped table name fails at its first
// use instead of giving a null box.
QLineEdit* frmJ80Rom::box(const char* name) const
{
    QLineEdit* e = boxes_.value(QString::fromLatin1(name));
    if (!e)
        qFatal("frmJ80Rom: no box %s", name);
    return e;
}

void frmJ80Rom::buildUi()
{
    setObjectName(QStringLiteral("frmJ80Rom"));
    setWindowTitle(QStringLiteral("j80 ROM情報設定"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Every line edit is registered in boxes_ under its object name; box() depends on this.
    const auto newEdit = [this](const char* name, QWidget* parent) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        boxes_.insert(e->objectName(), e);
        return e;
    };

    auto* top = new QVBoxLayout(this);
    auto* upper = new QGroupBox(QStringLiteral("j80 ROMファイルを指定"), this);
    upper->setObjectName(QStringLiteral("fraJ80RomFile"));
    auto* lower = new QGroupBox(QStringLiteral("j80 ROMファイルを指定"), this);
    lower->setObjectName(QStringLiteral("Frame1"));
    auto* upperGrid = new QGridLayout(upper);
    auto* lowerGrid = new QGridLayout(lower);
    // The column headers occupy row 0 of the upper grid, which is why upperRow starts at 1.
    upperGrid->addWidget(new QLabel(QStringLiteral("絶対パスでファイルを指定"), upper), 0, 1);
    upperGrid->addWidget(new QLabel(QStringLiteral("先頭アドレス(HEX)"), upper), 0, 4);
    top->addWidget(upper);
    top->addWidget(lower);

    // Tab order: row by row the browse button, the path box, the address box.
    QWidget* previous = nullptr;
    const auto chain = [&previous](QWidget* w) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    };
    int upperRow = 1, lowerRow = 0;
    for (const Row& row : Rows()) {
        QGroupBox* frame = row.addressBox ? upper : lower;
        QGridLayout* grid = row.addressBox ? upperGrid : lowerGrid;
        // Traced through the table: ROMs 1, ROM4 2, FONT 3, DISK 4 in the upper grid; CRT 0, KEY
        // 1, PEN 2 in the lower one.
        const int r = row.addressBox ? upperRow++ : lowerRow++;
        QPushButton* browseButton = NewButton(QString::fromLatin1(row.button), QStringLiteral("参照"), frame);
        QLineEdit* path = newEdit(row.pathBox, frame);
        NameTextBox(path, QString::fromUtf16(row.label), frame->title());
        path->setMaxLength(128);
        path->setMinimumWidth(row.addressBox ? 260 : 340);
        grid->addWidget(new QLabel(QString::fromUtf16(row.label), frame), r, 0);
        grid->addWidget(path, r, 1);
        grid->addWidget(browseButton, r, 2);
        chain(browseButton);
        chain(path);
        if (row.addressBox) {
            grid->addWidget(new QLabel(QStringLiteral("0x"), frame), r, 3);
            QLineEdit* address = newEdit(row.addressBox, frame);
            NameTextBox(address, QString::fromUtf16(row.label) + QStringLiteral(" 先頭アドレス(HEX)"), frame->title());
            address->setMaximumWidth(90);
            grid->addWidget(address, r, 4);
            chain(address);
        }
        // Points into the static table, not into a loop copy, so the lambdas may dereference it
        // after the loop.
        const Row* rowPtr = &row;
        connect(browseButton, &QPushButton::clicked, this, [this, rowPtr] { browse(*rowPtr); });
        // In the table, the rows with addressRule set are exactly the four rows that have an
        // address box, which setDefaultAddress writes.
        if (row.addressRule)
            connect(path, &QLineEdit::textChanged, this, [this, rowPtr] { setDefaultAddress(*rowPtr); });
    }

    auto* buttons = new QHBoxLayout;
    const auto [help, ok, cancel, apply] = MakeDialogButtons(this);
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    top->addLayout(buttons);
    // The tab chain goes OK, Cancel, Apply, then Help, though Help is laid out first.
    for (QWidget* w : {ok, cancel, apply, help})
        chain(w);

    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(apply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(help, &QPushButton::clicked, this, [this] {
        if (SettingsHooks.showHelp)
            SettingsHooks.showHelp(this, 0);
    });
    setFixedSize(sizeHint());
}

void frmJ80Rom::Form_Load()
{
    // Path boxes first: their default-address rule may write an address box,
    // and the stored addresses filled afterwards win.
    for (const Row& row : Rows())
        box(row.pathBox)->setText((Cfg.*row.file).str());
    for (const Row& row : Rows())
        if (row.addressBox)
            box(row.addressBox)->setText((Cfg.*row.address).str());
    // Tells showEvent that the boxes already hold Cfg's values.
    loaded_ = true;
}

void frmJ80Rom::showEvent(QShowEvent* event)
{
    // loaded_ is false only after done(), so this reloads a dialog shown again, not one just
    // constructed.
    if (!loaded_)
        Form_Load();
    QDialog::showEvent(event);
}

void frmJ80Rom::done(int result)
{
    // Cleared so that the next show reloads from Cfg and drops any edits that were not stored.
    loaded_ = false;
    QDialog::done(result);
}

void frmJ80Rom::browse(const Row& row)
{
    // Whatever the file dialog gives replaces the box; a cancel empties it.
    box(row.pathBox)->setText(OpenFileDlg(this, row.dlgKind, row.dlgMode, trimBlanks(Cfg.J80Dir.str())));
}

void frmJ80Rom::setDefaultAddress(const Row& row)
{
    // For example, the ROM4 row with "C:\j80\pc88.rom" yields the name "PC88.ROM" and the address
    // "8000"; an existing "C:\j80\other.bin" yields no match, and the box is emptied.
    const QString path = trimBlanks(box(row.pathBox)->text());
    // A path that names no existing file leaves the address alone; so does
    // a directory path ending in "\", whose lookup finds a file inside it.
    if (path.isEmpty() || path.endsWith(u'\\') || DirEx(path).isEmpty())
        return;
    const QString name = GetBaseName(path).toUpper() + u'.' + GetExt(path).toUpper();
    QString address;
    // The loop does not break, so with duplicate names the last entry would win.
    for (const j80ui::DefaultAddress& d : row.defaults)
        if (name == QLatin1String(d.fileName))
            address = QString::fromLatin1(d.address);
    // The name of an existing file that matches no default writes an empty string here.
    box(row.addressBox)->setText(address);
}

bool frmJ80Rom::PutJ80RomData()
{
    // Holds the checked values until every row has passed, so nothing is stored unless all rows
    // pass.
    struct Checked {
        QString path;
        QString address;
    };
    std::vector<Checked> values;
    for (const Row& row : Rows()) {
        QLineEdit* pathBox = box(row.pathBox);
        Checked v{trimBlanks(pathBox->text()), QString()};
        if (v.path.isEmpty()) {
            if (row.required) {
                WarnBox(QString::fromUtf16(row.omitted));
                pathBox->setFocus();
                return false;
            }
            // An empty optional row keeps an empty address as well, whatever its address box
            // shows.
            values.push_back(v);
            continue;
        }
        if (!IsSafePath(v.path, row.directory ? PathDir : PathFile, 0)) {
            WarnBox(QString::fromUtf16(row.missing));
            pathBox->setFocus();
            return false;
        }
        // A non-empty reason means the path cannot be stored in the Cfg field; the reason is shown
        // as is.
        if (const QString why = UnstorablePath(v.path, FieldName(pathBox)); !why.isEmpty()) {
            WarnBox(why);
            pathBox->setFocus();
            return false;
        }
        if (row.addressBox) {
            QLineEdit* addressBox = box(row.addressBox);
            // Trims, keeps at most 8 characters for the FixedText<8> field, then trims again. For
            // example, "  1600 0 ABC" becomes "1600 0 A", which the space check then refuses.
            v.address = trimBlanks(trimBlanks(addressBox->text()).left(8));
            QString why = UnencodableText(v.address, FieldName(addressBox));
            // The blank check runs only when the text is encodable, so at most one message is
            // shown.
            if (why.isEmpty() && breaksJ80Cfg(v.address))
                why = QString::fromUtf16(row.name) + QStringLiteral("ファイルの先頭アドレスに空白・TAB・改行は使えません。");
            if (!why.isEmpty()) {
                WarnBox(why);
                addressBox->setFocus();
                return false;
            }
        }
        values.push_back(v);
    }

    // Every row can be stored: store them all and show what was stored.
    for (size_t i = 0; i < Rows().size(); ++i) {
        const Row& row = Rows()[i];
        (Cfg.*row.file).set(values[i].path);
        if (row.addressBox)
            (Cfg.*row.address).set(values[i].address);
        // The boxes are refilled from Cfg, so they show what set() actually kept.
        box(row.pathBox)->setText((Cfg.*row.file).str());
        if (row.addressBox)
            box(row.addressBox)->setText((Cfg.*row.address).str());
    }
    return true;
}

void frmJ80Rom::cmdOK_Click()
{
    // The dialog closes only when everything was stored; otherwise it stays open with the
    // warning's box focused.
    if (PutJ80RomData())
        accept();
}

// Stores and keeps the dialog open; a failure has already shown its message.
void frmJ80Rom::cmdApply_Click() { PutJ80RomData(); }

// Rows stored earlier by Apply stay in Cfg.
void frmJ80Rom::cmdCancel_Click() { reject(); }
