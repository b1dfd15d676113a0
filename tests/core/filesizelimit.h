#pragma once
// Files this process writes are cut off at a given size while the guard lives: a write past
// it fails with EFBIG (the signal it would raise is ignored meanwhile), as on a full disk.

#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace cnc {

class filesizelimit {
public:
    explicit filesizelimit(std::size_t bytes) {
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &kept_);
        rlimit r = kept_;
        r.rlim_cur = static_cast<rlim_t>(bytes);
        ::setrlimit(RLIMIT_FSIZE, &r);
    }
    ~filesizelimit() {
        ::setrlimit(RLIMIT_FSIZE, &kept_);
        std::signal(SIGXFSZ, signal_);
    }
    filesizelimit(const filesizelimit&) = delete;
    filesizelimit& operator=(const filesizelimit&) = delete;

private:
    rlimit kept_{};
    void (*signal_)(int) = SIG_DFL;
};

}  // namespace cnc
