#include "emuopts/optregistry.h"

#include "emuopts/frmEm7WinOp.h"
#include "emuopts/frmJ80Op.h"
#include "emuopts/frmM88Op.h"
#include "emuopts/frmP88srOp.h"
#include "emuopts/frmPc88WinOp.h"
#include "emuopts/frmQuasi88Op.h"
#include "emuopts/frmWinX1Op.h"
#include "emuopts/frmX1emuOp.h"
#include "emuopts/frmX1rOp.h"
#include "emuopts/frmX88kOp.h"
#include "emuopts/frmXm7WinOp.h"
#include "emuopts/frmXmilOp.h"
#include "store/emulators.h"

#include <memory>

namespace emuopts {

namespace {

template <class D>
OptionDialog* make(QWidget* parent)
{
    return new D(parent);
}

// One row per emulator, in EmuNo order; an emulator that takes no options
// has a row without a dialog.
const OptionDialogEntry kRows[] = {
    {EmuP88sr, "frmP88srOp", &make<frmP88srOp>},
    {EmuM88, "frmM88Op", &make<frmM88Op>},
    {EmuPc88Win, "frmPc88WinOp", &make<frmPc88WinOp>},
    {EmuX88000, "frmX88kOp", &make<frmX88kOp>},
    {EmuQuasi88, "frmQuasi88Op", &make<frmQuasi88Op>},
    {EmuJ80, "frmJ80Op", &make<frmJ80Op>},
    {EmuXm7Dos, nullptr, nullptr},
    {EmuXm7Win, "frmXm7WinOp", &make<frmXm7WinOp>},
    {EmuEm7, "frmEm7WinOp", &make<frmEm7WinOp>},
    {EmuX1r, "frmX1rOp", &make<frmX1rOp>},
    {EmuXmil, "frmXmilOp", &make<frmXmilOp>},
    {EmuX1emu, "frmX1emuOp", &make<frmX1emuOp>},
    {EmuWinX1, "frmWinX1Op", &make<frmWinX1Op>},
};

} // namespace

const std::vector<OptionDialogEntry>& OptionDialogs()
{
    static const std::vector<OptionDialogEntry> dialogs = [] {
        std::vector<OptionDialogEntry> v;
        for (const OptionDialogEntry& e : kRows)
            if (e.create)
                v.push_back(e);
        return v;
    }();
    return dialogs;
}

const OptionDialogEntry* FindOptionRow(int emuNo)
{
    for (const OptionDialogEntry& e : kRows)
        if (e.emuNo == emuNo)
            return &e;
    return nullptr;
}

const OptionDialogEntry* FindOptionDialog(int emuNo)
{
    for (const OptionDialogEntry& e : OptionDialogs())
        if (e.emuNo == emuNo)
            return &e;
    return nullptr;
}

void OpenOptionDialog(int emuNo, u8 mode, const OptionDialogHost& host)
{
    const OptionDialogEntry* entry = FindOptionDialog(emuNo);
    if (!entry)
        return;
    // The initialiser with the mode, then the modal show; the dialog's
    // controls go when it closes, as a form's do when it unloads.
    std::unique_ptr<OptionDialog> dialog(entry->create(host.owner));
    dialog->InitMode(mode);
    dialog->Open(host);
}

void OpenOptionDialogOn(int emuNo, RecordRef target, const OptionDialogHost& host)
{
    const OptionDialogEntry* entry = FindOptionDialog(emuNo);
    if (!entry)
        return;
    std::unique_ptr<OptionDialog> dialog(entry->create(host.owner));
    // Any mode but 0: the record is not the defaults, so no preview.
    dialog->OpenOn(target, 1, host);
}

} // namespace emuopts
