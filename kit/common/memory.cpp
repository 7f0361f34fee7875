// How freed memory goes back to the system, on the GNU C library.
#include <cstdlib>

#include "kit.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// glibc raises its threshold for giving large blocks pages of their own each
// time such a block is freed, up to 32 MB: after the first freed frame copy or
// picture, later ones come from the heap and stay resident once freed. Fixed
// thresholds keep blocks of 128 kB and more in pages of their own, given back
// when freed, and give back the heap's free top beyond 128 kB.
void SetUpMemory() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}
