// Titles with every list column filled, and the mouse and key input that the
// title list receives from the window system, for the list's window tests.
#pragma once

#include "main_env.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <vector>

struct ListTitle {
    QString title, genre, maker, column1, column2, saleDate;
    QString startFile = QStringLiteral("GAME.D88");
    u8 defEmuRun = 0;
};

// Writes a family's list with these titles, in this record order.
inline void writeTitles(u8 family, const std::vector<ListTitle>& titles)
{
    QVERIFY(Lst.InitLst(family));
    for (const ListTitle& t : titles) {
        Lst.SetTitle(t.title);
        Lst.SetGenre(t.genre);
        Lst.SetMaker(t.maker);
        Lst.SetColumn1(t.column1);
        Lst.SetColumn2(t.column2);
        Lst.SetSaleDate(t.saleDate);
        Lst.SetStartFileName(t.startFile);
        Lst.SetJituFile(t.startFile);
        Lst.SetDefEmuRun(t.defEmuRun);
        QVERIFY(Lst.SetLst(Lst.GetLstMaxSeekPointer()));
    }
}

// Starts the main window on a family's list of these titles, with a factory
// configuration that shows that family in the given sort order.
inline bool startWithList(MainEnv& env, u8 family, const std::vector<ListTitle>& titles, u8 sortCode = 0)
{
    env.writeCfg([&](CfgRec& c) {
        c.HardWare = family;
        c.SortCode = sortCode;
    });
    writeTitles(family, titles);
    if (QTest::currentTestFailed())
        return false;
    return env.start();
}

// n titles "Title 001", "Title 002", … (for lists longer than the view).
inline std::vector<ListTitle> numberedTitles(int n)
{
    std::vector<ListTitle> titles;
    for (int i = 1; i <= n; ++i)
        titles.push_back({QStringLiteral("Title %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("RPG"),
                          QStringLiteral("Maker"), {}, {}, {}});
    return titles;
}

// The keys a family's first records carry: prefix & 25 + i × record length.
inline QStringList keysOf(const QString& prefix, int recordLength, std::initializer_list<int> recordNumbers)
{
    QStringList keys;
    for (int n : recordNumbers)
        keys << prefix + QString::number(25 + (n - 1) * recordLength);
    return keys;
}

// Mouse events as the window system delivers them to the list's rows area.
class ListMouse {
public:
    explicit ListMouse(frmMain& w) : rows_(w.lstD88->viewport()) {}

    void press(QPoint at, Qt::MouseButton b = Qt::LeftButton)
    {
        held_ |= b;
        send(QEvent::MouseButtonPress, at, b);
    }
    void move(QPoint to) { send(QEvent::MouseMove, to, Qt::NoButton); }
    void release(QPoint at, Qt::MouseButton b = Qt::LeftButton)
    {
        held_ &= ~b;
        send(QEvent::MouseButtonRelease, at, b);
    }
    void click(QPoint at, Qt::MouseButton b = Qt::LeftButton)
    {
        press(at, b);
        release(at, b);
    }
    // A double click: click, press, the double-click event, release.
    void doubleClick(QPoint at)
    {
        click(at);
        press(at);
        held_ |= Qt::LeftButton;
        send(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
        release(at);
    }

private:
    void send(QEvent::Type type, QPoint at, Qt::MouseButton b)
    {
        QMouseEvent e(type, QPointF(at), QPointF(rows_->mapToGlobal(at)), b, held_, Qt::NoModifier);
        QApplication::sendEvent(rows_, &e);
    }
    QWidget* rows_;
    Qt::MouseButtons held_;
};

// A whole row's rectangle (all its columns) in the rows area.
inline QRect rowRect(const frmMain& w, int row)
{
    const QModelIndex first = w.ListRow(row);
    return w.lstD88->visualRect(first).united(w.lstD88->visualRect(first.siblingAtColumn(5)));
}

// The middle of a row, in the rows area.
inline QPoint rowPoint(const frmMain& w, int row) { return rowRect(w, row).center(); }

// The place of a row in the list; -1 for no row.
inline int rowIndex(const frmMain&, const QModelIndex& row) { return row.isValid() ? row.row() : -1; }

// The text a row shows in a column.
inline QString rowText(const QModelIndex& row, int column) { return row.siblingAtColumn(column).data().toString(); }

// Selects a row as a click does.
inline void selectRow(frmMain& w, int row)
{
    ListMouse(w).click(rowPoint(w, row));
}
