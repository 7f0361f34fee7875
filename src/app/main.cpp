// Program entry: start-up, main loop and shutdown, repeated while the options
// screen asks for a restart in a new display mode.
#include <cstdlib>

#include "app/app.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// glibc raises its threshold for giving large blocks their own pages each
// time such a block is freed, up to 32 MB; after the first freed frame copy or
// picture, later ones come from the heap and stay resident once freed. Fixed
// thresholds keep blocks of 128 kB and more in pages of their own, given back
// when freed, and give back the heap's free top beyond 128 kB.
void KeepLargeBlocksApart() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace

int main() {
  KeepLargeBlocksApart();
  return WinMain();
}
