/*
 * Builds the About dialog entirely in its constructor on a fixed 480 × 400 layout: an icon, a
 * title label, a read-only list of supported files, emulators and tools, a link label and an OK
 * button. The title comes from Form_Load, which runs last because it writes into the label created
 * above it. The list text comes from the static ContentsText, which walks the emulators of each of
 * the three families. A click on the link opens the label's own text as a URL, and OK closes the
 * dialog with accept().
 */
#include "mainwin/frmAbout.h"

#include "mainwin/frmMain_tables.h"
#include "mainwin/frmTitle.h"
#include "mainwin/mainstate.h"
#include "mainwin/mainwidgets.h"
#include "platform/ui.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace {
// The title uses CR LF breaks, while ContentsText joins its lines with a bare "\n".
const QString kCrLf = QStringLiteral("\r\n");

// An emulator's lines in the list of the emulators TESSARO starts.
QStringList emulatorLines(const Emulator& e)
{
    // Gives one or two lines. The first is about[0] when the emulator has texts, otherwise its
    // Latin-1 name. The second appears only when about[1] is set. An emulator with no texts entry
    // gets two null pointers and so yields just its name.
    QStringList lines;
    const EmulatorTexts* texts = FindEmulatorTexts(e.emuNo);
    const std::array<const char16_t*, 2> about = texts ? texts->about : std::array<const char16_t*, 2>{};
    lines << (about[0] ? QString::fromUtf16(about[0]) : QString::fromLatin1(e.name));
    if (about[1])
        lines << QString::fromUtf16(about[1]);
    return lines;
}
} // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    setFixedSize(480, 400);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setGeometry(16, 16, 48, 48);
    // Prefers the parent's icon, then the application's; if that is null, the style's computer
    // icon is drawn at 48 × 48 instead.
    const QIcon icon = parent ? parent->windowIcon() : QApplication::windowIcon();
    picIcon->setPixmap((icon.isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon) : icon).pixmap(48, 48));

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setGeometry(80, 16, 384, 120);
    lblTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    txtContents = new QPlainTextEdit(this);
    txtContents->setObjectName(QStringLiteral("txtContents"));
    txtContents->setGeometry(16, 144, 448, 190);
    txtContents->setReadOnly(true);
    txtContents->setPlainText(ContentsText());

    lblWebPage = new ClickLabel(this);
    lblWebPage->setObjectName(QStringLiteral("lblWebPage"));
    lblWebPage->setGeometry(16, 350, 330, 20);
    // lblWebPage_Click opens whatever this label shows, so changing the text changes the link
    // target too.
    lblWebPage->setText(QStringLiteral("https://tessaro.invalid/"));
    lblWebPage->setTextColor(QColor(0, 0, 255));
    lblWebPage->setCursor(Qt::PointingHandCursor);
    connect(lblWebPage, &ClickLabel::clicked, this, [this] { lblWebPage_Click(); });

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(364, 346, 100, 28);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    // Must come after lblTitle exists, since Form_Load writes into it.
    Form_Load();
}

void frmAbout::Form_Load()
{
    QString text = QStringLiteral("TESSARO  Ver ") + AppVersionText() + kCrLf + kCrLf;
    text += ProductDescription() + kCrLf + QStringLiteral("            on MS Windows") + kCrLf + kCrLf;
    text += QStringLiteral("(C) TESSARO developers") + kCrLf + QStringLiteral("Mail: see the README of this program");
    SetLabelText(lblTitle, text);
}

void frmAbout::cmdOK_Click() { accept(); }

void frmAbout::lblWebPage_Click() { plat::ui().openUrl(lblWebPage->text()); }

QString frmAbout::ContentsText()
{
    const QString nl = QStringLiteral("\n");
    QStringList lines;
    lines << QStringLiteral("－対応CFG・LST Ver.－") << QStringLiteral("TESSARO.CFG  0.16")
          << QStringLiteral("TESSARO.LST  0.16") << QStringLiteral("TESSARO.LFM  0.16")
          << QStringLiteral("TESSARO.LX1  0.16") << QString();
    // Indexed by family 0-2, the same numbers the loop below passes to EmulatorsOf.
    const QString familyHeadings[3] = {
        QStringLiteral("－対応Emulators PC-88 ") + QChar(0x1E) + QStringLiteral(" PC-80－"),
        QStringLiteral("－対応Emulators FM-7 －"),
        QStringLiteral("－対応Emulators X1 －"),
    };
    // Each family adds its heading, then every emulator's one or two lines, then one empty line.
    for (int family = 0; family < 3; ++family) {
        lines << familyHeadings[family];
        for (const Emulator& e : EmulatorsOf(family))
            lines << emulatorLines(e);
        lines << QString();
    }
    lines << QStringLiteral("－対応Tools－") << QStringLiteral("LZH / ZIP / CAB archives (libarchive, libgcab)")
          << QStringLiteral("PNG / JPEG / BMP screenshots") << QStringLiteral("FMPAN.D88")
          << QStringLiteral("RND4M88") << QStringLiteral("ROMEO driver files") << QString();
    lines << QStringLiteral("－対応M88拡張モジュール－") << QStringLiteral("M88 extension modules (*.m88)")
          << QString();
    lines << QStringLiteral("－参考にしたソフト－") << QStringLiteral("the emulator launchers of the PC-8801 scene")
          << QString();
    lines << QStringLiteral("－Special Thanks－") << QStringLiteral("the authors of the emulators above");
    // The list ends with the Special Thanks line, with no trailing empty line or line break.
    return lines.join(nl);
}
