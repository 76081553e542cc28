// Ends the program the ordinary way when the system asks it to stop.
#pragma once

class QWidget;

// On SIGTERM, SIGINT or SIGHUP (a logout, a shutdown, Ctrl+C in a terminal)
// the window is closed as if by the user, so the pages store their edits and
// every file is saved. Without this the journal of the whole session would be
// lost. Call once, after the window exists.
void CloseWindowOnTerminate(QWidget* window);
