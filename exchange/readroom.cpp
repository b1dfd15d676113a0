#include <sys/mman.h>

#include <cstddef>
#include <memory>
#include <new>

#include "exchange/camfile.h"

namespace cnc {

// A file read into huge pages is copied in far fewer and larger pieces, with far fewer pages
// for the kernel to prepare.
std::unique_ptr<char[], camtextbuffer::release> camtextbuffer::allocate(std::size_t n) {
    constexpr std::size_t huge = std::size_t{1} << 21;
    const std::size_t alignment = n >= huge ? huge : 4096;
    char* p = static_cast<char*>(::operator new[](n, std::align_val_t{alignment}));
#ifdef MADV_HUGEPAGE
    if (alignment == huge) ::madvise(p, n / huge * huge, MADV_HUGEPAGE);
#endif
    return std::unique_ptr<char[], release>(p, release{alignment});
}

}  // namespace cnc
