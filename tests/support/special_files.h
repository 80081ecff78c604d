// Files that are no ordinary files (a named pipe, a socket, a link to a
// device), and a guard that keeps a reader that waits on a pipe from
// hanging the test: what it runs must end within a few seconds.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

enum class SpecialFile { Pipe, Socket, Device };

inline const char* specialFileName(SpecialFile kind)
{
    switch (kind) {
    case SpecialFile::Pipe: return "a named pipe";
    case SpecialFile::Socket: return "a socket";
    case SpecialFile::Device: return "a link to a device";
    }
    return "";
}

// Makes one at `path` (whose directory exists); false when it could not.
inline bool makeSpecialFile(SpecialFile kind, const std::filesystem::path& path)
{
    switch (kind) {
    case SpecialFile::Pipe:
        return ::mkfifo(path.c_str(), 0644) == 0;
    case SpecialFile::Socket: {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        if (path.native().size() >= sizeof addr.sun_path)
            return false;
        std::strcpy(addr.sun_path, path.c_str());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
        if (fd >= 0)
            ::close(fd); // the socket file stays
        return bound;
    }
    case SpecialFile::Device: {
        std::error_code ec;
        std::filesystem::create_symlink("/dev/zero", path, ec);
        return !ec;
    }
    }
    return false;
}

// Runs `work` and waits at most a few seconds for it. When it does not end
// (it waits on the pipe at `pipe`), the pipe's other ends are opened and
// closed so that it goes on, and the result is false.
inline bool endsSoon(const std::filesystem::path& pipe, const std::function<void()>& work)
{
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
        done.get();
        return true;
    }
    for (int i = 0; i < 100 && done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready; ++i) {
        for (int flags : {O_WRONLY | O_NONBLOCK, O_RDONLY | O_NONBLOCK}) {
            const int fd = ::open(pipe.c_str(), flags);
            if (fd >= 0)
                ::close(fd);
        }
    }
    done.wait();
    return false;
}
