/* Preloaded into a program under test: the allocation numbered GLASGOW_FAIL_AT (from 1,
 * counting every malloc, calloc, realloc and aligned allocation of every thread) fails
 * as an exhausted heap's would, once. Without it, the count is written at exit.
 * A fatal signal is reported with the library the failing code lies in. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <execinfo.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

extern void* __libc_malloc(size_t);
extern void* __libc_calloc(size_t, size_t);
extern void* __libc_realloc(void*, size_t);
extern void* __libc_memalign(size_t, size_t);

static atomic_long count;
static long failAt = -1;

static int Fails(void) {
    return atomic_fetch_add(&count, 1) + 1 == failAt;
}

void* malloc(size_t n) {
    if (Fails()) {
        errno = ENOMEM;
        return NULL;
    }
    return __libc_malloc(n);
}

void* calloc(size_t n, size_t size) {
    if (Fails()) {
        errno = ENOMEM;
        return NULL;
    }
    return __libc_calloc(n, size);
}

void* realloc(void* p, size_t n) {
    if (Fails()) {
        errno = ENOMEM;
        return NULL;
    }
    return __libc_realloc(p, n);
}

void* memalign(size_t alignment, size_t n) {
    if (Fails()) {
        errno = ENOMEM;
        return NULL;
    }
    return __libc_memalign(alignment, n);
}

void* aligned_alloc(size_t alignment, size_t n) {
    return memalign(alignment, n);
}

int posix_memalign(void** p, size_t alignment, size_t n) {
    void* q = memalign(alignment, n);
    if (!q)
        return ENOMEM;
    *p = q;
    return 0;
}

static int Ours(const char* path) {
    return strstr(path, "/libc.so") || strstr(path, "alloc_fail");
}

/* The first frame outside libc (abort, raise) and this shim: the code that gave up or
 * faulted. Only async-signal-safe calls after the warm-up in Start. */
static void Report(int sig, siginfo_t* info, void* context) {
    (void)info;
    void* frames[32];
    int n = backtrace(frames, 32);
    const char* where = "?";
    (void)context;
    Dl_info found;
    /* Past the handler and the signal's return frame. */
    for (int i = 1; i < n; ++i)
        if (dladdr(frames[i], &found) && found.dli_fname && !Ours(found.dli_fname)) {
            where = found.dli_fname;
            break;
        }
    char line[512];
    int len = snprintf(line, sizeof line, "alloc_fail: signal %d in %s\n", sig, where);
    if (len > 0)
        (void)!write(2, line, (size_t)len < sizeof line ? (size_t)len : sizeof line - 1);
    signal(sig, SIG_DFL);
    raise(sig);
}

__attribute__((constructor)) static void Start(void) {
    void* warm[2];
    backtrace(warm, 2); /* loads the unwinder now, not in a signal handler */
    const char* at = getenv("GLASGOW_FAIL_AT");
    if (at && *at)
        failAt = atol(at);
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_sigaction = Report;
    action.sa_flags = SA_SIGINFO | SA_RESETHAND;
    const int fatal[] = {SIGSEGV, SIGBUS, SIGABRT, SIGTRAP, SIGILL, SIGFPE};
    for (unsigned i = 0; i < sizeof fatal / sizeof fatal[0]; ++i)
        sigaction(fatal[i], &action, NULL);
}

__attribute__((destructor)) static void Stop(void) {
    if (failAt < 0)
        fprintf(stderr, "alloc_fail: %ld allocations\n", atomic_load(&count));
}
