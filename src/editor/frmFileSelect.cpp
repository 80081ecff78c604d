/*
 * Picks names inside the title's archive for the title editor, or orders one file kind's filter
 * rows. The constructor lays out the controls for SelMode and then runs the load. In the start,
 * further-file and manual modes, the load unpacks the archive named in the editor into the boot
 * directory and lists the unpacked names; in filter mode it lists the kind's rows. OK writes the
 * pick back into the editor or Cfg, and done and the destructor each run finish, guarded by
 * unloaded_, to remove the unpacked files. FileSelectList passes its drag and drop to the form,
 * which uses DragFromLeft and DragFromRight to know which list a drag started in.
 */
#include "editor/frmFileSelect.h"

#include "editor/bootwork.h"
#include "platform/qt/formcontrols.h"
#include "editor/frmLstMake.h"
#include "platform/qt/twips.h"
#include "editor/txtimport.h"
#include "launch/arcwrap.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "store/filedlg.h"
#include "store/filekinds.h"
#include "store/pathtext.h"
#include "store/variables.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

#include <algorithm>

using plat::trimBlanks;

// Static so InitFileSelect can set them before the picker exists; layOut and Form_Load read them,
// so each opening uses the values last given.
u8 frmFileSelect::SelMode = 0;
u8 frmFileSelect::SelIndex = 0;

namespace {
// The 16-bit flag values passed to MeltByExt: -1 for true, 0 for false.
constexpr int16_t True = -1;
constexpr int16_t False = 0;

// Client height of the picker in every mode: the button frame and a margin.
constexpr int kClientHeight = 3000;

void tell(const QString& text) { plat::ui().msgBox(text, plat::MB_OK, AppTitle); }

} // namespace

// The mode is stored before construction because the constructor runs the load. The picker is a
// local, so when exec returns its destructor removes anything it unpacked, unless done already
// did.
void ShowFileSelect(QWidget* owner, u8 mode, u8 index)
{
    frmFileSelect::InitFileSelect(mode, index);
    frmFileSelect picker(owner);
    picker.exec();
}

// ---- the lists ----------------------------------------------------------------

FileSelectList::FileSelectList(frmFileSelect* form, QWidget* parent) : QListWidget(parent), form_(form)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

// Only a selected current item is dragged, carried as plain text. The list's drag flag stays set
// while the drag runs, so AcceptsDrop can see where the drag came from. A move makes the form
// delete the source item, and the flag is cleared afterwards however the drag ended.
void FileSelectList::startDrag(Qt::DropActions)
{
    QListWidgetItem* item = currentItem();
    if (!item || !item->isSelected())
        return;
    auto* data = new QMimeData;
    data->setText(item->text());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    form_->SetDragFlag(this, 1);
    const Qt::DropAction done = drag->exec(Qt::MoveAction);
    if (done == Qt::MoveAction)
        form_->DragMoved(this);
    form_->SetDragFlag(this, 0);
}

// Enter and move ask the same question as the drop, so a list that would refuse the drop never
// shows a move cursor.
void FileSelectList::dragEnterEvent(QDragEnterEvent* event)
{
    if (form_->AcceptsDrop(this, event->source())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void FileSelectList::dragMoveEvent(QDragMoveEvent* event)
{
    if (form_->AcceptsDrop(this, event->source())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void FileSelectList::dropEvent(QDropEvent* event)
{
    // The drop is checked again, and an entry without text is refused.
    if (!form_->AcceptsDrop(this, event->source()) || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    form_->DropInto(this, event->mimeData()->text());
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

// ---- the form ---------------------------------------------------------------------

void frmFileSelect::InitFileSelect(u8 mode, u8 index)
{
    SelMode = mode;
    SelIndex = index;
}

frmFileSelect::frmFileSelect(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFileSelect"));
    setWindowTitle(QStringLiteral("イメージファイルの選択"));
    setModal(true);
    // The controls must exist before Form_Load, because layOut places them and the load fills the
    // lists.
    buildUi();
    Form_Load();
}

frmFileSelect::~frmFileSelect()
{
    // This covers a picker destroyed without done; the flag keeps the unpacked files from being
    // removed twice.
    if (!unloaded_) {
        unloaded_ = true;
        finish();
    }
}

int frmFileSelect::px(int twips) const { return TwipsToPixels(this, twips); }

bool frmFileSelect::oneFurtherFile() const { return CurHardWare != HardWarePC88; }

void frmFileSelect::buildUi()
{
    lblTitle = new QLabel(QStringLiteral("スタートファイルの指定"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblRTitle = new QLabel(QStringLiteral("イメージ受け渡しの順番"), this);
    lblRTitle->setObjectName(QStringLiteral("lblRTitle"));
    lstFileL = new FileSelectList(this, this);
    lstFileL->setObjectName(QStringLiteral("lstFileL"));
    lstFileR = new FileSelectList(this, this);
    lstFileR->setObjectName(QStringLiteral("lstFileR"));
    cmdRight = NewButton(QStringLiteral("cmdRight"), QStringLiteral(">>"), this);
    cmdLeft = NewButton(QStringLiteral("cmdLeft"), QStringLiteral("<<"), this);
    cmdUp = NewButton(QStringLiteral("cmdUp"), QStringLiteral("▲"), this);
    cmdDown = NewButton(QStringLiteral("cmdDown"), QStringLiteral("▼"), this);
    fraButton = new QFrame(this);
    fraButton->setObjectName(QStringLiteral("fraButton"));
    cmdOK = NewButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), fraButton);
    cmdOK->setDefault(true);
    cmdCancel = NewButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), fraButton);

    // The arrow buttons start hidden; layOut shows only those the mode uses.
    for (QPushButton* b : {cmdRight, cmdLeft, cmdUp, cmdDown})
        b->setVisible(false);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdRight, &QPushButton::clicked, this, [this] { cmdRight_Click(); });
    connect(cmdLeft, &QPushButton::clicked, this, [this] { cmdLeft_Click(); });
    connect(cmdUp, &QPushButton::clicked, this, [this] { cmdUp_Click(); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { cmdDown_Click(); });
    connect(lstFileL, &QListWidget::itemDoubleClicked, this, [this] { lstFileL_DblClick(); });
}

// All positions are in twips. The mode picks the caption, the window width and where the button
// frame sits. In mode 1 the window is 6180 twips wide and the frame moves to x=3120, under the
// right list. Filter mode shows only the right list, moved to the left list's place, with the up
// and down buttons beside it.
void frmFileSelect::layOut()
{
    const auto place = PlaceInTwips;
    place(lblTitle, 120, 120, 2295, 495);
    place(lblRTitle, 3240, 360, 2055, 255);
    place(lstFileL, 240, 600, 2055, 1680);
    place(lstFileR, 3240, 600, 2055, 1680);
    place(cmdRight, 2520, 840, 495, 495);
    place(cmdLeft, 2520, 1560, 495, 495);
    place(cmdUp, 5400, 600, 495, 495);
    place(cmdDown, 5400, 1800, 495, 495);
    place(cmdOK, 120, 120, 975, 375);
    place(cmdCancel, 1200, 120, 975, 375);

    const bool second = SelMode == FileSelSecond;
    const bool filter = SelMode == FileSelFilter;
    int width = 2600;
    int frameLeft = 120;
    switch (SelMode) {
    case FileSelStart:
        lblTitle->setText(QStringLiteral("スタートファイルの指定"));
        break;
    case FileSelSecond:
        lblTitle->setText(QStringLiteral("２番目以降のファイル順序") + QStringLiteral("\r\n")
                          + QStringLiteral("(右側リストへの格納順)"));
        width = 6180;
        frameLeft = 3120;
        break;
    case FileSelFilter:
        lblTitle->setText(QStringLiteral("フィルタオプションの設定"));
        width = 3200;
        place(lstFileR, 240, 600, 2055, 1680);
        place(cmdUp, 2400, 600, 495, 495);
        place(cmdDown, 2400, 1800, 495, 495);
        break;
    case FileSelMan:
        lblTitle->setText(QStringLiteral("マニュアルドキュメントの指定"));
        break;
    default:
        break;
    }
    place(fraButton, frameLeft, 2280, 2295, 615);
    // A caption longer than the label's design width (the manual mode's in
    // this font) widens the label, and the window with it: it is never cut.
    int captionWidth = 0;
    for (const QString& line : lblTitle->text().split(QStringLiteral("\r\n")))
        captionWidth = std::max(captionWidth, lblTitle->fontMetrics().horizontalAdvance(line));
    if (captionWidth > lblTitle->contentsRect().width())
        lblTitle->resize(lblTitle->width() - lblTitle->contentsRect().width() + captionWidth, lblTitle->height());
    // The window is the mode's width, unless a widened caption needs more: then it is the label's
    // right edge plus a 120-twip margin.
    setFixedSize(std::max(px(width), lblTitle->geometry().right() + 1 + px(120)), px(kClientHeight));

    lstFileL->setVisible(!filter);
    lstFileR->setVisible(second || filter);
    lblRTitle->setVisible(second);
    // Each list is read with the caption above it.
    NameByLabel(lblTitle, filter ? lstFileR : lstFileL);
    if (second)
        NameByLabel(lblRTitle, lstFileR);
    cmdRight->setVisible(second);
    cmdLeft->setVisible(second);
    // Ordering only matters in mode 1 when the family takes several further files.
    cmdUp->setVisible(filter || (second && !oneFurtherFile()));
    cmdDown->setVisible(filter || (second && !oneFurtherFile()));
    // Dragging between the lists is only switched on in mode 1; in the other modes both lists
    // refuse drags.
    for (FileSelectList* list : {lstFileL, lstFileR}) {
        list->setDragEnabled(second);
        list->setAcceptDrops(second);
        list->viewport()->setAcceptDrops(second);
        list->setDragDropMode(second ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
        list->setDefaultDropAction(Qt::MoveAction);
    }
}

// The per-opening state is reset first. Filter mode touches no files and returns once its rows are
// listed. A mode outside the four leaves the lists empty.
void frmFileSelect::Form_Load()
{
    DragFromLeft = 0;
    DragFromRight = 0;
    unloaded_ = false;
    unpacked_.clear();
    imagesInArchive_ = 0;
    layOut();
    if (SelMode == FileSelFilter) {
        loadFilterOrder();
        return;
    }
    if (SelMode != FileSelStart && SelMode != FileSelSecond && SelMode != FileSelMan)
        return;

    frmLstMake* editor = frmLstMake::instance();
    // The editor's path is taken as typed. When that name, joined to the current family's image
    // directory, finds a file, the joined path is used instead.
    ArcFilePath = editor ? trimBlanks(editor->txtJituFile->text()) : QString();
    const QString inImageDir = JoinPlain(ImagePath[CurHardWare], ArcFilePath);
    if (!inImageDir.isEmpty() && !FoundFile(inImageDir).isEmpty())
        ArcFilePath = inImageDir;

    // A boot directory that holds anything is not ours to fill or empty.
    if (!BootDirUsable()) {
        tell(QStringLiteral("解凍用ディレクトリが不正です"));
        return;
    }

    int result = -1;
    // Only a path with an archive extension is unpacked. Any other path leaves result at -1, which
    // goes to the failure branch below.
    if (IsArcExt(GetExt(ArcFilePath)))
        result = MeltByExt(static_cast<void*>(this), ArcFilePath, BootDir, QString(), True, False);
    // The directory was empty: whatever is in it now came from the archive.
    unpacked_ = BootDirFiles();
    if (result != 0) {
        // Members that clash are named: the user can mend the archive.
        const QString clash = result == plat::kUnpackClash ? MeltClashText(ArcFilePath) : QString();
        tell(QStringLiteral("アーカイブが解凍できませんでした")
             + (clash.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + clash));
        RemoveBootFiles(unpacked_);
        unpacked_.clear();
        return;
    }

    const QString start = editor ? trimBlanks(editor->txtFileName->text()) : QString();
    // In mode 1 the editor's start file is left out of the list; in mode 0 every image is listed.
    // imagesInArchive_ still counts every image. Example: with start "GAME.D88" and images
    // GAME.D88 and DISK2.D88, mode 1 lists only DISK2.D88 and the count is 2.
    for (const QString& name : unpacked_) {
        // Only plain names go into the title.
        if (!IsPlainFileName(name))
            continue;
        const QString ext = GetExt(trimBlanks(name));
        if (SelMode == FileSelMan) {
            if (IsManualExt(ext))
                lstFileL->addItem(name);
            continue;
        }
        if (!IsImageExt(ext))
            continue;
        ++imagesInArchive_;
        if (trimBlanks(name).compare(start, Qt::CaseInsensitive) != 0)
            lstFileL->addItem(name);
        else if (SelMode == FileSelStart)
            lstFileL->addItem(name);
    }
}

void frmFileSelect::loadFilterOrder()
{
    // Each entry carries the ExtTable row it stands for; moving an entry
    // moves its row with it.
    for (const int row : FilterOrderRows(SelIndex)) {
        auto* item = new QListWidgetItem(FilterRowDescription(SelIndex, row));
        item->setData(Qt::UserRole, row);
        lstFileR->addItem(item);
    }
    // The first row is selected at once, so up and down work without a click.
    if (lstFileR->count() > 0)
        lstFileR->setCurrentRow(0);
}

// Gives an empty text when nothing is selected; the OK handlers read that as no choice made.
QString frmFileSelect::selectedName(const QListWidget* list) const
{
    const QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void frmFileSelect::finish()
{
    RemoveBootFiles(unpacked_);
    unpacked_.clear();
}

// The unpacked files are removed before the dialog closes, and only once whichever way it closes.
void frmFileSelect::done(int result)
{
    if (!unloaded_) {
        unloaded_ = true;
        finish();
    }
    QDialog::done(result);
}

void frmFileSelect::cmdOK_Click()
{
    frmLstMake* editor = frmLstMake::instance();
    switch (SelMode) {
    case FileSelStart: {
        const QString name = selectedName(lstFileL);
        if (name.isEmpty()) {
            tell(QStringLiteral("ファイルを選択してください"));
            return;
        }
        if (editor) {
            editor->txtFileName->setText(name);
            // A new start file empties the further files, which were picked while another start
            // file was set. The further-file box is then enabled only when the archive holds a
            // second image.
            editor->txtSecondFile->clear();
            // Further files need another image in the archive.
            editor->SetSecondFileInUse(imagesInArchive_ >= 2);
            if (Cfg.TxtIn == 1) {
                // A text file of the start file's name inside the archive,
                // else one beside the archive.
                if (!ImportTxtInfo(BootDir + u'\\' + trimBlanks(name)))
                    ImportTxtInfo(ArcFilePath);
                SetLstForm(*editor);
            }
        }
        break;
    }
    case FileSelSecond: {
        QStringList names;
        for (int i = 0; i < lstFileR->count(); ++i)
            names << lstFileR->item(i)->text();
        // The names are joined with spaces and measured in cp932 bytes: at most 100 for
        // one-further families, 256 for PC-88. Example: three 12-byte names make 38 bytes.
        const QString joined = names.join(u' ');
        const int width = oneFurtherFile() ? 100 : 256;
        if (plat::cp932Length(joined) > width) {
            plat::ui().msgBox(QStringLiteral("２番目以降のイメージ名が長すぎます（%1バイトまで）").arg(width),
                              plat::MB_OK | plat::MB_ICONEXCLAMATION, AppTitle);
            return;
        }
        if (editor)
            editor->txtSecondFile->setText(joined);
        break;
    }
    case FileSelMan: {
        const QString name = selectedName(lstFileL);
        if (name.isEmpty()) {
            tell(QStringLiteral("ファイルを選択してください"));
            return;
        }
        if (editor)
            editor->txtManFile->setText(name);
        break;
    }
    case FileSelFilter: {
        // An index past the last file kind stores nothing, but the picker still closes as
        // accepted.
        if (SelIndex > FileKindMan)
            break;
        // The list holds as many entries as were read, so the slot after
        // them keeps the 0 (or the row) that ended the kind's list.
        for (int i = 0; i < lstFileR->count(); ++i)
            Cfg.filterOrder(SelIndex, i) = u8(lstFileR->item(i)->data(Qt::UserRole).toInt());
        // The owner reloads its filter display only when it is a FilterOrderShower.
        if (auto* shower = dynamic_cast<FilterOrderShower*>(parentWidget()))
            shower->LoadFilter(SelIndex);
        break;
    }
    default:
        break;
    }
    accept();
}

void frmFileSelect::cmdCancel_Click() { reject(); }

// Moves the selected entry from left to right. In one-further families, >> is switched off once
// the right list holds an entry.
void frmFileSelect::cmdRight_Click()
{
    QListWidgetItem* item = lstFileL->currentItem();
    if (!item || !item->isSelected())
        return;
    lstFileR->addItem(item->text());
    delete lstFileL->takeItem(lstFileL->row(item));
    if (oneFurtherFile() && lstFileR->count() >= 1)
        cmdRight->setEnabled(false);
}

// When the right list becomes empty in a one-further family, >> is switched on again.
void frmFileSelect::cmdLeft_Click()
{
    QListWidgetItem* item = lstFileR->currentItem();
    if (!item || !item->isSelected())
        return;
    lstFileL->addItem(item->text());
    delete lstFileR->takeItem(lstFileR->row(item));
    if (oneFurtherFile() && lstFileR->count() == 0)
        cmdRight->setEnabled(true);
}

void frmFileSelect::cmdUp_Click()
{
    const int i = lstFileR->currentRow();
    if (i <= 0 || !lstFileR->currentItem()->isSelected())
        return;
    // Taking row i-1 and putting it back at i swaps it with the selection. Example: with i=2, row
    // 1 moves to 2 and the selection ends at 1.
    lstFileR->insertItem(i, lstFileR->takeItem(i - 1));
    lstFileR->setCurrentRow(i - 1);
}

void frmFileSelect::cmdDown_Click()
{
    const int i = lstFileR->currentRow();
    if (i < 0 || i >= lstFileR->count() - 1 || !lstFileR->currentItem()->isSelected())
        return;
    // Row i+1 is put back at i, so the selected entry moves to i+1.
    lstFileR->insertItem(i, lstFileR->takeItem(i + 1));
    lstFileR->setCurrentRow(i + 1);
}

void frmFileSelect::lstFileL_DblClick()
{
    // A double-click confirms only in the modes that pick a single name.
    if (SelMode == FileSelStart || SelMode == FileSelMan)
        cmdOK_Click();
}

// Only mode 1 takes drops. The right list takes an entry from the left while a left drag is under
// way, and in one-further families only while it is empty. The left list takes any entry dragged
// from the right.
bool frmFileSelect::AcceptsDrop(const QListWidget* target, const QObject* source) const
{
    if (SelMode != FileSelSecond)
        return false;
    if (target == lstFileR)
        return source == lstFileL && DragFromLeft == 1 && !(oneFurtherFile() && lstFileR->count() >= 1);
    if (target == lstFileL)
        return source == lstFileR && DragFromRight == 1;
    return false;
}

void frmFileSelect::DropInto(QListWidget* target, const QString& text)
{
    target->addItem(text);
    if (target == lstFileR && oneFurtherFile() && lstFileR->count() >= 1)
        cmdRight->setEnabled(false);
}

// The source's current item is the one startDrag carried, so that is the one removed.
void frmFileSelect::DragMoved(QListWidget* source)
{
    QListWidgetItem* item = source->currentItem();
    if (item)
        delete source->takeItem(source->row(item));
    if (source == lstFileR && oneFurtherFile() && lstFileR->count() == 0)
        cmdRight->setEnabled(true);
}

void frmFileSelect::SetDragFlag(const QListWidget* source, u8 value)
{
    if (source == lstFileL)
        DragFromLeft = value;
    else if (source == lstFileR)
        DragFromRight = value;
}
