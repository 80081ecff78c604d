// Helpers of the bulk registration tests: the started program with the drop
// wired as the program's main wires it, files dropped on the title list as a
// file manager drops them, and the stored fields of a registered title.
#pragma once

#include "editor_env.h"

#include "app/app_testing.h"

#include "editor/frmDDAdd.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

// The summary that ends a finished registration.
inline QString ddSummary(int registered, int refused)
{
    return QStringLiteral("正常に登録したファイル数: %1\r\n\r\n登録不可能な件数: %2\r\n\r\nD&D登録が終了しました！！")
        .arg(registered)
        .arg(refused);
}

// What a registered title must hold, by its stored fields.
struct DDRecord {
    QString title, genre, maker, comment, start, jitu, scr;
    int arcCheck = 0, reArcCheck = 0, defEmuRun = 0;
};

// Compares a stored record with the expected fields, at their byte offsets.
inline void checkDDRecord(const QByteArray& rec, int family, const DDRecord& want)
{
    const int w = secondWidth(family);
    QCOMPARE(rec.size(), recordLength(family));
    QCOMPARE(rec.mid(0, 100), field(want.title, 100));
    QCOMPARE(rec.mid(100, 20), field(want.genre, 20));
    QCOMPARE(rec.mid(120, 30), field(want.maker, 30));
    QCOMPARE(rec.mid(150, 60), QByteArray(60, ' ')); // free columns and sale date
    QCOMPARE(rec.mid(210, 500), field(want.comment, 500));
    QCOMPARE(rec.mid(710, 100), field(want.start, 100));
    QCOMPARE(rec.mid(810, 256), field(want.jitu, 256));
    QCOMPARE(rec.mid(1066, w), QByteArray(w, ' ')); // no further files
    QCOMPARE(int(rec.at(1066 + w)), want.arcCheck);
    QCOMPARE(int(rec.at(1067 + w)), want.reArcCheck);
    QCOMPARE(rec.mid(1068 + w, 256), field(want.scr, 256));
    QCOMPARE(int(rec.at(1324 + w)), 0);                 // manual not in the archive
    QCOMPARE(rec.mid(1325 + w, 256), QByteArray(256, ' ')); // no manual
    QCOMPARE(int(rec.at(1581 + w)), want.defEmuRun);
}

class DDAddEnv : public EditorEnv {
public:
    bool setUp()
    {
        frmDDAdd::FileStarted = {};
        if (!EditorEnv::setUp())
            return false;
        return true;
    }
    ~DDAddEnv()
    {
        frmDDAdd::FileStarted = {};
        EmptyAllHooks();
    }

    // Starts the program with its windows joined as the program's main joins
    // them (the drop runs the bulk registration).
    bool start()
    {
        main.wire = ConnectWindows;
        if (!main.start())
            return false;
        main.env.ui.clear();
        return true;
    }

    // The URL of a scratch path, as a file manager puts it on the drop.
    QUrl url(const QString& rel) const
    {
        return QUrl::fromLocalFile(plat::fromFsPath(main.env.scratch.native(rel)));
    }

    // Drops the URLs on the title list's rows.
    void drop(const QList<QUrl>& urls)
    {
        QMimeData mime;
        mime.setUrls(urls);
        QWidget* rows = main.win->lstD88->viewport();
        const QPoint at(rows->width() / 2, rows->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(rows, &enter);
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(rows, &dropped);
    }

    // The number of stored records of a family's list.
    int recordCount(int family) const { return int((listBytes(family).size() - 24) / recordLength(family)); }
};
