// The signals that ask a program to end (SIGTERM at log-out or from a
// process manager, SIGINT from the terminal, SIGHUP when the terminal goes),
// brought to the event loop: the handler only writes the signal's number to
// a pipe, and a socket notifier on the pipe's other end calls back on the
// GUI thread, where the program can end as it always does.
#pragma once

#include <QObject>

#include <array>
#include <csignal>
#include <functional>

class QSocketNotifier;

namespace plat {

class TerminationSignals : public QObject {
public:
    // The signals handled, in the order their former handlers are kept.
    static constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};

    // Installs the handlers; `onSignal` runs in the event loop with the
    // signal's number. One object at a time.
    explicit TerminationSignals(std::function<void(int)> onSignal, QObject* parent = nullptr);
    // Puts the former handlers back.
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the pipe or a handler could not be set up.
    bool ok() const { return ok_; }

private:
    void readPipe();

    std::function<void(int)> onSignal_;
    std::array<int, 2> pipe_{-1, -1};
    std::array<struct sigaction, kSignals.size()> former_{};
    std::array<bool, kSignals.size()> installed_{};
    QSocketNotifier* notifier_ = nullptr;
    bool ok_ = false;
};

} // namespace plat
