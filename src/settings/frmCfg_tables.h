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

// One emulator's group on its family's page, by EmuNo; what the store's row
// knows (family, place, use flag, directories) is asked from the store.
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
    // kOptionButtonCaption; either way it follows the use switch.
    const char* optionButton;
    std::vector<GroupRow> rows;
    std::vector<NamedCaption> checks;
    std::vector<NamedCaption> buttons;  // buttons outside the rows, but the option button
    std::vector<const char*> coloured;  // text boxes whose background follows the switch
    std::vector<const char*> enabled;   // buttons and check boxes that follow the switch, but the option button
};

// The caption of an option button that no row holds.
inline constexpr const char16_t* kOptionButtonCaption = u"Def 設定";

// In EmuNo order.
const std::vector<EmuGroup>& EmuGroups();
// The group of `emuNo`; null for a number no emulator has.
const EmuGroup* FindEmuGroup(int emuNo);
// The group's option button when the page makes it after the group's
// buttons; null when it has none or one of its rows holds it.
const char* OptionButtonAmongButtons(const EmuGroup& g);

// Controls that nothing ever enables: the save directories of XM7 for DOS,
// XM7 for Win32, X millennium and WinX1, the default options of XM7 for DOS,
// and the check boxes that no group's `enabled` names: the full-screen
// switches of PC88Win and EM7 and both of j80's (they still show what Cfg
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

// Loaded before the default-emulator combos (their handling may pick one).
const std::vector<CheckBinding>& ChecksFirst();
// Loaded after the use switches, whose handling may have changed them.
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
