// The writer thread on POSIX systems: a pthread, with a mutex and a condition variable that are
// initialised statically and so need no destruction.
#include <pthread.h>

#include "platform.h"

namespace hourwatch {

static pthread_mutex_t writer_mutex = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t writer_wake = PTHREAD_COND_INITIALIZER;
static pthread_t writer_thread;
static bool writer_thread_started = false;
static void (*writer_body)() = nullptr;

void lock_writer()
{
    pthread_mutex_lock(&writer_mutex);
}

bool try_lock_writer()
{
    return pthread_mutex_trylock(&writer_mutex) == 0;
}

void unlock_writer()
{
    pthread_mutex_unlock(&writer_mutex);
}

void wait_for_writer_wake()
{
    pthread_cond_wait(&writer_wake, &writer_mutex);
}

void wake_writer_waiters()
{
    pthread_cond_broadcast(&writer_wake);
}

static void* run_writer(void*)
{
    writer_body();
    return nullptr;
}

bool start_writer_thread(void (*body)())
{
    writer_body = body;
    writer_thread_started = pthread_create(&writer_thread, nullptr, run_writer, nullptr) == 0;
    return writer_thread_started;
}

void join_writer_thread()
{
    if (writer_thread_started) {
        pthread_join(writer_thread, nullptr);
        writer_thread_started = false;
    }
}

}  // namespace hourwatch
