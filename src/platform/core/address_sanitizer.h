// PINDROW_ADDRESS_SANITIZER: defined when the build runs under AddressSanitizer (GCC or Clang).
// Memory kept for reuse (the object pool, the heap reserve) is handed straight to the heap there,
// so that the sanitizer still sees each block's life.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define PINDROW_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PINDROW_ADDRESS_SANITIZER 1
#endif
#endif
