// The tables behind frmCfg: its emulator groups, which control holds which
// Cfg field, and in which order they are loaded and normalised.
#pragma once

#include "store/records.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace cfgui {

// What the box of an emulator group's row holds.
enum class RowBox : u8 {
    ProgramDir, // the emulator's directory (the store row's field); its button picks the program
    TuneDir,    // the directory of its T-Tune build (the store row's field), picked the same way
    SaveDir,    // its save directory (the store row's field and run-time path); its button browses
    Preview,    // the switch line of the default options, shown read-only and never stored
};

// A row of an emulator group: a label, a text box and its button.
struct GroupRow {
    const char16_t* label;
    const char* box;
    const char* button;
    const char16_t* buttonCaption;
    RowBox holds;
};

struct NamedCaption {
    const char* name;
    const char16_t* caption;
};

// What a check box of an emulator group is.
enum class GroupCheckKind : u8 {
    Plain,      // a switch of its own caption; follows the use switch
    OwnConfig,  // "既存INI使用": the run keeps the user's own configuration
                // (the byte the emulator's launch row reads); follows the use switch
    FullScreen, // "全画面起動"; follows the use switch
    OwnRule,    // usable only when its build's program is there, which its own
                // watcher decides; loaded after the use switches
};

// A check box of an emulator group and the Cfg byte it shows and stores.
struct GroupCheck {
    const char* name;
    GroupCheckKind kind;
    u8 CfgRec::*field;
    const char16_t* caption = nullptr; // Plain and OwnRule; the others' caption is their kind's
};

// One emulator's group on its family's page, by EmuNo; what the store's row
// knows (family, place, use flag, directories) is asked from the store. What
// its use switch enables and colours follows from the group: every box,
// button and check box of it, but those AlwaysDisabled() names and the
// OwnRule check boxes.
struct EmuGroup {
    int16_t emuNo;
    int column;            // on the page: 0 left (below the path and function frames), 1 right
    int row;               // from the top of its column
    const char* use;       // chkM88Use
    const char* frame;     // fraM88Use
    const char16_t* caption;
    const char16_t* defEmuItem; // its item in the default-emulator list; null: the store's name
    // The button that opens its option dialog on the defaults; null: none
    // does. It is named here only: unless one of the rows holds it (a "Def"
    // row's "設定"), the page makes it after `buttons` with the caption
    // kOptionButtonCaption.
    const char* optionButton;
    std::vector<GroupRow> rows;
    std::vector<GroupCheck> checks;
    std::vector<NamedCaption> buttons; // buttons outside the rows, but the option button
};

// The caption of a group's check box.
QString CheckCaption(const GroupCheck& c);

// The text boxes of a group whose background follows its use switch, and
// the buttons and check boxes its use switch enables and disables.
QStringList ColouredBoxes(const EmuGroup& g);
QStringList UseFollowers(const EmuGroup& g);

// The caption of an option button that no row holds.
inline constexpr const char16_t* kOptionButtonCaption = u"Def 設定";

// In EmuNo order.
const std::vector<EmuGroup>& EmuGroups();
// The group of `emuNo`; null for a number no emulator has.
const EmuGroup* FindEmuGroup(int emuNo);
// The group's option button when the page makes it after the group's
// buttons; null when it has none or one of its rows holds it.
const char* OptionButtonAmongButtons(const EmuGroup& g);

// Controls that nothing ever enables, not even their group's use switch:
// the save directories of XM7 for DOS, XM7 for Win32, X millennium and
// WinX1, the default options of XM7 for DOS, and the full-screen switches of
// PC88Win and EM7 and both of j80's switches (they still show what Cfg
// holds, and the save stores what they show).
const std::vector<const char*>& AlwaysDisabled();

// The read-only boxes that show the switch lines of the default options;
// the option dialogs of those emulators refresh them when they store.
const QStringList& OptionPreviewBoxes();

struct TextBinding {
    QString box;
    PathText CfgRec::*field;
};

// Every bound text box, in the order the dialog loads them.
const std::vector<TextBinding>& TextLoadOrder();

struct DirBinding {
    QString box;
    QString* runtime; // the run-time path the box refreshes; null for none
};

// The family directories (image, screenshot, PAT, manual; each 0, 1, 2) and
// the emulators' save directories: trimmed, trailing "\" removed, run-time
// path refreshed.
const std::vector<DirBinding>& TrimmedDirs();
// The emulators' program and T-Tune directories: trailing "\" removed only.
const std::vector<QString>& ExeDirs();

struct CheckBinding {
    const char* box;
    u8 CfgRec::*field;
};

// Loaded before the default-emulator combos (their handling may pick one):
// the general switches, the use switches, then the groups' check boxes.
const std::vector<CheckBinding>& ChecksFirst();
// Loaded after the use switches, whose handling may have changed them: the
// groups' OwnRule check boxes.
const std::vector<CheckBinding>& ChecksLast();

// The default-emulator combos' items per family.
const std::vector<QString>& DefEmuItems(int family);

// Executable pickers: button, target box, OpenFileDlg kind and mode.
struct Picker {
    const char* button;
    const char* box;
    int kind;
    int mode;
};
const std::vector<Picker>& Pickers();

// Option dialogs on the default records: button and emulator number.
struct OptionButton {
    const char* button;
    int emuNo;
};
const std::vector<OptionButton>& OptionButtons();

// Directory buttons that open the browser, with their box: the family
// directories' and every save directory row's.
struct DirButton {
    QString button;
    QString box;
};
const std::vector<DirButton>& DirButtons();

} // namespace cfgui
