/*
 * Tests the key-text notation and how it reaches a sender: parseKeys reads a string in which % is
 * Alt, ^ is Ctrl and braces name special keys, keyStrokeName and keyStrokesText print strokes
 * back, and sendKeyText parses the text and passes the strokes and a pid to a sender, whose error
 * it returns. The clipboard tests depend on running in this order: the first needs no application
 * object, and the second creates a QGuiApplication that lives until its end.
 */
#include "platform/keys.h"
#include "platform/x11keys.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

using namespace plat;

namespace {

// Joins each stroke's name with single spaces, so an empty stroke list gives an empty string,
// which the "" case expects.
QString names(const std::vector<KeyStroke>& strokes)
{
    QStringList out;
    for (const KeyStroke& k : strokes)
        out << keyStrokeName(k);
    return out.join(u' ');
}

} // namespace

TEST(KeyText, TheLaunchKeysParse)
{
    // Each text is paired with the names its strokes must print; "^%X%^Y" shows that stacked
    // modifiers apply to the next key in either order, giving Ctrl+Alt+X.
    struct Case {
        const char* text;
        const char* strokes;
    } cases[] = {
        {"%DC^V%O", "Alt+D C Ctrl+V Alt+O"},
        {"%ITO^V%O{ENTER}", "Alt+I T O Ctrl+V Alt+O ENTER"},
        {"%IM^V%O", "Alt+I M Ctrl+V Alt+O"},
        {"%TT^V%O", "Alt+T T Ctrl+V Alt+O"},
        {"%D{ENTER}{ENTER}^V%O", "Alt+D ENTER ENTER Ctrl+V Alt+O"},
        {"{F10}CO^V%O", "F10 C O Ctrl+V Alt+O"},
        {"{F10}0O^V%O", "F10 0 O Ctrl+V Alt+O"},
        {"{F10}1O^V%O", "F10 1 O Ctrl+V Alt+O"},
        {"%FB^V%O", "Alt+F B Ctrl+V Alt+O"},
        {"%{ENTER}", "Alt+ENTER"},
        {"{F10}SF", "F10 S F"},
        {"%F", "Alt+F"},
        {"", ""},
        {"{TAB}{ESC}{F1}{F12}9Z", "TAB ESC F1 F12 9 Z"},
        {"^%X%^Y", "Ctrl+Alt+X Ctrl+Alt+Y"},
    };
    // Every case must both parse without an error message and print exactly the expected names.
    for (const Case& c : cases) {
        const KeyParse p = parseKeys(QString::fromLatin1(c.text));
        EXPECT_TRUE(p.ok()) << c.text << ": " << p.error.toStdString();
        EXPECT_EQ(names(p.strokes), QString::fromLatin1(c.strokes)) << c.text;
    }
    // The strokes are what they are named: letters unshifted, one modifier each.
    const KeyParse p = parseKeys(QStringLiteral("%DC^V%O"));
    // Letters map to Key of their upper-case character with only the written modifier; no Shift is
    // added.
    const std::vector<KeyStroke> expected{
        {Key('D'), ModAlt}, {Key('C'), ModNone}, {Key('V'), ModCtrl}, {Key('O'), ModAlt}};
    EXPECT_EQ(p.strokes, expected);
    // Printing the parsed strokes with keyStrokesText must give back the original text unchanged.
    EXPECT_EQ(keyStrokesText(parseKeys(QStringLiteral("%D{ENTER}{F10}^V")).strokes), QStringLiteral("%D{ENTER}{F10}^V"));
}

TEST(KeyText, AnythingElseIsRefused)
{
    const char* refused[] = {
        "%", "^", "A%", "%^", "%%D", "^^V",       // a modifier without its key, or doubled
        "{FOO}", "{F13}", "{F0}", "{enter}", "{}", // unknown key names
        "{ENTER", "A}B",                           // unbalanced braces
        "d", "%d", "abc",                          // lower case
        "+A", "~", " ", "A B", ".", "-", "\\",     // Shift, other notations, punctuation
        "\xc3\xa9",                                // beyond ASCII
    };
    // Each refused text must fail and also leave strokes empty, so a text that is valid up to a
    // bad character yields nothing.
    for (const char* text : refused) {
        const KeyParse p = parseKeys(QString::fromUtf8(text));
        EXPECT_FALSE(p.ok()) << text;
        EXPECT_TRUE(p.strokes.empty()) << text;
    }
}

TEST(KeySending, ParsedTextsReachTheSenderAndFailuresComeBack)
{
    // The recorder keeps one entry per send, holding the pid, the strokes and the clipboard text
    // of that moment; setting failWith makes its sends fail.
    RecordingKeySender rec;
    QString error;
    EXPECT_TRUE(sendKeyText(rec, QStringLiteral("%DC^V%O"), 4242, &error));
    ASSERT_EQ(rec.sent.size(), 1u);
    EXPECT_EQ(rec.sent[0].pid, 4242);
    EXPECT_EQ(keyStrokesText(rec.sent[0].strokes), QStringLiteral("%DC^V%O"));

    // A text that does not parse sends nothing.
    EXPECT_FALSE(sendKeyText(rec, QStringLiteral("%dc"), 4242, &error));
    // The count is still one: a text that fails to parse never reaches the sender, and the parse
    // error is reported instead.
    EXPECT_EQ(rec.sent.size(), 1u);
    EXPECT_FALSE(error.isEmpty());

    // The sender's reason comes back to the caller.
    rec.failWith = QStringLiteral("だめ");
    // With failWith set, sendKeyText returns false and passes the sender's message through
    // verbatim.
    EXPECT_FALSE(sendKeyText(rec, QStringLiteral("%F"), 1, &error));
    EXPECT_EQ(error, QStringLiteral("だめ"));
}

TEST(KeySending, WithoutADisplayTheX11SenderSaysSo)
{
    // DISPLAY is cleared so the X11 sender cannot connect, and it is restored before the checks,
    // but only if it had a value.
    const QByteArray old = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    X11KeySender sender;
    const bool sent = sender.send(parseKeys(QStringLiteral("%F")).strokes, 1);
    if (!old.isEmpty())
        qputenv("DISPLAY", old);
    EXPECT_FALSE(sent);
    EXPECT_EQ(sender.lastError(), noDisplayMessage());
    EXPECT_TRUE(sender.lastError().contains(QStringLiteral("X11のディスプレイが必要です")));
}

TEST(Clipboard, NeedsAGuiApplication)
{
    // No application object may exist yet, because the next test creates one.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_FALSE(setClipboardText(QStringLiteral("GAME.D88")));
    EXPECT_EQ(clipboardText(), QString());
}

TEST(Clipboard, HoldsTheLastTextAndTheRecorderSeesIt)
{
    // The offscreen platform is used unless one is already chosen, so the clipboard works without
    // a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps references to argc and argv, so they are locals that outlive it.
    int argc = 1;
    char name[] = "keys_test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    RecordingKeySender rec;
    ASSERT_TRUE(setClipboardText(QString::fromUtf8("ゲーム.D88")));
    EXPECT_EQ(clipboardText(), QString::fromUtf8("ゲーム.D88"));
    // Each send records the clipboard as it is then; the two sends must see the two texts in
    // order.
    ASSERT_TRUE(sendKeyText(rec, QStringLiteral("{F10}0O^V%O"), 7));
    ASSERT_TRUE(setClipboardText(QStringLiteral("SECOND.D88")));
    ASSERT_TRUE(sendKeyText(rec, QStringLiteral("{F10}1O^V%O"), 7));
    ASSERT_EQ(rec.sent.size(), 2u);
    EXPECT_EQ(rec.sent[0].clipboard, QString::fromUtf8("ゲーム.D88"));
    EXPECT_EQ(rec.sent[1].clipboard, QStringLiteral("SECOND.D88"));
}
