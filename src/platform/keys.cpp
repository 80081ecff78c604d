/*
 * Turns key texts into KeyStroke lists and back, and sends them. parseKeys checks the notation;
 * sendKeyText passes its strokes to a KeySender, and nothing is sent when parsing fails.
 * keySender() hands out an installed sender, or else one X11 sender built on first use.
 * RecordingKeySender stores the clipboard text beside each send, so tests see what a paste would
 * get. The clipboard helpers return nothing unless a QGuiApplication runs.
 */
#include "platform/keys.h"

#include "platform/x11keys.h"

#include <QClipboard>
#include <QGuiApplication>

namespace plat {

namespace {

struct NamedKey {
    const char16_t* name;
    Key key;
};

// parseKeys looks names up here and keyName writes them back, so a key missing from this table
// cannot be parsed.
constexpr NamedKey kNamedKeys[] = {
    {u"ENTER", Key::Enter}, {u"TAB", Key::Tab}, {u"ESC", Key::Esc},
    {u"F1", Key::F1}, {u"F2", Key::F2}, {u"F3", Key::F3}, {u"F4", Key::F4},
    {u"F5", Key::F5}, {u"F6", Key::F6}, {u"F7", Key::F7}, {u"F8", Key::F8},
    {u"F9", Key::F9}, {u"F10", Key::F10}, {u"F11", Key::F11}, {u"F12", Key::F12},
};

bool isPlainKey(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

QString keyName(Key key)
{
    for (const NamedKey& n : kNamedKeys)
        if (n.key == key)
            return QString::fromUtf16(n.name);
    // A key not in the table is a letter or digit whose value is its own character, so Key('D')
    // gives "D".
    return QString(QChar(char16_t(key)));
}

} // namespace

QString keyStrokeName(const KeyStroke& stroke)
{
    QString s;
    if (stroke.mods & ModCtrl)
        s += QStringLiteral("Ctrl+");
    if (stroke.mods & ModAlt)
        s += QStringLiteral("Alt+");
    return s + keyName(stroke.key);
}

QString keyStrokesText(const std::vector<KeyStroke>& strokes)
{
    QString s;
    for (const KeyStroke& k : strokes) {
        if (k.mods & ModCtrl)
            s += u'^';
        if (k.mods & ModAlt)
            s += u'%';
        // Codes below 0x100 are plain characters and are written bare; named keys start at 0x100
        // and go in braces, so Ctrl+Enter becomes "^{ENTER}".
        if (uint16_t(k.key) < 0x100)
            s += QChar(char16_t(k.key));
        else
            s += u'{' + keyName(k.key) + u'}';
    }
    return s;
}

KeyParse parseKeys(const QString& text)
{
    KeyParse r;
    // Modifiers gathered since the last key; each key takes them and clears them, so "^AB" is
    // Ctrl+A followed by a plain B.
    unsigned pending = ModNone;
    // Clearing the strokes leaves no partial result to send; the position in the message counts
    // from 1.
    const auto fail = [&](const QString& why, qsizetype at) {
        r.strokes.clear();
        r.error = QStringLiteral("キー入力の指定「%1」の%2文字目: %3").arg(text).arg(at + 1).arg(why);
        return r;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'%' || c == u'^') {
            const unsigned mod = c == u'%' ? ModAlt : ModCtrl;
            // "^^A" is refused at its second character.
            if (pending & mod)
                return fail(QStringLiteral("同じ修飾キーが重なっています"), i);
            pending |= mod;
            continue;
        }
        if (c == u'{') {
            // Names must match exactly, so "{enter}" is refused as an unknown name.
            const qsizetype close = text.indexOf(u'}', i + 1);
            if (close < 0)
                return fail(QStringLiteral("「{」が閉じていません"), i);
            const QString name = text.mid(i + 1, close - i - 1);
            const NamedKey* found = nullptr;
            for (const NamedKey& n : kNamedKeys)
                if (name == QString::fromUtf16(n.name))
                    found = &n;
            if (!found)
                return fail(QStringLiteral("知らないキー名 {%1} です").arg(name), i);
            r.strokes.push_back({found->key, pending});
            pending = ModNone;
            i = close;
            continue;
        }
        // Lower-case letters fall through to the refusal below.
        if (isPlainKey(c)) {
            r.strokes.push_back({Key(c.unicode()), pending});
            pending = ModNone;
            continue;
        }
        return fail(QStringLiteral("送れない文字「%1」です").arg(c), i);
    }
    if (pending != ModNone)
        return fail(QStringLiteral("修飾キーの後にキーがありません"), text.size() - 1);
    return r;
}

bool sendKeyText(KeySender& sender, const QString& text, int64_t pid, QString* error, const StillRunning& running)
{
    const KeyParse p = parseKeys(text);
    if (!p.ok()) {
        if (error)
            *error = p.error;
        return false;
    }
    if (sender.send(p.strokes, pid, running))
        return true;
    if (error)
        *error = sender.lastError();
    return false;
}

bool RecordingKeySender::send(const std::vector<KeyStroke>& strokes, int64_t pid, const StillRunning&)
{
    sent.push_back({pid, strokes, clipboardText()});
    // The send is recorded even when it is made to fail.
    return failWith.isEmpty();
}

namespace {
KeySender* g_sender = nullptr;
} // namespace

KeySender& keySender()
{
    if (g_sender)
        return *g_sender;
    static X11KeySender x11;
    return x11;
}

void setKeySender(KeySender* sender)
{
    g_sender = sender;
}

namespace {
QClipboard* clipboard()
{
    // A plain QCoreApplication has no clipboard, so the result is null.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard();
}
} // namespace

bool setClipboardText(const QString& text)
{
    QClipboard* c = clipboard();
    if (!c)
        return false;
    c->clear();
    c->setText(text);
    return true;
}

QString clipboardText()
{
    QClipboard* c = clipboard();
    return c ? c->text() : QString();
}

} // namespace plat
