// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/terminate.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_signalPipe[2] = {-1, -1};
QSocketNotifier* g_notifier = nullptr;
std::function<void()> g_handler;

// Only async-signal-safe work here: the event loop does the rest.
void OnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
}

void TakeSignal()
{
    if (!g_handler) {
        g_notifier->setEnabled(false);  // the byte waits for a handler
        return;
    }
    char byte;
    [[maybe_unused]] const ssize_t got = ::read(g_signalPipe[1], &byte, 1);
    // The handler may close windows whose loops run it again; a copy keeps
    // it alive while it runs.
    const std::function<void()> handler = g_handler;
    handler();
}
}  // namespace

void InstallTerminateHandler()
{
    if (g_notifier)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    g_notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(g_notifier, &QSocketNotifier::activated, g_notifier, TakeSignal);

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

void OnTerminateSignal(std::function<void()> handler)
{
    g_handler = std::move(handler);
    // A signal that came before the handler is taken now.
    if (g_handler && g_notifier)
        g_notifier->setEnabled(true);
}
#else
void InstallTerminateHandler() {}
void OnTerminateSignal(std::function<void()>) {}
#endif
