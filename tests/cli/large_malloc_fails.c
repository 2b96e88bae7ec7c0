/* Preloaded into a run to stand for memory that runs out: once
   KZ_LARGE_MALLOCS allocations of 2048 bytes or more have been made, every
   further one fails, while small ones still succeed. */
#include <errno.h>
#include <stdlib.h>

extern void *__libc_malloc(size_t size);

static long allowed = -2; /* -2: not read yet; -1: no limit */
static long made;

void *malloc(size_t size) {
    if (size >= 2048) {
        if (allowed == -2) {
            const char *text = getenv("KZ_LARGE_MALLOCS");
            allowed = text != NULL ? atol(text) : -1;
        }
        if (allowed >= 0 && __atomic_add_fetch(&made, 1, __ATOMIC_RELAXED) > allowed) {
            errno = ENOMEM;
            return NULL;
        }
    }
    return __libc_malloc(size);
}
