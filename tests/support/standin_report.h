// What the stand-in emulator reports about a run (tests/launch/standin):
// its arguments, working directory, the files it saw and the files it read.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// What one stand-in process reported.
struct StandinReport {
    QString name;
    // Built from "arg" lines; the line whose index is "0" is dropped.
    QStringList args; // argv[1..]
    QString cwd;
    // Only "file" lines before the first "script" line are collected here.
    QStringList files; // the working directory at the start
    // Path to the bytes read there, both unescaped; a path reported twice keeps its last bytes.
    QMap<QString, QByteArray> reads;
    // Every non-empty report line as received, unparsed, which has() searches.
    QStringList lines;
    bool has(const QString& line) const { return lines.contains(line); }
};

// Undoes the report's escapes: \n, \r and \t become control characters, \x plus two hex digits
// becomes that byte, and a backslash before any other character keeps just that character. A
// backslash at the very end stays as it is. Example: "a\x2fb" becomes "a/b", and "\\\\" becomes
// one backslash.
inline QByteArray unescapeReport(const QByteArray& s)
{
    QByteArray out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char n = s[++i];
        if (n == 'n')
            out += '\n';
        else if (n == 'r')
            out += '\r';
        else if (n == 't')
            out += '\t';
        else if (n == 'x' && i + 2 < s.size()) {
            out += char(s.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else
            out += n;
    }
    return out;
}

// Each non-empty line splits at its first space into a key and the rest; a line without a space
// has an empty rest. Unknown keys are kept only in lines.
inline StandinReport parseReport(const QByteArray& text)
{
    StandinReport r;
    bool scriptStarted = false; // "file" lines after it come from the script's "files"
    for (const QByteArray& raw : text.split('\n')) {
        if (raw.isEmpty())
            continue;
        r.lines << QString::fromUtf8(raw);
        const qsizetype sp = raw.indexOf(' ');
        const QByteArray key = raw.left(sp);
        const QByteArray rest = sp < 0 ? QByteArray() : raw.mid(sp + 1);
        if (key == "name") {
            r.name = QString::fromUtf8(rest);
        } else if (key == "arg") {
            const qsizetype sp2 = rest.indexOf(' ');
            // An "arg" line is "arg <index> <value>": "arg 0 /bin/x" is skipped, while "arg 1
            // a\tb" adds "a", tab, "b".
            if (rest.left(sp2) != "0")
                r.args << QString::fromUtf8(unescapeReport(sp2 < 0 ? QByteArray() : rest.mid(sp2 + 1)));
        } else if (key == "cwd") {
            r.cwd = QString::fromUtf8(unescapeReport(rest));
        } else if (key == "script") {
            scriptStarted = true;
        } else if (key == "file" && !scriptStarted) {
            r.files << QString::fromUtf8(unescapeReport(rest));
        } else if (key == "read") {
            const qsizetype sp2 = rest.indexOf(' ');
            // A "read" line is "read <path> <bytes>": the path ends at the first space, so spaces
            // inside it must arrive escaped.
            r.reads[QString::fromUtf8(unescapeReport(rest.left(sp2)))] = unescapeReport(sp2 < 0 ? QByteArray() : rest.mid(sp2 + 1));
        }
    }
    return r;
}
