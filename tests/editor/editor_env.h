// Helpers of the title editor tests: a started program (main window with its
// lists, from the main window tests' environment), the editor opened on it as
// the Edit menu would, working a modal picker while the editor waits in it,
// the bytes of the list files, and archives made from scratch directories.
#pragma once

#include "support/modal.h"

#include "mainwin/main_env.h"

#include "app/tessaro_app.h"

#include "editor/editorhooks.h"
#include "editor/frmFileSelect.h"
#include "editor/frmLstMake.h"
#include "launch/arcwrap.h"
#include "platform/text.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

// Record lengths and the width of the further-files field by family.
inline int recordLength(int family) { return family == 0 ? 2284 : family == 1 ? 1887 : 1820; }
inline int secondWidth(int family) { return family == 0 ? 256 : 100; }
inline QString listName(int family)
{
    return family == 0 ? QStringLiteral("TESSARO.LST") : family == 1 ? QStringLiteral("TESSARO.LFM")
                                                                      : QStringLiteral("TESSARO.LX1");
}

// `text` as a stored field: CP932, padded with blanks to `width` bytes.
inline QByteArray field(const QString& text, int width)
{
    QByteArray b = plat::toCp932(text).value_or(QByteArray("?"));
    return b.leftJustified(width, ' ');
}

inline QByteArray cp932(const QString& text) { return plat::toCp932(text).value_or(QByteArray()); }

class EditorEnv {
public:
    bool setUp()
    {
        EditorHooks = EditorHookSet{};
        // The editor changes the main window's list through the program's
        // own wiring of the list seams.
        main.wire = ConnectTitleList;
        return main.setUp();
    }

    ~EditorEnv()
    {
        editor.reset();
        EditorHooks = EditorHookSet{};
        SetArcEntryHook({});
    }

    // The family's list file as it is on disk.
    QByteArray listBytes(int family) const { return main.env.scratch.read(QStringLiteral("app/") + listName(family)); }

    // The stored record at 0-based index `n` of the family's list.
    QByteArray record(int family, int n) const
    {
        return listBytes(family).mid(24 + n * recordLength(family), recordLength(family));
    }

    // A file in the program directory (which is every image, screenshot and
    // manual directory of the factory configuration).
    void writeApp(const QString& rel, const QByteArray& bytes) const
    {
        main.env.scratch.write(QStringLiteral("app/") + rel, bytes);
    }

    // An archive (by its extension) holding the given files, made from a
    // scratch directory of its own. Returns its Windows-form path.
    QString makeArchive(const QString& rel, const QList<QPair<QString, QByteArray>>& files)
    {
        const QString src = QStringLiteral("src%1").arg(++archives_);
        main.env.scratch.mkdir(src);
        for (const auto& f : files)
            main.env.scratch.write(src + u'/' + f.first, f.second);
        const QString archive = main.env.scratch.win(rel);
        if (rel.contains(u'/'))
            main.env.scratch.mkdir(rel.section(u'/', 0, -2));
        const int rc = ArcByExt(nullptr, archive, main.env.scratch.win(src), 0);
        return rc == 0 ? archive : QString();
    }

    // The names in the boot directory.
    QStringList bootFiles() const { return entriesOf(main.env.scratch.native(QStringLiteral("app/TESSBOOT"))); }

    // The editor as the Edit menu's add entry opens it, shown without
    // modality so that the test can work it.
    frmLstMake& openNew()
    {
        editor = std::make_unique<frmLstMake>(main.win.get());
        editor->cmdNew_Click();
        editor->show();
        return *editor;
    }

    // The editor as the change entry opens it, on row `row` of the list.
    frmLstMake& openRow(int row)
    {
        main.win->lstD88->setCurrentIndex(main.win->ListRow(row));
        editor = std::make_unique<frmLstMake>(main.win.get());
        editor->show();
        return *editor;
    }

    MainEnv main;
    std::unique_ptr<frmLstMake> editor;

private:
    int archives_ = 0;
};

inline QStringList itemsOf(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

inline void selectItem(QListWidget* list, const QString& text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return;
    list->setCurrentItem(found.first());
    found.first()->setSelected(true);
}
