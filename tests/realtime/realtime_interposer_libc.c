// SPDX-License-Identifier: GPL-3.0-or-later
// The C library functions a real-time thread must not call, defined by the
// test program so that they win over the C library's own when the dynamic
// linker binds a loaded module. Each counts the call when the calling thread
// is inside a counted region, then forwards: the allocator to glibc's
// __libc_* entry points, everything else to the next definition (dlsym
// RTLD_NEXT). Written in C so that the definitions match the C headers'.
#define _GNU_SOURCE
#include "realtime_interposer_libc.h"

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <semaphore.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

// Default visibility keeps each definition in the dynamic symbol table even when the build hides
// symbols, so the dynamic linker can bind a loaded module's calls to these.
#define EXPORTED __attribute__((visibility("default")))

// glibc's own allocator entry points, which the allocation wrappers call directly, so allocation
// never depends on a dlsym lookup.
extern void* __libc_malloc(size_t size);
extern void* __libc_calloc(size_t count, size_t size);
extern void* __libc_realloc(void* memory, size_t size);
extern void* __libc_memalign(size_t alignment, size_t size);
extern void __libc_free(void* memory);

// Thread-local and zero at start, so only the thread that called realtime_enter counts; calls made
// on other threads never reach these counts.
static __thread int counting;
static __thread size_t counts[REALTIME_CALL_COUNT];

// Called by every wrapper; outside a counted region it only tests the flag.
static void count(enum RealtimeCall call)
{
    if (counting)
        ++counts[call];
}

void realtime_enter(void)
{
    // Zeroes before enabling, so counts from an earlier region never carry over.
    for (int i = 0; i < REALTIME_CALL_COUNT; ++i)
        counts[i] = 0;
    counting = 1;
}

void realtime_leave(size_t* out)
{
    // Counting stops first, so nothing the caller does afterwards is added; out must hold
    // REALTIME_CALL_COUNT values.
    counting = 0;
    for (int i = 0; i < REALTIME_CALL_COUNT; ++i)
        out[i] = counts[i];
}

// The next definition of a symbol, looked up once. No function-local
// statics: their guards may themselves wait on a futex.
static void* next(_Atomic(void*)* cache, const char* name)
{
    // The acquire load pairs with the release store below, and null means not looked up yet; two
    // threads racing here both call dlsym and store the same pointer.
    void* found = atomic_load_explicit(cache, memory_order_acquire);
    if (!found) {
        found = dlsym(RTLD_NEXT, name);
        // Without a next definition there is nothing to forward to, so the program stops rather
        // than return a made-up result.
        if (!found)
            abort();
        atomic_store_explicit(cache, found, memory_order_release);
    }
    return found;
}

// Gives each wrapper its own cache, a static pointer that starts null, and a pointer typed from
// the C header's declaration of name, so the forwarded call is checked like the original.
#define NEXT(name)                                                        \
    static _Atomic(void*) cache_##name;                                   \
    __typeof__(&name) real_##name = (__typeof__(&name))next(&cache_##name, #name)

// --- memory
EXPORTED void* malloc(size_t size)
{
    count(RealtimeMalloc);
    return __libc_malloc(size);
}

EXPORTED void* calloc(size_t elements, size_t size)
{
    count(RealtimeCalloc);
    return __libc_calloc(elements, size);
}

EXPORTED void* realloc(void* memory, size_t size)
{
    count(RealtimeRealloc);
    return __libc_realloc(memory, size);
}

EXPORTED void free(void* memory)
{
    // free(NULL) does nothing, so it is not counted.
    if (memory)
        count(RealtimeFree);
    __libc_free(memory);
}

EXPORTED void* memalign(size_t alignment, size_t size)
{
    // memalign, aligned_alloc and posix_memalign all share one counter and one glibc entry point.
    count(RealtimeAlignedAlloc);
    return __libc_memalign(alignment, size);
}

EXPORTED void* aligned_alloc(size_t alignment, size_t size)
{
    count(RealtimeAlignedAlloc);
    return __libc_memalign(alignment, size);
}

EXPORTED int posix_memalign(void** memory, size_t alignment, size_t size)
{
    // Counted before validating, so a rejected request still counts. Alignment 24 gives 24 & 23 =
    // 16, not a power of two, so EINVAL; on failure *memory is left untouched.
    count(RealtimeAlignedAlloc);
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* result = __libc_memalign(alignment, size);
    if (!result)
        return ENOMEM;
    *memory = result;
    return 0;
}

// --- locks and waits
EXPORTED int pthread_mutex_lock(pthread_mutex_t* mutex)
{
    NEXT(pthread_mutex_lock);
    count(RealtimeMutexLock);
    return real_pthread_mutex_lock(mutex);
}

EXPORTED int pthread_mutex_trylock(pthread_mutex_t* mutex)
{
    NEXT(pthread_mutex_trylock);
    // trylock and timedlock are counted as pthread_mutex_lock, so describe() reports all three
    // under that name.
    count(RealtimeMutexLock);
    return real_pthread_mutex_trylock(mutex);
}

EXPORTED int pthread_mutex_timedlock(pthread_mutex_t* mutex, const struct timespec* until)
{
    NEXT(pthread_mutex_timedlock);
    count(RealtimeMutexLock);
    return real_pthread_mutex_timedlock(mutex, until);
}

EXPORTED int pthread_rwlock_rdlock(pthread_rwlock_t* lock)
{
    NEXT(pthread_rwlock_rdlock);
    // Read and write locks share the pthread_rwlock counter.
    count(RealtimeRwLock);
    return real_pthread_rwlock_rdlock(lock);
}

EXPORTED int pthread_rwlock_wrlock(pthread_rwlock_t* lock)
{
    NEXT(pthread_rwlock_wrlock);
    count(RealtimeRwLock);
    return real_pthread_rwlock_wrlock(lock);
}

EXPORTED int pthread_spin_lock(pthread_spinlock_t* lock)
{
    NEXT(pthread_spin_lock);
    count(RealtimeSpinLock);
    return real_pthread_spin_lock(lock);
}

EXPORTED int pthread_cond_wait(pthread_cond_t* condition, pthread_mutex_t* mutex)
{
    NEXT(pthread_cond_wait);
    // Plain and timed condition waits share one counter, as the two semaphore waits below do.
    count(RealtimeConditionWait);
    return real_pthread_cond_wait(condition, mutex);
}

EXPORTED int pthread_cond_timedwait(pthread_cond_t* condition, pthread_mutex_t* mutex,
                                    const struct timespec* until)
{
    NEXT(pthread_cond_timedwait);
    count(RealtimeConditionWait);
    return real_pthread_cond_timedwait(condition, mutex, until);
}

EXPORTED int sem_wait(sem_t* semaphore)
{
    NEXT(sem_wait);
    count(RealtimeSemaphoreWait);
    return real_sem_wait(semaphore);
}

EXPORTED int sem_timedwait(sem_t* semaphore, const struct timespec* until)
{
    NEXT(sem_timedwait);
    count(RealtimeSemaphoreWait);
    return real_sem_timedwait(semaphore, until);
}

// --- system calls
EXPORTED ssize_t read(int fd, void* buffer, size_t size)
{
    NEXT(read);
    count(RealtimeRead);
    return real_read(fd, buffer, size);
}

EXPORTED ssize_t write(int fd, const void* buffer, size_t size)
{
    NEXT(write);
    count(RealtimeWrite);
    return real_write(fd, buffer, size);
}

static mode_t modeArgument(int flags, va_list arguments)
{
    // The mode argument is only present when the flags create a file, so va_arg runs only then;
    // otherwise 0 is passed on, which open ignores without O_CREAT or O_TMPFILE.
    return (flags & (O_CREAT | O_TMPFILE)) ? (mode_t)va_arg(arguments, int) : 0;
}

EXPORTED int open(const char* path, int flags, ...)
{
    NEXT(open);
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    count(RealtimeOpen);
    // The mode is always forwarded, so the next definition gets its three arguments whichever form
    // the caller used.
    return real_open(path, flags, mode);
}

EXPORTED int open64(const char* path, int flags, ...)
{
    NEXT(open64);
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    count(RealtimeOpen);
    return real_open64(path, flags, mode);
}

EXPORTED int openat(int directory, const char* path, int flags, ...)
{
    NEXT(openat);
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    count(RealtimeOpen);
    return real_openat(directory, path, flags, mode);
}

EXPORTED FILE* fopen(const char* path, const char* mode)
{
    NEXT(fopen);
    // fopen and fopen64 are counted as opens, under the same name as open.
    count(RealtimeOpen);
    return real_fopen(path, mode);
}

EXPORTED FILE* fopen64(const char* path, const char* mode)
{
    NEXT(fopen64);
    count(RealtimeOpen);
    return real_fopen64(path, mode);
}

EXPORTED int close(int fd)
{
    NEXT(close);
    count(RealtimeClose);
    return real_close(fd);
}

EXPORTED int nanosleep(const struct timespec* duration, struct timespec* remaining)
{
    NEXT(nanosleep);
    // All four sleep calls share the sleep counter.
    count(RealtimeSleep);
    return real_nanosleep(duration, remaining);
}

EXPORTED int clock_nanosleep(clockid_t clock, int flags, const struct timespec* duration,
                             struct timespec* remaining)
{
    NEXT(clock_nanosleep);
    count(RealtimeSleep);
    return real_clock_nanosleep(clock, flags, duration, remaining);
}

EXPORTED int usleep(useconds_t microseconds)
{
    NEXT(usleep);
    count(RealtimeSleep);
    return real_usleep(microseconds);
}

EXPORTED unsigned int sleep(unsigned int seconds)
{
    NEXT(sleep);
    count(RealtimeSleep);
    return real_sleep(seconds);
}

EXPORTED int sched_yield(void)
{
    NEXT(sched_yield);
    count(RealtimeYield);
    return real_sched_yield();
}

// futex waits and wakes reach the kernel through syscall().
EXPORTED long syscall(long number, ...)
{
    NEXT(syscall);
    va_list arguments;
    va_start(arguments, number);
    // Six longs are read and forwarded, the most a Linux system call takes; a call number that
    // needs fewer leaves the rest unused.
    long a[6];
    for (int i = 0; i < 6; ++i)
        a[i] = va_arg(arguments, long);
    va_end(arguments);
    count(RealtimeSyscall);
    return real_syscall(number, a[0], a[1], a[2], a[3], a[4], a[5]);
}

EXPORTED void* mmap(void* address, size_t length, int protection, int flags, int fd, off_t offset)
{
    NEXT(mmap);
    // mmap and munmap share one counter.
    count(RealtimeMmap);
    return real_mmap(address, length, protection, flags, fd, offset);
}

EXPORTED int munmap(void* address, size_t length)
{
    NEXT(munmap);
    count(RealtimeMmap);
    return real_munmap(address, length);
}

// --- logging through stdio
EXPORTED size_t fwrite(const void* data, size_t size, size_t count_, FILE* stream)
{
    // The element count is named count_ because a parameter named count would hide the static
    // count() function called below.
    NEXT(fwrite);
    count(RealtimeStdioOutput);
    return real_fwrite(data, size, count_, stream);
}

EXPORTED int fputs(const char* text, FILE* stream)
{
    NEXT(fputs);
    count(RealtimeStdioOutput);
    return real_fputs(text, stream);
}

EXPORTED int puts(const char* text)
{
    NEXT(puts);
    count(RealtimeStdioOutput);
    return real_puts(text);
}

EXPORTED int vfprintf(FILE* stream, const char* format, va_list arguments)
{
    NEXT(vfprintf);
    count(RealtimeStdioOutput);
    return real_vfprintf(stream, format, arguments);
}

EXPORTED int fprintf(FILE* stream, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // The counting happens in the exported vfprintf, so one fprintf call counts once as stdio
    // output; printf below does the same on stdout.
    const int written = vfprintf(stream, format, arguments);
    va_end(arguments);
    return written;
}

EXPORTED int printf(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int written = vfprintf(stdout, format, arguments);
    va_end(arguments);
    return written;
}
