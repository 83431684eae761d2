#pragma once
// korva's application object: its initialisation does the launcher's whole work and answers false,
// so the program ends without a message loop. It has no window and says nothing, whatever fails.

class CLauncherApp {
public:
    // Starts the host of version 16.1, else 16.0, else 16.2, and runs the link's calls and load
    // command; returns false.
    bool InitInstance();
};
