/* Preloaded into a run to stand for a C library without a CP932 converter:
   every converter fails to open. */
#include <errno.h>
#include <iconv.h>

iconv_t iconv_open(const char *to, const char *from) {
    (void)to;
    (void)from;
    errno = EINVAL;
    return (iconv_t)-1;
}
