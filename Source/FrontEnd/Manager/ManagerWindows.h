// Every window kind of Manager, with the order send, the account view and
// the dialogs the windows share, installed once before the application runs
// (the program's start, and the tests that run the whole desk).
#pragma once

class CGlobal;

void InstallManagerWindows(CGlobal& global);
