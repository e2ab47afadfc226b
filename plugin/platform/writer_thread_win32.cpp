// The writer thread on Windows: a system thread with a slim lock and a condition variable, which
// are initialised statically and need no destruction. No POSIX-threads emulation runs on it: the
// thread may outlive the library's last reference held by the game, and that emulation keeps data
// per thread that only the library could free.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform.h"

namespace hourwatch {

static SRWLOCK writer_lock = SRWLOCK_INIT;
static CONDITION_VARIABLE writer_wake = CONDITION_VARIABLE_INIT;
static HANDLE writer_thread = nullptr;
static void (*writer_body)() = nullptr;

void lock_writer()
{
    AcquireSRWLockExclusive(&writer_lock);
}

bool try_lock_writer()
{
    return TryAcquireSRWLockExclusive(&writer_lock) != 0;
}

void unlock_writer()
{
    ReleaseSRWLockExclusive(&writer_lock);
}

void wait_for_writer_wake()
{
    SleepConditionVariableSRW(&writer_wake, &writer_lock, INFINITE, 0);
}

void wake_writer_waiters()
{
    WakeAllConditionVariable(&writer_wake);
}

// The thread holds a reference of its own to the library and lets it go as its very last step,
// after which it runs none of the library's code: the game's FreeLibrary cannot unmap code the
// thread still runs.
static DWORD WINAPI run_writer(void* library)
{
    writer_body();
    FreeLibraryAndExitThread(static_cast<HMODULE>(library), 0);
}

bool start_writer_thread(void (*body)())
{
    HMODULE library = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<LPCWSTR>(reinterpret_cast<void*>(&start_writer_thread)), &library)) {
        return false;
    }
    writer_body = body;
    writer_thread = CreateThread(nullptr, 0, run_writer, library, 0, nullptr);
    if (writer_thread == nullptr) {
        FreeLibrary(library);
        return false;
    }
    return true;
}

void join_writer_thread()
{
    if (writer_thread != nullptr) {
        WaitForSingleObject(writer_thread, INFINITE);
        CloseHandle(writer_thread);
        writer_thread = nullptr;
    }
}

}  // namespace hourwatch
