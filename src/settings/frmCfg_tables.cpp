#include "settings/frmCfg_tables.h"

#include "platform/qt/formcontrols.h"
#include "store/filedlg.h"
#include "store/variables.h"

namespace cfgui {

namespace {

constexpr const char16_t* kBrowse = u"参照";
constexpr const char16_t* kDefSet = u"Def 設定";
constexpr const char16_t* kSet = u"設定";
constexpr const char16_t* kOwnIni = u"既存INI使用";
constexpr const char16_t* kFullScreen = u"全画面起動";

QString indexed(const char* name, int i)
{
    return IndexedName(QString::fromLatin1(name), i);
}

} // namespace

const std::vector<EmuGroup>& EmuGroups()
{
    static const std::vector<EmuGroup> groups = {
        // PC-8x01
        {"chkJ80Use", "fraJ80Use", u"j80を使用する", 0, 6, &CfgRec::J80Use,
         {{u"JAR", "txtJ80Dir", "cmdJ80Dir", kBrowse}},
         {{"chkJ80CfgChk", kOwnIni}, {"chkJ80AllScr", kFullScreen}},
         {{"cmdJ80File", u"ROM 設定"}, {"cmdJ80Op", kDefSet}},
         {"txtJ80Dir"},
         {"cmdJ80Dir", "cmdJ80File", "cmdJ80Op"}},
        {"chkQUASI88Use", "fraQUASI88Use", u"QUASI88を使用する", 0, 5, &CfgRec::QUASI88Use,
         {{u"EXE", "txtQUASI88Dir", "cmdQUASI88Dir", kBrowse}, {u"Save", "txtQUASI88SaveDir", "cmdQUASI88SaveDir", kBrowse}},
         {{"chkQ88CompatRomUse", u"PC88.ROM使用"}, {"chkQ88CfgChk", kOwnIni}, {"chkQ88AllScr", kFullScreen}},
         {{"cmdQ88Op", kDefSet}},
         {"txtQUASI88Dir", "txtQUASI88SaveDir"},
         {"cmdQUASI88Dir", "cmdQUASI88SaveDir", "cmdQ88Op", "chkQ88CompatRomUse", "chkQ88CfgChk", "chkQ88AllScr"}},
        {"chkPC88WinUse", "fraPC88WinUse", u"PC88Winを使用する", 0, 3, &CfgRec::PC88WinUse,
         {{u"EXE", "txtPC88WinDir", "cmdPC88WinDir", kBrowse}},
         {{"chkPc8CfgChk", kOwnIni}, {"chkPc8AllScr", kFullScreen}},
         {{"cmdPC8Op", kDefSet}},
         {"txtPC88WinDir"},
         {"cmdPC88WinDir", "cmdPC8Op", "chkPc8CfgChk"}},
        {"chkX88kUse", "fraX88kUse", u"X88000を使用する", 0, 4, &CfgRec::X88kUse,
         {{u"EXE", "txtX88kDir", "cmdX88kDir", kBrowse}},
         {{"chkX88CfgChk", kOwnIni}, {"chkX88AllScr", kFullScreen}},
         {{"cmdX88Op", kDefSet}},
         {"txtX88kDir"},
         {"cmdX88kDir", "cmdX88Op", "chkX88CfgChk", "chkX88AllScr"}},
        {"chkP88srUse", "fraP88srUse", u"P88SRを使用する", 0, 1, &CfgRec::P88srUse,
         {{u"EXE", "txtP88srDir", "cmdP88srDir", kBrowse},
          {u"Save", "txtP88SaveDir", "cmdP88SaveDir", kBrowse},
          {u"Def", "txtP88srOp", "cmdP88srOp", kSet}},
         {},
         {},
         {"txtP88srDir", "txtP88SaveDir", "txtP88srOp"},
         {"cmdP88srDir", "cmdP88SaveDir", "cmdP88srOp"}},
        {"chkM88Use", "fraM88Use", u"M88を使用する", 0, 2, &CfgRec::M88Use,
         {{u"EXE", "txtM88Dir", "cmdM88Dir", kBrowse}, {u"Save", "txtM88SaveDir", "cmdM88SaveDir", kBrowse}},
         {{"chkM88CfgChk", kOwnIni}, {"chkM88AllScr", kFullScreen}},
         {{"cmdM88Op", kDefSet}},
         {"txtM88Dir", "txtM88SaveDir"},
         {"cmdM88Dir", "cmdM88SaveDir", "cmdM88Op", "chkM88CfgChk", "chkM88AllScr"}},
        // FM-7
        {"chkEm7WinUse", "fraEm7WinUse", u"EM7 for Win32を使用する", 1, 3, &CfgRec::Em7WinUse,
         {{u"EXE", "txtEm7WinDir", "cmdEm7WinDir", kBrowse}},
         {{"chkEm7WinCfgChk", kOwnIni}, {"chkEm7WinAllScr", kFullScreen}},
         {{"cmdEm7WinOp", kDefSet}},
         {"txtEm7WinDir"},
         {"cmdEm7WinDir", "cmdEm7WinOp", "chkEm7WinCfgChk"}},
        {"chkXm7WinUse", "fraXm7WinUse", u"XM7 for Win32を使用する", 1, 2, &CfgRec::Xm7WinUse,
         {{u"EXE", "txtXm7WinDir", "cmdXm7WinDir", kBrowse}, {u"Save", "txtXm7WinSaveDir", "cmdXm7WinSaveDir", kBrowse}},
         {{"chkXm7WinCfgChk", kOwnIni}, {"chkXm7WinAllScr", kFullScreen}},
         {{"cmdXm7WinOp", kDefSet}},
         {"txtXm7WinDir"},
         {"cmdXm7WinDir", "cmdXm7WinOp", "chkXm7WinCfgChk", "chkXm7WinAllScr"}},
        {"chkXm7DosUse", "fraXm7DosUse", u"XM7 for DOS を使用する", 1, 1, &CfgRec::Xm7DosUse,
         {{u"EXE", "txtXm7DosDir", "cmdXm7DosDir", kBrowse},
          {u"Save", "txtXm7DosSaveDir", "cmdXm7DosSaveDir", kBrowse},
          {u"Def", "txtXm7DosOp", "cmdXm7DosOp", kSet}},
         {},
         {},
         {"txtXm7DosDir"},
         {"cmdXm7DosDir"}},
        // X1
        {"chkWinX1Use", "fraWinX1Use", u"WinX1を使用する", 2, 4, &CfgRec::WinX1Use,
         {{u"EXE", "txtWinX1Dir", "cmdWinX1Dir", kBrowse}, {u"Save", "txtWinX1SaveDir", "cmdWinX1SaveDir", kBrowse}},
         {{"chkWinX1IkaUse", u"Ika風味使用"}, {"chkWinX1AllScr", kFullScreen}, {"chkWinX1CfgChk", kOwnIni}},
         {{"cmdWinX1Op", kDefSet}},
         {"txtWinX1Dir"},
         {"cmdWinX1Dir", "cmdWinX1Op", "chkWinX1CfgChk", "chkWinX1AllScr"}},
        {"chkX1rUse", "fraX1rUse", u"X1EMU Real (X1R)を使用する", 2, 1, &CfgRec::X1rUse,
         {{u"EXE", "txtX1rDir", "cmdX1rDir", kBrowse}, {u"Def", "txtX1rOp", "cmdX1rOp", kSet}},
         {},
         {},
         {"txtX1rDir", "txtX1rOp"},
         {"cmdX1rDir", "cmdX1rOp"}},
        {"chkXmilUse", "fraXmilUse", u"X millenniumを使用する", 2, 2, &CfgRec::XmilUse,
         {{u"EXE", "txtXmilDir", "cmdXmilDir", kBrowse},
          {u"T/Ika", "txtXmilTDir", "cmdXmilTDir", kBrowse},
          {u"Save", "txtXmilSaveDir", "cmdXmilSaveDir", kBrowse}},
         {{"chkXmilTUse", u"T・IkaTune常用"}, {"chkXmilCfgChk", kOwnIni}, {"chkXmilAllScr", kFullScreen}},
         {{"cmdXmilOp", kDefSet}},
         {"txtXmilDir", "txtXmilTDir"},
         {"cmdXmilDir", "cmdXmilTDir", "cmdXmilOp", "chkXmilCfgChk", "chkXmilAllScr"}},
        {"chkX1emuUse", "fraX1emuUse", u"X1EMUを使用する", 2, 3, &CfgRec::X1emuUse,
         {{u"EXE", "txtX1emuDir", "cmdX1emuDir", kBrowse}, {u"Def", "txtX1emuOp", "cmdX1emuOp", kSet}},
         {},
         {},
         {"txtX1emuDir", "txtX1emuOp"},
         {"cmdX1emuDir", "cmdX1emuOp"}},
    };
    return groups;
}

const std::vector<const char*>& AlwaysDisabled()
{
    static const std::vector<const char*> names = {
        "cmdXm7DosOp",      "cmdXm7DosSaveDir", "cmdXm7WinSaveDir", "cmdXmilSaveDir", "cmdWinX1SaveDir",
        "txtXm7DosSaveDir", "txtXm7WinSaveDir", "txtXmilSaveDir",   "txtWinX1SaveDir", "txtXm7DosOp",
    };
    return names;
}

const QStringList& OptionPreviewBoxes()
{
    static const QStringList boxes = {QStringLiteral("txtP88srOp"), QStringLiteral("txtX1rOp"),
                                      QStringLiteral("txtX1emuOp")};
    return boxes;
}

const std::vector<TextBinding>& TextLoadOrder()
{
    static const std::vector<TextBinding> order = [] {
        std::vector<TextBinding> v;
        using Field = PathText CfgRec::*;
        const Field image[3] = {&CfgRec::ImageDir88, &CfgRec::ImageDirFM, &CfgRec::ImageDirX1};
        const Field pat[3] = {&CfgRec::PatSaveDir88, &CfgRec::PatSaveDirFM, &CfgRec::PatSaveDirX1};
        const Field snap[3] = {&CfgRec::SnapDir88, &CfgRec::SnapDirFM, &CfgRec::SnapDirX1};
        const Field man[3] = {&CfgRec::ManDir88, &CfgRec::ManDirFM, &CfgRec::ManDirX1};
        for (int i = 0; i < 3; ++i)
            v.push_back({indexed("txtImageDir", i), image[i]});
        v.push_back({QStringLiteral("txtFmPanFile"), &CfgRec::FmPanFile});
        for (int i = 0; i < 3; ++i)
            v.push_back({indexed("txtPatSaveDir", i), pat[i]});
        for (int i = 0; i < 3; ++i)
            v.push_back({indexed("txtSnapDir", i), snap[i]});
        for (int i = 0; i < 3; ++i)
            v.push_back({indexed("txtManDir", i), man[i]});
        const std::pair<const char*, PathText CfgRec::*> rest[] = {
            {"txtP88srDir", &CfgRec::P88srDir},       {"txtP88SaveDir", &CfgRec::P88SaveDir},
            {"txtM88Dir", &CfgRec::M88Dir},           {"txtM88SaveDir", &CfgRec::M88SaveDir},
            {"txtPC88WinDir", &CfgRec::PC88WinDir},   {"txtX88kDir", &CfgRec::X88kDir},
            {"txtQUASI88Dir", &CfgRec::QUASI88Dir},   {"txtQUASI88SaveDir", &CfgRec::QUASI88SaveDir},
            {"txtJ80Dir", &CfgRec::J80Dir},           {"txtXm7DosDir", &CfgRec::Xm7DosDir},
            {"txtXm7DosSaveDir", &CfgRec::Xm7DosSaveDir}, {"txtXm7WinDir", &CfgRec::Xm7WinDir},
            {"txtXm7WinSaveDir", &CfgRec::Xm7WinSaveDir}, {"txtEm7WinDir", &CfgRec::Em7WinDir},
            {"txtX1rDir", &CfgRec::X1rDir},           {"txtXmilDir", &CfgRec::XmilDir},
            {"txtXmilTDir", &CfgRec::XmilTDir},       {"txtXmilSaveDir", &CfgRec::XmilSaveDir},
            {"txtX1emuDir", &CfgRec::X1emuDir},       {"txtWinX1Dir", &CfgRec::WinX1Dir},
            {"txtWinX1SaveDir", &CfgRec::WinX1SaveDir},
        };
        for (const auto& [name, f] : rest)
            v.push_back({QString::fromLatin1(name), f});
        return v;
    }();
    return order;
}

const std::vector<DirBinding>& TrimmedDirs()
{
    static const std::vector<DirBinding> dirs = [] {
        std::vector<DirBinding> v;
        const std::pair<const char*, std::array<QString, 3>*> family[] = {
            {"txtImageDir", &ImagePath},
            {"txtSnapDir", &SnapPath},
            {"txtPatSaveDir", &PatSavePath},
            {"txtManDir", &ManPath},
        };
        for (const auto& [name, paths] : family)
            for (int i = 0; i < 3; ++i)
                v.push_back({indexed(name, i), &(*paths)[size_t(i)]});
        const std::pair<const char*, QString*> saves[] = {
            {"txtP88SaveDir", &P88SavePath},       {"txtM88SaveDir", &M88SavePath},
            {"txtQUASI88SaveDir", &QUASI88SavePath}, {"txtXm7DosSaveDir", &Xm7DosSavePath},
            {"txtXm7WinSaveDir", &Xm7WinSavePath}, {"txtXmilSaveDir", &XmilSavePath},
            {"txtWinX1SaveDir", &WinX1SavePath},
        };
        for (const auto& [name, path] : saves)
            v.push_back({QString::fromLatin1(name), path});
        return v;
    }();
    return dirs;
}

const std::vector<QString>& ExeDirs()
{
    static const std::vector<QString> dirs = {
        QStringLiteral("txtP88srDir"),  QStringLiteral("txtM88Dir"),    QStringLiteral("txtPC88WinDir"),
        QStringLiteral("txtX88kDir"),   QStringLiteral("txtQUASI88Dir"), QStringLiteral("txtJ80Dir"),
        QStringLiteral("txtXm7DosDir"), QStringLiteral("txtXm7WinDir"), QStringLiteral("txtEm7WinDir"),
        QStringLiteral("txtX1rDir"),    QStringLiteral("txtXmilTDir"),  QStringLiteral("txtXmilDir"),
        QStringLiteral("txtX1emuDir"),  QStringLiteral("txtWinX1Dir"),
    };
    return dirs;
}

const std::vector<CheckBinding>& ChecksFirst()
{
    static const std::vector<CheckBinding> order = {
        {"chkFmPanUse", &CfgRec::FmPanUse},
        {"chkParUse(0)", &CfgRec::ParUse},
        {"chkDefOpt(0)", &CfgRec::DefOpt},
        // use switches
        {"chkP88srUse", &CfgRec::P88srUse},
        {"chkM88Use", &CfgRec::M88Use},
        {"chkPC88WinUse", &CfgRec::PC88WinUse},
        {"chkX88kUse", &CfgRec::X88kUse},
        {"chkQUASI88Use", &CfgRec::QUASI88Use},
        {"chkJ80Use", &CfgRec::J80Use},
        {"chkXm7DosUse", &CfgRec::Xm7DosUse},
        {"chkXm7WinUse", &CfgRec::Xm7WinUse},
        {"chkEm7WinUse", &CfgRec::Em7WinUse},
        {"chkX1rUse", &CfgRec::X1rUse},
        {"chkXmilUse", &CfgRec::XmilUse},
        {"chkX1emuUse", &CfgRec::X1emuUse},
        {"chkWinX1Use", &CfgRec::WinX1Use},
        // full screen
        {"chkM88AllScr", &CfgRec::M88AllScr},
        {"chkX88AllScr", &CfgRec::X88AllScr},
        {"chkPc8AllScr", &CfgRec::Pc8AllScr},
        {"chkQ88AllScr", &CfgRec::Q88AllScr},
        {"chkJ80AllScr", &CfgRec::J80AllScr},
        {"chkXm7WinAllScr", &CfgRec::Xm7WinAllScr},
        {"chkEm7WinAllScr", &CfgRec::Em7WinAllScr},
        {"chkXmilAllScr", &CfgRec::XmilAllScr},
        {"chkWinX1AllScr", &CfgRec::WinX1AllScr},
        // keep own INI
        {"chkM88CfgChk", &CfgRec::M88CfgChk},
        {"chkPc8CfgChk", &CfgRec::Pc8CfgChk},
        {"chkX88CfgChk", &CfgRec::X88CfgChk},
        {"chkQ88CfgChk", &CfgRec::Q88CfgChk},
        {"chkJ80CfgChk", &CfgRec::J80CfgChk},
        {"chkXm7WinCfgChk", &CfgRec::Xm7WinCfgChk},
        {"chkEm7WinCfgChk", &CfgRec::Em7WinCfgChk},
        {"chkXmilCfgChk", &CfgRec::XmilCfgChk},
        {"chkWinX1CfgChk", &CfgRec::WinX1CfgChk},
    };
    return order;
}

const std::vector<CheckBinding>& ChecksLast()
{
    static const std::vector<CheckBinding> order = {
        {"chkXmilTUse", &CfgRec::XmilTUse},
        {"chkWinX1IkaUse", &CfgRec::WinX1IkaUse},
        {"chkQ88CompatRomUse", &CfgRec::Q88CompatRomUse},
    };
    return order;
}

const std::vector<QString>& DefEmuItems(int family)
{
    static const std::vector<QString> items[3] = {
        {QStringLiteral("未設定"), QStringLiteral("P88SR"), QStringLiteral("M88"), QStringLiteral("PC88Win"),
         QStringLiteral("X88000"), QStringLiteral("QUASI88"), QStringLiteral("j80")},
        {QStringLiteral("未設定"), QStringLiteral("XM7 for DOS"), QStringLiteral("XM7 for Win32"),
         QStringLiteral("Em7 for Win32")},
        {QStringLiteral("未設定"), QStringLiteral("X1R"), QStringLiteral("Xmillennium"), QStringLiteral("X1EMU"),
         QStringLiteral("WinX1")},
    };
    return items[family];
}

const std::vector<Picker>& Pickers()
{
    static const std::vector<Picker> pickers = {
        {"cmdP88srDir", "txtP88srDir", 101, DlgDirOnly},
        {"cmdM88Dir", "txtM88Dir", 102, DlgDirOnly},
        {"cmdPC88WinDir", "txtPC88WinDir", 103, DlgDirOnly},
        {"cmdX88kDir", "txtX88kDir", 104, DlgDirOnly},
        {"cmdQUASI88Dir", "txtQUASI88Dir", 105, DlgDirOnly},
        {"cmdJ80Dir", "txtJ80Dir", 106, DlgDirOnly},
        {"cmdXm7DosDir", "txtXm7DosDir", 111, DlgDirOnly},
        {"cmdXm7WinDir", "txtXm7WinDir", 112, DlgDirOnly},
        {"cmdEm7WinDir", "txtEm7WinDir", 113, DlgDirOnly},
        {"cmdX1rDir", "txtX1rDir", 121, DlgDirOnly},
        {"cmdXmilDir", "txtXmilDir", 122, DlgDirOnly},
        {"cmdXmilTDir", "txtXmilTDir", 122, DlgDirOnly},
        {"cmdX1emuDir", "txtX1emuDir", 123, DlgDirOnly},
        {"cmdWinX1Dir", "txtWinX1Dir", 124, DlgDirOnly},
        {"cmdFmPanFile", "txtFmPanFile", DlgFmPan, DlgFullPath},
    };
    return pickers;
}

const std::vector<OptionButton>& OptionButtons()
{
    static const std::vector<OptionButton> buttons = {
        {"cmdP88srOp", 1},   {"cmdM88Op", 2},   {"cmdPC8Op", 3},     {"cmdX88Op", 4},
        {"cmdQ88Op", 5},     {"cmdJ80Op", 6},   {"cmdXm7WinOp", 12}, {"cmdEm7WinOp", 13},
        {"cmdX1rOp", 21},    {"cmdXmilOp", 22}, {"cmdX1emuOp", 23},  {"cmdWinX1Op", 24},
    };
    return buttons;
}

const std::vector<DirButton>& DirButtons()
{
    static const std::vector<DirButton> buttons = [] {
        std::vector<DirButton> v;
        for (const char* base : {"ImageDir", "SnapDir", "PatSaveDir", "ManDir"}) {
            const QString b = QString::fromLatin1(base);
            for (int i = 0; i < 3; ++i)
                v.push_back({indexed(("cmd" + b).toLatin1().constData(), i), indexed(("txt" + b).toLatin1().constData(), i)});
        }
        for (const char* base : {"P88SaveDir", "M88SaveDir", "QUASI88SaveDir"})
            v.push_back({QStringLiteral("cmd") + QLatin1String(base), QStringLiteral("txt") + QLatin1String(base)});
        return v;
    }();
    return buttons;
}

} // namespace cfgui
