// SPDX-License-Identifier: GPL-3.0-or-later
// How freed memory goes back to the system, on the GNU C library.
#include <cstdlib>

#include "kit.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// glibc raises its threshold for giving large blocks pages of their own each
// time such a block is freed, up to 32 MB: after the first freed frame copy or
// picture, later ones come from the heap and stay resident once freed. A fixed
// threshold keeps blocks of 128 kB and more in pages of their own, given back
// when freed. The heap's free top is given back beyond 4 MB only: the
// renderer takes and frees a few megabytes in 64 kB blocks every frame, and
// giving those back each time doubled the menus' CPU time.
void SetUpMemory() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024);
#endif
}

// Blocks freed inside the heap, not at its top, stay resident until trimmed.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}
