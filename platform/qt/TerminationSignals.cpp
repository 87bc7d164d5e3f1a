#include "platform/qt/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace kesto::vcl {
namespace {

constexpr std::array HandledSignals { SIGTERM, SIGINT };
constexpr int ReadEnd = 0;
constexpr int WriteEnd = 1;
constexpr std::size_t DrainChunk = 64;

int g_pipe[2] = { -1, -1 };

void OnSignal(int)
{
    // write() is async-signal-safe; errno belongs to whatever the signal interrupted.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[WriteEnd], &byte, 1);
    errno = savedErrno;
}

// Signals that arrive together are handled once: the first close ends the process.
void Drain()
{
    char bytes[DrainChunk];
    while (::read(g_pipe[ReadEnd], bytes, sizeof bytes) > 0) {
    }
}

std::function<void()>& Handler()
{
    static std::function<void()> handler;
    return handler;
}

bool OpenPipe()
{
    if (g_pipe[ReadEnd] >= 0)
        return true;
    // Non-blocking both ways: a full pipe must never block the signal handler, and the
    // drain stops when it is empty.
    return ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) == 0;
}

} // namespace

void HandleTerminationSignals(std::function<void()> onSignal)
{
    Handler() = std::move(onSignal);
    if (g_pipe[ReadEnd] >= 0 || !QCoreApplication::instance())
        return;
    if (!OpenPipe())
        return;
    // Lives as long as the application, which is never destroyed before the process ends.
    auto* notifier = new QSocketNotifier(g_pipe[ReadEnd], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        Drain();
        if (Handler())
            Handler()();
    });
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : HandledSignals)
        ::sigaction(signal, &action, nullptr);
}

} // namespace kesto::vcl
