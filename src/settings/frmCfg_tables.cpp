/*
 * Describes every emulator group on the three family pages in one static table, and derives from
 * it the name lists that the layout, the control wiring and the field bindings walk. EmuGroups is
 * built once on first call. The other list functions each build their own static vector once, from
 * that table, the Emulator records found by FindEmulator and fixed name sets, and return
 * references that stay valid for the rest of the run. ColouredBoxes and UseFollowers leave out
 * every name in AlwaysDisabled. Check boxes of kind OwnRule go only into ChecksLast, never into
 * ChecksFirst or UseFollowers.
 */
#include "settings/frmCfg_tables.h"

#include "platform/qt/formcontrols.h"
#include "store/emulators.h"
#include "store/filedlg.h"
#include "store/variables.h"

#include <algorithm>
#include <string_view>

namespace cfgui {

namespace {

// Fixed captions: the browse and set buttons on rows, and the two check box kinds whose caption is
// never taken from the table.
constexpr const char16_t* kBrowse = u"参照";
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
    using enum RowBox;
    using enum GroupCheckKind;
    using C = CfgRec;
    // Each entry gives the emulator number, its column and row on the page, its use switch, frame
    // and caption, an optional combo caption, its option button, its rows (label, box, button,
    // button caption, what the box holds), its check boxes (name, kind, CfgRec field, caption) and
    // any extra buttons. The vector is static, so pointers into it stay valid for the rest of the
    // run.
    static const std::vector<EmuGroup> groups = {
        // PC-8x01
        {EmuP88sr, 0, 0, "chkP88srUse", "fraP88srUse", u"P88SRを使用する", nullptr, "cmdP88srOp",
         {{u"EXE", "txtP88srDir", "cmdP88srDir", kBrowse, ProgramDir},
          {u"Save", "txtP88SaveDir", "cmdP88SaveDir", kBrowse, SaveDir},
          {u"Def", "txtP88srOp", "cmdP88srOp", kSet, Preview}}},
        {EmuM88, 0, 1, "chkM88Use", "fraM88Use", u"M88を使用する", nullptr, "cmdM88Op",
         {{u"EXE", "txtM88Dir", "cmdM88Dir", kBrowse, ProgramDir},
          {u"Save", "txtM88SaveDir", "cmdM88SaveDir", kBrowse, SaveDir}},
         {{"chkM88CfgChk", OwnConfig, &C::M88CfgChk}, {"chkM88AllScr", FullScreen, &C::M88AllScr}}},
        {EmuPc88Win, 1, 2, "chkPC88WinUse", "fraPC88WinUse", u"PC88Winを使用する", nullptr, "cmdPC8Op",
         {{u"EXE", "txtPC88WinDir", "cmdPC88WinDir", kBrowse, ProgramDir}},
         {{"chkPc8CfgChk", OwnConfig, &C::Pc8CfgChk}, {"chkPc8AllScr", FullScreen, &C::Pc8AllScr}}},
        {EmuX88000, 1, 3, "chkX88kUse", "fraX88kUse", u"X88000を使用する", nullptr, "cmdX88Op",
         {{u"EXE", "txtX88kDir", "cmdX88kDir", kBrowse, ProgramDir}},
         {{"chkX88CfgChk", OwnConfig, &C::X88CfgChk}, {"chkX88AllScr", FullScreen, &C::X88AllScr}}},
        {EmuQuasi88, 1, 1, "chkQUASI88Use", "fraQUASI88Use", u"QUASI88を使用する", nullptr, "cmdQ88Op",
         {{u"EXE", "txtQUASI88Dir", "cmdQUASI88Dir", kBrowse, ProgramDir},
          {u"Save", "txtQUASI88SaveDir", "cmdQUASI88SaveDir", kBrowse, SaveDir}},
         {{"chkQ88CompatRomUse", Plain, &C::Q88CompatRomUse, u"PC88.ROM使用"},
          {"chkQ88CfgChk", OwnConfig, &C::Q88CfgChk},
          {"chkQ88AllScr", FullScreen, &C::Q88AllScr}}},
        {EmuJ80, 1, 0, "chkJ80Use", "fraJ80Use", u"j80を使用する", nullptr, "cmdJ80Op",
         {{u"JAR", "txtJ80Dir", "cmdJ80Dir", kBrowse, ProgramDir}},
         {{"chkJ80CfgChk", OwnConfig, &C::J80CfgChk}, {"chkJ80AllScr", FullScreen, &C::J80AllScr}},
         {{"cmdJ80File", u"ROM 設定"}}},
        // FM-7
        {EmuXm7Dos, 1, 2, "chkXm7DosUse", "fraXm7DosUse", u"XM7 for DOS を使用する", nullptr, nullptr,
         {{u"EXE", "txtXm7DosDir", "cmdXm7DosDir", kBrowse, ProgramDir},
          {u"Save", "txtXm7DosSaveDir", "cmdXm7DosSaveDir", kBrowse, SaveDir},
          {u"Def", "txtXm7DosOp", "cmdXm7DosOp", kSet, Preview}}},
        {EmuXm7Win, 1, 1, "chkXm7WinUse", "fraXm7WinUse", u"XM7 for Win32を使用する", nullptr, "cmdXm7WinOp",
         {{u"EXE", "txtXm7WinDir", "cmdXm7WinDir", kBrowse, ProgramDir},
          {u"Save", "txtXm7WinSaveDir", "cmdXm7WinSaveDir", kBrowse, SaveDir}},
         {{"chkXm7WinCfgChk", OwnConfig, &C::Xm7WinCfgChk}, {"chkXm7WinAllScr", FullScreen, &C::Xm7WinAllScr}}},
        {EmuEm7, 1, 0, "chkEm7WinUse", "fraEm7WinUse", u"EM7 for Win32を使用する", u"Em7 for Win32", "cmdEm7WinOp",
         {{u"EXE", "txtEm7WinDir", "cmdEm7WinDir", kBrowse, ProgramDir}},
         {{"chkEm7WinCfgChk", OwnConfig, &C::Em7WinCfgChk}, {"chkEm7WinAllScr", FullScreen, &C::Em7WinAllScr}}},
        // X1
        {EmuX1r, 0, 0, "chkX1rUse", "fraX1rUse", u"X1EMU Real (X1R)を使用する", nullptr, "cmdX1rOp",
         {{u"EXE", "txtX1rDir", "cmdX1rDir", kBrowse, ProgramDir}, {u"Def", "txtX1rOp", "cmdX1rOp", kSet, Preview}}},
        {EmuXmil, 1, 1, "chkXmilUse", "fraXmilUse", u"X millenniumを使用する", u"Xmillennium", "cmdXmilOp",
         {{u"EXE", "txtXmilDir", "cmdXmilDir", kBrowse, ProgramDir},
          {u"T/Ika", "txtXmilTDir", "cmdXmilTDir", kBrowse, TuneDir},
          {u"Save", "txtXmilSaveDir", "cmdXmilSaveDir", kBrowse, SaveDir}},
         {{"chkXmilTUse", OwnRule, &C::XmilTUse, u"T・IkaTune常用"},
          {"chkXmilCfgChk", OwnConfig, &C::XmilCfgChk},
          {"chkXmilAllScr", FullScreen, &C::XmilAllScr}}},
        {EmuX1emu, 1, 2, "chkX1emuUse", "fraX1emuUse", u"X1EMUを使用する", nullptr, "cmdX1emuOp",
         {{u"EXE", "txtX1emuDir", "cmdX1emuDir", kBrowse, ProgramDir},
          {u"Def", "txtX1emuOp", "cmdX1emuOp", kSet, Preview}}},
        {EmuWinX1, 1, 0, "chkWinX1Use", "fraWinX1Use", u"WinX1を使用する", nullptr, "cmdWinX1Op",
         {{u"EXE", "txtWinX1Dir", "cmdWinX1Dir", kBrowse, ProgramDir},
          {u"Save", "txtWinX1SaveDir", "cmdWinX1SaveDir", kBrowse, SaveDir}},
         {{"chkWinX1IkaUse", OwnRule, &C::WinX1IkaUse, u"Ika風味使用"},
          {"chkWinX1AllScr", FullScreen, &C::WinX1AllScr},
          {"chkWinX1CfgChk", OwnConfig, &C::WinX1CfgChk}}},
    };
    return groups;
}

const EmuGroup* FindEmuGroup(int emuNo)
{
    // A linear search that returns the first group with that number, or null when none matches.
    for (const EmuGroup& g : EmuGroups())
        if (g.emuNo == emuNo)
            return &g;
    return nullptr;
}

const char* OptionButtonAmongButtons(const EmuGroup& g)
{
    // Example: P88SR's cmdP88srOp is also its Def row's button, so null is returned; M88's
    // cmdM88Op is on no row, so it is returned; XM7 for DOS has none.
    if (!g.optionButton)
        return nullptr;
    for (const GroupRow& row : g.rows)
        if (std::string_view(row.button) == g.optionButton)
            return nullptr;
    return g.optionButton;
}

QString CheckCaption(const GroupCheck& c)
{
    // OwnConfig and FullScreen check boxes all share the fixed captions; every other kind must
    // carry its own caption in the table.
    switch (c.kind) {
    case GroupCheckKind::OwnConfig: return QString::fromUtf16(kOwnIni);
    case GroupCheckKind::FullScreen: return QString::fromUtf16(kFullScreen);
    default: return QString::fromUtf16(c.caption);
    }
}

namespace {

bool alwaysDisabled(const char* name)
{
    const auto& names = AlwaysDisabled();
    // Compares by content, since the names are separate C strings.
    return std::find_if(names.begin(), names.end(), [name](const char* n) { return std::string_view(n) == name; })
           != names.end();
}

void addUnlessAlwaysDisabled(QStringList& list, const char* name)
{
    // Null names, such as a missing option button, are skipped, and duplicates are added once;
    // P88SR's cmdP88srOp appears both as a row button and as the option button.
    if (name && !alwaysDisabled(name) && !list.contains(QLatin1String(name)))
        list << QString::fromLatin1(name);
}

} // namespace

QStringList ColouredBoxes(const EmuGroup& g)
{
    QStringList boxes;
    // Covers every row box, previews included, except those that stay disabled.
    for (const GroupRow& row : g.rows)
        addUnlessAlwaysDisabled(boxes, row.box);
    return boxes;
}

QStringList UseFollowers(const EmuGroup& g)
{
    QStringList names;
    for (const GroupRow& row : g.rows)
        addUnlessAlwaysDisabled(names, row.button);
    for (const NamedCaption& b : g.buttons)
        addUnlessAlwaysDisabled(names, b.name);
    addUnlessAlwaysDisabled(names, g.optionButton);
    // OwnRule check boxes are left out: their enabled state comes from the file checks in the
    // controls, not from the use switch.
    for (const GroupCheck& c : g.checks)
        if (c.kind != GroupCheckKind::OwnRule)
            addUnlessAlwaysDisabled(names, c.name);
    return names;
}

const std::vector<const char*>& AlwaysDisabled()
{
    static const std::vector<const char*> names = {
        // save directories
        "cmdXm7DosSaveDir", "cmdXm7WinSaveDir", "cmdXmilSaveDir", "cmdWinX1SaveDir",
        "txtXm7DosSaveDir", "txtXm7WinSaveDir", "txtXmilSaveDir", "txtWinX1SaveDir",
        // XM7 for DOS's default options
        "cmdXm7DosOp", "txtXm7DosOp",
        // check boxes no use switch takes along
        "chkPc8AllScr", "chkJ80CfgChk", "chkJ80AllScr", "chkEm7WinAllScr",
    };
    return names;
}

const QStringList& OptionPreviewBoxes()
{
    // The only boxes an option dialog's callback may fill.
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
        // Order: image directories, FMPAN file, PAT directories, snapshot directories, manual
        // directories (each over families 0 to 2), then each group's row boxes in table order.
        for (int i = 0; i < 3; ++i)
            v.push_back({indexed("txtImageDir", i), image[i]});
        v.push_back({QStringLiteral("txtFmPanFile"), &CfgRec::FmPanFile});
        for (int i = 0; i < 3; ++i)
            v.push_back({indexed("txtPatSaveDir", i), pat[i]});
        for (int i = 0; i < 3; ++i)
            v.push_back({indexed("txtSnapDir", i), snap[i]});
        for (int i = 0; i < 3; ++i)
            v.push_back({indexed("txtManDir", i), man[i]});
        for (const EmuGroup& g : EmuGroups()) {
            const Emulator* e = FindEmulator(g.emuNo);
            for (const GroupRow& row : g.rows) {
                PathText CfgRec::*field = nullptr;
                switch (row.holds) {
                // The Emulator record supplies the field for each kind of row; FindEmulator must
                // succeed for every group.
                case RowBox::ProgramDir: field = e->dir; break;
                case RowBox::TuneDir: field = e->tuneDir; break;
                case RowBox::SaveDir: field = e->save.field; break;
                // Inside the switch, continue skips to the next row of the loop, so preview boxes
                // are never bound to a field.
                case RowBox::Preview: continue;
                }
                v.push_back({QString::fromLatin1(row.box), field});
            }
        }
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
        // Each family box is bound to its slot in the run-time path arrays, for example txtSnapDir
        // with index 2 to SnapPath[2].
        for (const auto& [name, paths] : family)
            for (int i = 0; i < 3; ++i)
                v.push_back({indexed(name, i), &(*paths)[size_t(i)]});
        // Save directory boxes are bound to the path their emulator's record names.
        for (const EmuGroup& g : EmuGroups())
            for (const GroupRow& row : g.rows)
                if (row.holds == RowBox::SaveDir)
                    v.push_back({QString::fromLatin1(row.box), FindEmulator(g.emuNo)->save.path});
        return v;
    }();
    return dirs;
}

namespace {

// The rows whose box holds a directory of the emulator's program.
bool holdsProgramDir(const GroupRow& row)
{
    return row.holds == RowBox::ProgramDir || row.holds == RowBox::TuneDir;
}

} // namespace

const std::vector<QString>& ExeDirs()
{
    static const std::vector<QString> dirs = [] {
        std::vector<QString> v;
        // The boxes of both program-directory kinds, the emulator's own directory and the T-Tune
        // one, in table order.
        for (const EmuGroup& g : EmuGroups())
            for (const GroupRow& row : g.rows)
                if (holdsProgramDir(row))
                    v.push_back(QString::fromLatin1(row.box));
        return v;
    }();
    return dirs;
}

const std::vector<CheckBinding>& ChecksFirst()
{
    static const std::vector<CheckBinding> order = [] {
        // Only the page-0 copies of PAR and the default-option switch are bound; the mirroring
        // carries their state to the other two pages.
        std::vector<CheckBinding> v = {
            {"chkFmPanUse", &CfgRec::FmPanUse},
            {"chkParUse(0)", &CfgRec::ParUse},
            {"chkDefOpt(0)", &CfgRec::DefOpt},
        };
        for (const EmuGroup& g : EmuGroups())
            v.push_back({g.use, FindEmulator(g.emuNo)->use});
        // OwnRule check boxes go only into ChecksLast. Setting a use switch can untick chkXmilTUse
        // through checkTTune, so walking this list first and ChecksLast after keeps the stored
        // value.
        for (const EmuGroup& g : EmuGroups())
            for (const GroupCheck& c : g.checks)
                if (c.kind != GroupCheckKind::OwnRule)
                    v.push_back({c.name, c.field});
        return v;
    }();
    return order;
}

const std::vector<CheckBinding>& ChecksLast()
{
    static const std::vector<CheckBinding> order = [] {
        std::vector<CheckBinding> v;
        for (const EmuGroup& g : EmuGroups())
            for (const GroupCheck& c : g.checks)
                if (c.kind == GroupCheckKind::OwnRule)
                    v.push_back({c.name, c.field});
        return v;
    }();
    return order;
}

const std::vector<QString>& DefEmuItems(int family)
{
    static const std::array<std::vector<QString>, 3> items = [] {
        std::array<std::vector<QString>, 3> v;
        for (int f = 0; f < 3; ++f) {
            // Item 0 is 未設定, and each emulator's item follows in EmulatorsOf order; family must be
            // 0 to 2.
            v[size_t(f)].push_back(QStringLiteral("未設定"));
            // The item of an emulator is its place in the family.
            for (const Emulator& e : EmulatorsOf(f)) {
                const EmuGroup* g = FindEmuGroup(e.emuNo);
                // A group's own combo caption, when given, replaces the emulator's name.
                v[size_t(f)].push_back(g && g->defEmuItem ? QString::fromUtf16(g->defEmuItem)
                                                          : QString::fromLatin1(e.name));
            }
        }
        return v;
    }();
    return items[size_t(family)];
}

const std::vector<Picker>& Pickers()
{
    static const std::vector<Picker> pickers = [] {
        std::vector<Picker> v;
        for (const EmuGroup& g : EmuGroups())
            for (const GroupRow& row : g.rows)
                if (holdsProgramDir(row))
                    v.push_back({row.button, row.box, ProgramDlgKind(g.emuNo), DlgDirOnly});
        // The FMPAN button picks a full file path and comes after all the group pickers.
        v.push_back({"cmdFmPanFile", "txtFmPanFile", DlgFmPan, DlgFullPath});
        return v;
    }();
    return pickers;
}

const std::vector<OptionButton>& OptionButtons()
{
    static const std::vector<OptionButton> buttons = [] {
        std::vector<OptionButton> v;
        for (const EmuGroup& g : EmuGroups())
            if (g.optionButton)
                v.push_back({g.optionButton, g.emuNo});
        return v;
    }();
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
        // The save directories (those in AlwaysDisabled can never be clicked).
        for (const EmuGroup& g : EmuGroups())
            for (const GroupRow& row : g.rows)
                if (row.holds == RowBox::SaveDir)
                    v.push_back({QString::fromLatin1(row.button), QString::fromLatin1(row.box)});
        return v;
    }();
    return buttons;
}

} // namespace cfgui
