/*
 * Brings termination signals to the event loop through a pipe. The constructor opens a
 * non-blocking pipe, publishes its write end in a global for the handler, watches the read end
 * with a socket notifier and installs the handler for each signal, saving the former actions. A
 * second object made while one is installed sets nothing up and reports not ok. Each signal
 * becomes one byte that readPipe drains, calling onSignal_ once per byte.
 */
#include "platform/termsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace plat {

namespace {

// The pipe's writing end for the handler; -1 while no object is installed.
volatile sig_atomic_t g_writeFd = -1;

// Only what is safe in a signal handler: one write to a non-blocking pipe,
// errno kept for the code the signal interrupted.
extern "C" void onTerminationSignal(int signo)
{
    const int savedErrno = errno;
    const int fd = g_writeFd;
    if (fd >= 0) {
        const unsigned char b = static_cast<unsigned char>(signo);
        [[maybe_unused]] const ssize_t n = ::write(fd, &b, 1);
    }
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal))
{
    if (g_writeFd >= 0 || ::pipe2(pipe_.data(), O_NONBLOCK | O_CLOEXEC) != 0)
        return;
    g_writeFd = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { readPipe(); });

    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // System calls the signal interrupts resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    ok_ = true;
    for (size_t i = 0; i < kSignals.size(); ++i) {
        installed_[i] = ::sigaction(kSignals[i], &action, &former_[i]) == 0;
        ok_ = ok_ && installed_[i];
    }
}

TerminationSignals::~TerminationSignals()
{
    for (size_t i = 0; i < kSignals.size(); ++i)
        if (installed_[i])
            ::sigaction(kSignals[i], &former_[i], nullptr);
    if (pipe_[1] >= 0) {
        // The global is cleared before the write end closes, so the handler never writes to a
        // closed or reused descriptor.
        g_writeFd = -1;
        ::close(pipe_[1]);
    }
    delete notifier_;
    if (pipe_[0] >= 0)
        ::close(pipe_[0]);
}

void TerminationSignals::readPipe()
{
    unsigned char buffer[64];
    for (;;) {
        const ssize_t n = ::read(pipe_[0], buffer, sizeof buffer);
        // The read end is non-blocking, so an empty pipe ends the loop instead of waiting.
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n; ++i)
            if (onSignal_)
                onSignal_(buffer[i]);
    }
}

} // namespace plat
