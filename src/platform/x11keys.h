// Keystrokes through X11: XTest events for the started emulator's own window.
#pragma once

#include "platform/keys.h"

#include <functional>

namespace plat {

// Finds the top-level window whose _NET_WM_PID is the process (or one of its
// children, as with a program started through wine), makes sure it holds the
// input focus (gives it the focus when not, and checks again), then presses
// each stroke with XTest: the modifiers go down around the key. The focus is
// checked again before every stroke, so keys never land in another window.
class X11KeySender : public KeySender {
public:
    struct Options {
        int windowWaitMs = 10000; // how long a just started program may take to show its window
        int focusWaitMs = 2000;   // how long the window may take to get the focus
        int keyGapMs = 30;        // pause after each stroke
        // Called while waiting, so the program keeps serving its windows and the
        // clipboard. Unset: QCoreApplication::processEvents when an application exists.
        std::function<void()> pump;
    };

    X11KeySender();
    explicit X11KeySender(Options options);

    using KeySender::send;
    // Stops waiting for the window, or for its focus, as soon as `running`
    // says the process has ended (the error is then processEndedMessage()).
    bool send(const std::vector<KeyStroke>& strokes, int64_t pid, const StillRunning& running) override;
    QString lastError() const override { return error_; }

private:
    Options options_;
    QString error_;
};

// The message of a sender that finds no X display.
QString noDisplayMessage();
// The message of a sender whose process ended before the keys were sent.
QString processEndedMessage();

} // namespace plat
