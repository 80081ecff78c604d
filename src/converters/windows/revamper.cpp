/*
 * Runs the REVAMPER window: two MakeSlot frames without buttons of their own, one Update button
 * that converts every convertible file of the two, and End. Form_Load refuses a second instance,
 * sets AppPath, then calls checkFiles, which fills the labels and the two CanConv flags.
 * cmdConv_Click builds one job per flagged file and runs each through RunConversionRoad. Every
 * path hangs off AppPath, so Form_Load must run before any check or conversion.
 */
#include "converters/windows/revamper.h"

#include "converters/conv12.h"
#include "platform/ui.h"
#include "store/variables.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace revamper {

namespace {

const QString kProgram = QStringLiteral("REVAMPER");
const QString kNew = QStringLiteral("0.12");

// Builds each path as AppPath, a backslash and the name. For example, AppPath "C:\TESSARO" gives
// "C:\TESSARO\TESSARO.CFG".
QString file(const QString& name) { return AppPath + u'\\' + name; }

// One file to convert: its name for the report, its road plan and its converter.
struct Job {
    QString name;
    RoadPlan plan;
    std::function<Converted(QByteArrayView)> convert;
};

} // namespace

frmConv::frmConv(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmConv"));
    setWindowTitle(QStringLiteral("TESSARO.CFG・LST Update"));
    cfg = MakeSlot(this, QStringLiteral("Cfg"), QStringLiteral("Frame1"), QStringLiteral("TESSARO.CFG"),
                   QStringLiteral("最新Ver"), QString());
    lst = MakeSlot(this, QStringLiteral("Lst"), QStringLiteral("Frame2"), QStringLiteral("TESSARO.LST"),
                   QStringLiteral("最新Ver"), QString());
    // The frames' captions are bold 12 point; what the frames hold is not.
    QFont normal = font();
    normal.setBold(false);
    normal.setPointSizeF(normal.pointSizeF());
    QFont caption = normal;
    caption.setBold(true);
    caption.setPointSize(12);
    // Each child gets the normal font explicitly. Otherwise it would inherit the frame's bold
    // 12-point font.
    for (QGroupBox* frame : {cfg.frame, lst.frame}) {
        frame->setFont(caption);
        for (QWidget* child : frame->findChildren<QWidget*>())
            child->setFont(normal);
    }
    cmdConv = new QPushButton(QStringLiteral("Update !!"), this);
    cmdConv->setObjectName(QStringLiteral("cmdConv"));
    cmdEnd = new QPushButton(QStringLiteral("End"), this);
    cmdEnd->setObjectName(QStringLiteral("cmdEnd"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(cfg.frame);
    column->addWidget(lst.frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdConv);
    buttons->addWidget(cmdEnd);
    buttons->addStretch();
    column->addLayout(buttons);
    connect(cmdConv, &QPushButton::clicked, this, &frmConv::cmdConv_Click);
    connect(cmdEnd, &QPushButton::clicked, this, &frmConv::cmdEnd_Click);
    FixWindow(this);
}

bool frmConv::Form_Load()
{
    // When another instance is running, the window closes and the program ends without touching
    // any file.
    if (lock_.otherInstanceRuns(kProgram)) {
        AppLoadError(QStringLiteral("このアプリケーションはすでに開かれています。"));
        close();
        return false;
    }
    AppPath = ConvProgramDir();
    checkFiles();
    return true;
}

void frmConv::checkFiles()
{
    // The new-version labels always show 0.12, whatever the check finds.
    cfg.lblNew->setText(kNew);
    lst.lblNew->setText(kNew);
    const SlotCheck c = CheckRevamperCfg(ReadFileHeader(file(QStringLiteral("TESSARO.CFG"))));
    const SlotCheck l = CheckRevamperLst(ReadFileHeader(file(QStringLiteral("TESSARO.LST"))));
    ShowSlotCheck(cfg, c);
    ShowSlotCheck(lst, l);
    CanConvCfg = c.convertible() ? 1 : 0;
    CanConvLst = l.convertible() ? 1 : 0;
    // Update is usable when at least one of the two files is convertible.
    cmdConv->setEnabled(CanConvCfg == 1 || CanConvLst == 1);
}

void frmConv::cmdConv_Click()
{
    std::vector<Job> jobs;
    if (CanConvCfg == 1)
        jobs.push_back({QStringLiteral("TESSARO.CFG"),
                        RoadPlan{file(QStringLiteral("TESSARO.CFG")), file(QStringLiteral("TESSARO.CFB")), false,
                                 file(QStringLiteral("TESSARO_CFG.BAK"))},
                        ConvertCfgTo12});
    if (CanConvLst == 1)
        // TESSARO.LSB is also the backup TESSARO keeps of its list.
        jobs.push_back({QStringLiteral("TESSARO.LST"),
                        RoadPlan{file(QStringLiteral("TESSARO.LST")), file(QStringLiteral("TESSARO.LSB")), true,
                                 file(QStringLiteral("TESSARO_LST.BAK"))},
                        ConvertLstTo12});

    // Each file on its own: one that cannot be converted stops neither the
    // other nor the report of what was done.
    QString report;
    QString failures;
    {
        // The hourglass goes out of scope before any message box, so the cursor is restored first.
        const WaitCursor hourglass;
        for (const Job& job : jobs) {
            const RoadResult r = RunConversionRoad(job.plan, job.convert, ConvRoadClock);
            if (!r.ok) {
                failures += r.error + QStringLiteral("\r\n\r\n");
                continue;
            }
            // Each successful file adds its report line, followed by any kept-aside text, note and
            // warning. Each of these blocks ends in a blank line.
            report += ReportLine(job.name, r.oldVersion, kNew) + KeptAsideText(r).mid(2);
            if (!r.keptAside.isEmpty())
                report += QStringLiteral("\r\n\r\n");
            if (!r.note.isEmpty())
                report += r.note + QStringLiteral("\r\n\r\n");
            if (!r.warning.isEmpty())
                report += r.warning + QStringLiteral("\r\n\r\n");
        }
    }
    if (!failures.isEmpty()) {
        // chopped(4) drops the last "\r\n\r\n" added after a failure. Files that did convert are
        // then listed under a heading.
        QString text = failures.chopped(4);
        if (!report.isEmpty())
            text += QStringLiteral("\r\n\r\n次のファイルは更新済みです。\r\n") + report;
        plat::ui().msgBox(text, plat::MB_OK | plat::MB_ICONEXCLAMATION, kProgram);
        // The labels say what the files are now.
        checkFiles();
        return;
    }
    plat::ui().msgBox(report + QStringLiteral("アップデート完了！！"), plat::MB_OK | plat::MB_ICONINFORMATION, kProgram);
    close();
}

void frmConv::cmdEnd_Click() { close(); }

} // namespace revamper
