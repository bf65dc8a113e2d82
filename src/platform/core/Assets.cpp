/*
 * Finds data files under an ordered list of root folders and does the reading and writing of whole
 * files through POSIX calls. Find and List walk the same process-wide list, which is filled on
 * first use and can be replaced through SetRoots, while the readers and the writer take ordinary
 * paths and do not consult it. Failures to read or write come back as results whose text names the
 * path and, where a system call failed, its errno text.
 */
#include "platform/core/Assets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
#ifndef FORKLIFT_SOURCE_DIR
#define FORKLIFT_SOURCE_DIR "."
#endif
#ifndef FORKLIFT_GENERATED_DIR
// Adjacent string literals join, so with the source folder "." this becomes "./build/generated",
// relative to the working directory.
#define FORKLIFT_GENERATED_DIR FORKLIFT_SOURCE_DIR "/build/generated"
#endif

// The list is built on the first call, so the environment is read once and later changes to it go
// unnoticed. The reference is mutable because SetRoots assigns through it. Order is priority: Find
// stops at the first root that has the file.
std::vector<std::string>& RootList() {
    static std::vector<std::string> roots = [] {
        std::vector<std::string> r;
        if (const char* env = std::getenv("FORKLIFT_ASSETS"); env && *env) r.emplace_back(env);
        r.emplace_back(FORKLIFT_SOURCE_DIR "/assets");
        r.emplace_back(FORKLIFT_GENERATED_DIR);
        return r;
    }();
    return roots;
}

// Call this before close or unlink on an error path, since either may overwrite errno.
std::string ErrnoText() { return std::strerror(errno); }
}  // namespace

namespace Assets {
const std::vector<std::string>& Roots() { return RootList(); }
// Replaces the whole list, defaults included; a reference obtained earlier from Roots() sees the
// new content.
void SetRoots(std::vector<std::string> roots) { RootList() = std::move(roots); }

std::optional<std::string> Find(std::string_view relativePath) {
    for (const std::string& root : RootList()) {
        // Joining with an absolute path discards the root, so an absolute argument is looked up as
        // it stands.
        fs::path p = fs::path(root) / relativePath;
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

std::vector<std::string> List(std::string_view relativeDir, std::string_view suffix) {
    std::vector<std::string> out;
    for (const std::string& root : RootList()) {
        std::error_code ec;
        fs::path dir = fs::path(root) / relativeDir;
        // A root without this folder sets `ec`, which skips the loop and moves on to the next root
        // instead of throwing.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            // The length test comes first because the subtraction is unsigned and would wrap for a
            // name shorter than the suffix. For "a.json" and ".json" the comparison starts at 6 -
            // 5 = 1.
            if (it->is_regular_file() && name.size() >= suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
                out.push_back((fs::path(relativeDir) / name).string());
            }
        }
    }
    // A file present in two roots was added twice under the same relative path. Sorting makes such
    // duplicates adjacent, which std::unique needs, and gives an order independent of the file
    // system.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::string DisplayPath(std::string_view path) {
    std::string s(path);
    // The trailing slash keeps a sibling folder from matching: with "/src/game" as source,
    // "/src/game/assets/a" becomes "assets/a" but "/src/game2/a" stays whole.
    std::string source = FORKLIFT_SOURCE_DIR "/";
    if (s.rfind(source, 0) == 0) return s.substr(source.size());
    return s;
}
}  // namespace Assets

Result<std::string> ReadTextFile(const std::string& path, size_t maxBytes) {
    // Non-blocking, so that opening a FIFO planted at the path returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return MakeError("cannot open '" + path + "': " + ErrnoText());
    struct stat info {};
    // Checking the open descriptor rather than the path guarantees that the file examined is the
    // one read below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return MakeError("cannot read '" + path + "': not a regular file");
    }
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return MakeError("cannot read '" + path + "': " + std::to_string(info.st_size) + " bytes, more than the " +
                         std::to_string(maxBytes) + " such a file can hold");
    }
    std::string text;
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the call before any data arrived; nothing is lost by repeating it.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string err = ErrnoText();
            ::close(fd);
            return MakeError("cannot read '" + path + "': " + err);
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (text.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            return MakeError("cannot read '" + path + "': longer than " + std::to_string(maxBytes) + " bytes");
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

Result<std::vector<uint8_t>> ReadBinaryFile(const std::string& path, size_t maxBytes) {
    Result<std::string> text = ReadTextFile(path, maxBytes);
    if (!text.ok()) return MakeError(text.error());
    // Converting each char to uint8_t keeps the byte value even where char is signed: -1 becomes
    // 255.
    return std::vector<uint8_t>(text->begin(), text->end());
}

Status WriteFileAtomic(const std::string& path, const void* data, size_t size) {
    fs::path target(path);
    std::error_code ec;
    // The error is not examined here, because a folder that could not be made lets the open below
    // fail and report it.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Whatever lies at the temporary name (a leftover, or a link planted to
    // redirect the write) is removed, and the file is created exclusively and
    // never through a link, so a link put back in between fails the write.
    std::string temp = path + ".tmp-" + std::to_string(::getpid());
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return MakeError("cannot create '" + temp + "': " + ErrnoText());
    const char* bytes = static_cast<const char*>(data);
    size_t written = 0;
    // One write may accept only part of the data, so the loop continues from the bytes already
    // taken. A size of zero skips it and produces an empty file.
    while (written < size) {
        ssize_t n = ::write(fd, bytes + written, size - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string err = ErrnoText();
            ::close(fd);
            ::unlink(temp.c_str());
            return MakeError("cannot write '" + temp + "': " + err);
        }
        written += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a power loss could leave the final name
    // pointing at incomplete content.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::string err = ErrnoText();
        ::unlink(temp.c_str());
        return MakeError("cannot flush '" + temp + "': " + err);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::string err = ErrnoText();
        ::unlink(temp.c_str());
        return MakeError("cannot replace '" + path + "': " + err);
    }
    // Make the rename itself durable.
    std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    // The new content is already in place, so failing to open the folder does not turn the write
    // into an error.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {};
}
