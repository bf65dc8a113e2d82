#include "core/PosixSaveFileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/Assets.h"

namespace {
Error Failure(const std::string& what, const std::string& path) {
    return MakeError("cannot " + what + " '" + path + "': " + std::strerror(errno));
}

std::string FolderOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}
}  // namespace

PosixSaveFileSystem::~PosixSaveFileSystem() {
    if (fd_ >= 0) ::close(fd_);
}

bool PosixSaveFileSystem::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

Result<std::vector<uint8_t>> PosixSaveFileSystem::Read(const std::string& path) {
    return ReadBinaryFile(path, kMaxSaveFileBytes);
}

Status PosixSaveFileSystem::CreateTemp(const std::string& path) {
    if (fd_ >= 0) return MakeError("cannot create '" + path + "': '" + openPath_ + "' is still open");
    // A leftover of an interrupted save, or a link planted there to turn the
    // save into a write over some other file, is removed first; the file is
    // then created exclusively and never through a link, so a link put back
    // in between makes the save fail rather than follow it.
    ::unlink(path.c_str());
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) return Failure("create", path);
    openPath_ = path;
    return {};
}

Status PosixSaveFileSystem::Write(std::span<const uint8_t> bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failure("write", openPath_);
        written += static_cast<size_t>(n);
    }
    return {};
}

Status PosixSaveFileSystem::Flush() {
    if (::fsync(fd_) != 0) return Failure("flush", openPath_);
    return {};
}

Status PosixSaveFileSystem::Close() {
    if (fd_ < 0) return {};
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return Failure("close", openPath_);
    return {};
}

Status PosixSaveFileSystem::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return Failure("rename '" + from + "' to", to);
    // Without this the rename may be lost with the power even though it returned.
    const int folder = ::open(FolderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

void PosixSaveFileSystem::Remove(const std::string& path) { ::unlink(path.c_str()); }
