/*
 * Builds the shared parts of a converter window: the group box of controls for each file slot, the
 * fixed-size window frame, a wait cursor, and ConvFrame, which drives the slots. Form_Load refuses
 * a second instance or a failed environment check, then fills each slot's new-version label,
 * clears its conversion flag and checks every slot. CheckSlot carries one check into the slot's
 * labels, flag and widgets. ConvertSlot reads that flag as its gate, runs the conversion road with
 * the slot's convert function, and reports the outcome in message boxes.
 */
#include "converters/windows/convwindow.h"

#include "platform/qt/windowplace.h"
#include "platform/ui.h"
#include "store/variables.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// One clock for the program, handed to every conversion road that ConvertSlot runs.
RoadClock ConvRoadClock;

SlotControls MakeSlot(QWidget* parent, const QString& key, const QString& frameName, const QString& caption,
                      const QString& newCaption, const QString& buttonCaption)
{
    SlotControls s;
    s.frame = new QGroupBox(caption, parent);
    s.frame->setObjectName(frameName);
    auto* column = new QVBoxLayout(s.frame);
    s.column = column;

    auto* versions = new QHBoxLayout;
    const auto versionBox = [&](const QString& name) {
        auto* l = new QLabel(s.frame);
        l->setObjectName(name);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(60);
        l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        return l;
    };
    // Object names are built from the key; for key "Cfg" they are lblCfgOld, lblCfgNew,
    // lblCfgComment and cmdCfgConv.
    s.lblOld = versionBox(QStringLiteral("lbl") + key + QStringLiteral("Old"));
    s.lblNew = versionBox(QStringLiteral("lbl") + key + QStringLiteral("New"));
    versions->addWidget(new QLabel(QStringLiteral("現在Ver"), s.frame));
    versions->addWidget(s.lblOld);
    versions->addWidget(new QLabel(QStringLiteral("-->>"), s.frame));
    versions->addWidget(new QLabel(newCaption, s.frame));
    versions->addWidget(s.lblNew);
    versions->addStretch();
    column->addLayout(versions);

    s.lblComment = new QLabel(s.frame);
    s.lblComment->setObjectName(QStringLiteral("lbl") + key + QStringLiteral("Comment"));
    s.lblComment->setAlignment(Qt::AlignCenter);
    s.lblComment->setMinimumWidth(330);
    column->addWidget(s.lblComment);

    // The extras row is kept in SlotControls and added to the column whether or not it receives a
    // button.
    s.extras = new QHBoxLayout;
    // An empty button caption leaves the slot without a conversion button; a button that is made
    // starts disabled until a check finds the file convertible.
    if (!buttonCaption.isEmpty()) {
        s.cmdConv = new QPushButton(buttonCaption, s.frame);
        s.cmdConv->setObjectName(QStringLiteral("cmd") + key + QStringLiteral("Conv"));
        s.cmdConv->setEnabled(false);
        s.extras->addStretch();
        s.extras->addWidget(s.cmdConv);
    }
    column->addLayout(s.extras);
    column->addStretch();
    return s;
}

void ShowSlotCheck(const SlotControls& slot, const SlotCheck& check)
{
    slot.lblOld->setText(check.oldLabel);
    slot.lblComment->setText(check.comment);
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

void FixWindow(QWidget* window)
{
    // The title bar keeps minimise and close but gets no maximise button.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint);
    window->adjustSize();
    // After adjustSize the laid-out size is fixed, so the window cannot be resized.
    window->setFixedSize(window->sizeHint());
    plat::centreOnScreen(window);
}

void AppLoadError(const QString& text)
{
    plat::ui().msgBox(text, plat::MB_OK | plat::MB_ICONEXCLAMATION, QStringLiteral("APP Load Error"));
}

ConvFrame::ConvFrame(const QString& programName, QWidget* parent) : QWidget(parent), programName_(programName)
{
    setObjectName(QStringLiteral("frmConv"));
    // The window lives on the stack in RunConverterWindow, so closing it must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

bool ConvFrame::Form_Load()
{
    // On a second instance the window is closed and false is returned, so RunConverterWindow
    // neither shows it nor enters the event loop.
    if (lock_.otherInstanceRuns(programName_)) {
        AppLoadError(QStringLiteral("このアプリケーションはすでに開かれています。"));
        close();
        return false;
    }
    if (const auto failure = CheckConverterEnvironment()) {
        AppLoadError(*failure);
        return false;
    }
    PrepareConverter();
    // Every flag is cleared before CheckVersions, so only a slot whose check finds the file
    // convertible can be converted.
    for (Slot& s : slots_) {
        s.ui.lblNew->setText(s.def.newVersion);
        *s.canConv = 0;
    }
    CheckVersions();
    AfterVersionCheck();
    return true;
}

// The path is AppPath, a backslash and the slot's file name.
QString ConvFrame::FilePath(const Slot& slot) const { return AppPath + u'\\' + slot.def.fileName; }

void ConvFrame::CheckVersions()
{
    for (Slot& s : slots_)
        CheckSlot(s);
}

void ConvFrame::CheckSlot(Slot& s)
{
    // The header is read again on every check, so the slot shows the file as it is at that moment.
    const SlotCheck check = CheckSlotVersion(s.def, ReadFileHeader(FilePath(s)));
    ShowSlotCheck(s.ui, check);
    s.state = check.state;
    *s.canConv = check.convertible() ? 1 : 0;
    s.ui.cmdConv->setEnabled(check.convertible());
    for (QWidget* w : s.further)
        w->setEnabled(check.convertible());
}

bool ConvFrame::ConvertSlot(Slot& s)
{
    // Only a flag of exactly 1, which CheckSlot sets for a convertible file, lets the conversion
    // go ahead.
    if (*s.canConv != 1)
        return false;
    RoadResult result;
    QByteArray converted;
    {
        // The wait cursor lives only for this block, so it is restored before any message box
        // appears.
        const WaitCursor hourglass;
        if (s.beforeRoad)
            s.beforeRoad();
        const QString file = FilePath(s);
        // The road works on the slot's file and the same path with ".Conv" appended; the lambda
        // keeps a copy of the converted bytes for afterConversion.
        result = RunConversionRoad(RoadPlan{file, file + QStringLiteral(".Conv"), false, QString()},
                                   [&](QByteArrayView old) {
                                       Converted c = s.convert(old);
                                       converted = c.bytes;
                                       return c;
                                   },
                                   ConvRoadClock);
    }
    if (!result.ok) {
        plat::ui().msgBox(result.error, plat::MB_OK | plat::MB_ICONEXCLAMATION, programName_);
        // The slot tells what the file is now (it may have changed or gone).
        CheckSlot(s);
        return false;
    }
    // The report names the file and its move from the accepted version to the new one, followed by
    // the slot's own closing text.
    QString text = ReportLine(s.def.fileName, s.def.accepted, s.def.newVersion)
                   + QStringLiteral("コンバート完了！！") + s.completionTail;
    if (!result.note.isEmpty())
        text += QStringLiteral("\r\n\r\n") + result.note;
    plat::ui().msgBox(text, plat::MB_OK | plat::MB_ICONINFORMATION, programName_);
    if (!result.warning.isEmpty())
        plat::ui().msgBox(result.warning, plat::MB_OK | plat::MB_ICONEXCLAMATION, programName_);
    for (QWidget* w : s.disableAfter)
        w->setEnabled(false);
    // After success the labels show the new version without the file being read again.
    s.ui.lblOld->setText(s.def.newVersion);
    s.ui.lblComment->setText(kTextNoNeed);
    if (s.afterConversion)
        s.afterConversion(converted);
    return true;
}
