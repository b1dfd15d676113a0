/*
 * Allocates unfilled room for readers, pairing it with a deleter that remembers the alignment,
 * which the matching delete needs.
 */
#include "core/bytescan.h"

#include <sys/mman.h>

namespace cnc::bytescan {

std::unique_ptr<char[], readroom::release> readroom::allocate(std::size_t n) {
    constexpr std::size_t huge = std::size_t{1} << 21;
    const std::size_t alignment = CNC_SSE2 && n >= huge ? huge : 4096;
    char* p = static_cast<char*>(::operator new[](n, std::align_val_t{alignment}));
#ifdef MADV_HUGEPAGE
    // Advises whole 2 MiB pages only: of 5 MiB, the first 4.
    if (alignment == huge) ::madvise(p, n / huge * huge, MADV_HUGEPAGE);
#endif
    return std::unique_ptr<char[], release>(p, release{alignment});
}

}  // namespace cnc::bytescan
