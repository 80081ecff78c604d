// The lock that keeps a second copy of a program (TESSARO, a converter) from
// starting in the same program directory: an exclusive advisory lock on a
// file there, held as long as the program runs and released by the system
// when the process ends.
#pragma once

#include <filesystem>

class InstanceLock {
public:
    enum Result { Acquired, HeldByOther, Failed };

    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock() { release(); }

    Result acquire(const std::filesystem::path& file);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
