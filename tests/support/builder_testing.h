// Helpers for tests of configuration texts: factory option records and the
// CR LF lines of a text.
#pragma once

#include "store/emuoptdefaults.h"
#include "store/fixedtext.h"

#include <QStringList>
#include <gtest/gtest.h>

// A factory option record (blank texts, the values InitCfg writes).
template <class R>
R FactoryRecord()
{
    R r{};
    BlankTextFields(r);
    if constexpr (std::is_same_v<R, EmuOpt88Rec>)
        SetFactoryEmuOpt88(r);
    else if constexpr (std::is_same_v<R, EmuOptFMRec>)
        SetFactoryEmuOptFM(r);
    else
        SetFactoryEmuOptX1(r);
    return r;
}

// The lines joined, each followed by CR LF.
inline QString CrLfText(const QStringList& lines)
{
    QString text;
    for (const QString& l : lines)
        text += l + QStringLiteral("\r\n");
    return text;
}

// The lines of a text in which every line ends in CR LF; fails the test when
// the text is not of that form.
inline QStringList CrLfLines(const QString& text)
{
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast();
    for (const QString& l : lines)
        EXPECT_FALSE(l.contains(u'\r') || l.contains(u'\n')) << l.toStdString();
    return lines;
}

// Where `block` stands in `lines` as consecutive lines, -1 when it does not.
inline qsizetype FindBlock(const QStringList& lines, const QStringList& block)
{
    for (qsizetype i = 0; i + block.size() <= lines.size(); ++i)
        if (lines.mid(i, block.size()) == block)
            return i;
    return -1;
}
