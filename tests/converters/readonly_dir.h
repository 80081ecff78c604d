// A directory that cannot be written while this lives: its mode becomes
// r-x, and a test running as root acts as "nobody" meanwhile (root would
// write there anyway).
#pragma once

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

class ReadOnlyDir {
public:
    ReadOnlyDir(const std::filesystem::path& dir, const std::filesystem::path& scratchRoot) : dir_(dir)
    {
        ::chmod(dir.c_str(), 0555);
        if (::geteuid() == 0) {
            // "nobody" must still reach and read the directory.
            ::chmod(scratchRoot.c_str(), 0755);
            asNobody_ = ::seteuid(65534) == 0;
        }
    }
    ~ReadOnlyDir()
    {
        if (asNobody_)
            (void)!::seteuid(0);
        ::chmod(dir_.c_str(), 0755);
    }
    ReadOnlyDir(const ReadOnlyDir&) = delete;
    ReadOnlyDir& operator=(const ReadOnlyDir&) = delete;

    // True when writing into the directory now really fails.
    bool effective() const { return ::euidaccess(dir_.c_str(), W_OK) != 0; }

private:
    std::filesystem::path dir_;
    bool asNobody_ = false;
};
