#include "emuopts/optregistry.h"

#include "emuopts/frmJ80Op.h"
#include "emuopts/frmP88srOp.h"

#include <memory>

namespace emuopts {

namespace {

template <class D>
OptionDialog* make(QWidget* parent)
{
    return new D(parent);
}

} // namespace

const std::vector<OptionDialogEntry>& OptionDialogs()
{
    // One row per dialog; a dialog that is added gets its row here.
    static const std::vector<OptionDialogEntry> entries = {
        {1, "frmP88srOp", &make<frmP88srOp>},
        {6, "frmJ80Op", &make<frmJ80Op>},
    };
    return entries;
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

} // namespace emuopts
