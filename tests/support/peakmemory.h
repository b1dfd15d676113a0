#pragma once
// How much memory a step takes at its peak: the step runs in a child process of its own, whose
// high-water mark less its resident size at the start is the room the step took. Used to show
// that a reader holds a bounded window of a file, not the file.

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace peakmemory {

// Resident kilobytes of this process now.
inline long residentkb() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The megabytes `step` took at its peak above what the process held when it began; -1 when
// the child could not be run.
inline int growthmb(const std::function<void()>& step) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        const long before = residentkb();
        step();
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        const long grown = (usage.ru_maxrss - before) / 1024;
        ::_exit(static_cast<int>(grown < 0 ? 0 : grown > 250 ? 250 : grown));
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace peakmemory
