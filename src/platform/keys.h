// Keystrokes typed into the emulators, and the clipboard they paste from.
//
// Key texts use a small notation: "%" holds Alt and "^" holds Ctrl for the
// next key; "{ENTER}", "{TAB}", "{ESC}" and "{F1}"-"{F12}" name keys; the
// letters A-Z and the digits 0-9 are their keys, pressed without Shift (an
// upper-case letter means the key, not Shift with it). Anything else is
// refused, so a typo never types something unintended.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace plat {

enum KeyModifier : unsigned {
    ModNone = 0,
    ModCtrl = 1,
    ModAlt = 2,
};

enum class Key : uint16_t {
    // 'A'-'Z' and '0'-'9' stand for themselves: Key('D') is the D key.
    Enter = 0x100,
    Tab,
    Esc,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

struct KeyStroke {
    Key key;
    unsigned mods = ModNone;
    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// The name of a stroke as the logs write it: "Ctrl+", "Alt+" (in this order)
// before the key's name ("D", "7", "ENTER", "F10", "TAB", "ESC").
QString keyStrokeName(const KeyStroke& stroke);

// Strokes written back in the notation ("^%X" for Ctrl+Alt+X).
QString keyStrokesText(const std::vector<KeyStroke>& strokes);

struct KeyParse {
    std::vector<KeyStroke> strokes;
    QString error; // empty when the text parsed
    bool ok() const { return error.isEmpty(); }
};
KeyParse parseKeys(const QString& text);

// Tells whether the process that is to receive keys still runs.
using StillRunning = std::function<bool()>;

// Sends keystrokes to the top-level window of a started process.
class KeySender {
public:
    virtual ~KeySender() = default;
    // Sends the strokes to the window of process `pid` (or one of its
    // children) and returns when they are sent. False when they could not be
    // sent; lastError() then says why, for the user. `running` (may be empty)
    // lets a sender that waits for the window stop waiting once the process
    // has ended.
    virtual bool send(const std::vector<KeyStroke>& strokes, int64_t pid, const StillRunning& running) = 0;
    bool send(const std::vector<KeyStroke>& strokes, int64_t pid) { return send(strokes, pid, {}); }
    virtual QString lastError() const { return QString(); }
};

// Parses `text` and sends it. A text that does not parse sends nothing.
bool sendKeyText(KeySender& sender, const QString& text, int64_t pid, QString* error = nullptr,
                 const StillRunning& running = {});

// Records what would be sent, for tests; can be told to fail.
class RecordingKeySender : public KeySender {
public:
    struct Sent {
        int64_t pid = 0;
        std::vector<KeyStroke> strokes;
        QString clipboard; // the clipboard text at the time of sending
    };
    using KeySender::send;
    bool send(const std::vector<KeyStroke>& strokes, int64_t pid, const StillRunning& running) override;
    QString lastError() const override { return failWith; }

    std::vector<Sent> sent;
    // When not empty, every send fails with this message (and is still recorded).
    QString failWith;
};

// The program-wide sender; the X11 one until another is installed.
KeySender& keySender();
void setKeySender(KeySender* sender);

// The system clipboard (Qt's). Setting clears it first, then puts the text on
// it. Both need a QGuiApplication; without one, setting fails and reading
// gives "".
bool setClipboardText(const QString& text);
QString clipboardText();

} // namespace plat
