// SPDX-License-Identifier: GPL-3.0-or-later
// Ends the program the ordinary way when the system asks it to stop.
#pragma once

#include <functional>

// On SIGTERM, SIGINT or SIGHUP (a logout, a shutdown, Ctrl+C in a terminal)
// the program must close as if by the user, so that the pages store their
// edits and every file is saved; the default action would end it unsaved.
// Installs the handlers once; call as soon as the application object of Qt
// exists, before anything is shown. A signal is handed to the event loop,
// which then calls the latest function given to OnTerminateSignal; until
// one is given it waits there.
void InstallTerminateHandler();
void OnTerminateSignal(std::function<void()> handler);
