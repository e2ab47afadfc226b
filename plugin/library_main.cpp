// What the operating system calls when it unloads the shared library: a plugin log that is still
// open (for example after a failed initialisation) is ended and closed.
#include "plugin_entry.h"

#if defined(_WIN32)
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_DETACH) {
        hourwatch::on_process_detach_under_loader_lock();
    }
    return TRUE;
}
#else
__attribute__((destructor)) static void library_unloaded()
{
    hourwatch::on_process_detach();
}
#endif
