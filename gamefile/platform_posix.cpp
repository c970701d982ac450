#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "errno_map.h"
#include "platform_internal.h"

namespace qm::os {

namespace {

int lastError() {
    return translateErrno(errno);
}

int openWith(const std::string& path, int flags, Handle& out) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0)
        return lastError();
    out = fd;
    return 0;
}

} // namespace

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int openExisting(const std::string& path, Handle& out) {
    if (int fault = detail::takeFault(Step::OpenExisting))
        return fault;
    return openWith(path, O_RDWR, out);
}

int openForReading(const std::string& path, Handle& out) {
    if (int fault = detail::takeFault(Step::OpenForReading))
        return fault;
    return openWith(path, O_RDONLY, out);
}

int createExclusive(const std::string& path, Handle& out) {
    if (int fault = detail::takeFault(Step::CreateExclusive))
        return fault;
    return openWith(path, O_RDWR | O_CREAT | O_EXCL, out);
}

int seek(Handle h, std::int64_t offset) {
    if (int fault = detail::takeFault(Step::Seek))
        return fault;
    if (::lseek(static_cast<int>(h), static_cast<off_t>(offset), SEEK_SET) < 0)
        return lastError();
    return 0;
}

int read(Handle h, void* buffer, std::size_t count, std::size_t& done) {
    done = 0;
    if (int fault = detail::takeFault(Step::Read)) {
        if (fault != kShortTransfer)
            return fault;
        count /= 2;
    }
    const ssize_t n = ::read(static_cast<int>(h), buffer, count);
    if (n < 0)
        return lastError();
    done = static_cast<std::size_t>(n);
    return 0;
}

int write(Handle h, const void* buffer, std::size_t count, std::size_t& done) {
    done = 0;
    if (int fault = detail::takeFault(Step::Write)) {
        if (fault != kShortTransfer)
            return fault;
        count /= 2;
    }
    // A halved one-byte request moves nothing, as on a full disk.
    if (count == 0)
        return 0;
    const ssize_t n = ::write(static_cast<int>(h), buffer, count);
    if (n < 0)
        return lastError();
    done = static_cast<std::size_t>(n);
    return 0;
}

int flushToDisk(Handle h) {
    if (int fault = detail::takeFault(Step::FlushToDisk))
        return fault;
    return ::fsync(static_cast<int>(h)) == 0 ? 0 : lastError();
}

int close(Handle h) {
    if (int fault = detail::takeFault(Step::Close)) {
        // The descriptor is gone whatever close() reports, so a failing close must not
        // leak it either.
        ::close(static_cast<int>(h));
        return fault;
    }
    return ::close(static_cast<int>(h)) == 0 ? 0 : lastError();
}

int fileSize(Handle h, std::int64_t& size) {
    if (int fault = detail::takeFault(Step::FileSize))
        return fault;
    struct stat st {};
    if (::fstat(static_cast<int>(h), &st) != 0)
        return lastError();
    size = st.st_size;
    return 0;
}

int copyPermissions(const std::string& model, const std::string& path) {
    if (int fault = detail::takeFault(Step::CopyPermissions))
        return fault;
    struct stat st {};
    if (::stat(model.c_str(), &st) != 0) {
        // No model: the file keeps the bits it was created with (0666 less the umask).
        return errno == ENOENT ? 0 : lastError();
    }
    return ::chmod(path.c_str(), st.st_mode & 07777) == 0 ? 0 : lastError();
}

int publishNoReplace(const std::string& from, const std::string& to) {
    if (int fault = detail::takeFault(Step::PublishNoReplace))
        return fault;
    // link() fails with EEXIST rather than replace `to`. Once linked, the file is
    // published; a leftover `from` after a failed unlink is only untidy.
    if (::link(from.c_str(), to.c_str()) != 0)
        return lastError();
    ::unlink(from.c_str());
    return 0;
}

int renameReplace(const std::string& from, const std::string& to) {
    if (int fault = detail::takeFault(Step::RenameReplace))
        return fault;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : lastError();
}

int removeFile(const std::string& path) {
    if (int fault = detail::takeFault(Step::RemoveFile))
        return fault;
    return ::unlink(path.c_str()) == 0 ? 0 : lastError();
}

namespace detail {

bool isNameTaken(int result) {
    return isErrnoNameTaken(result);
}

unsigned long processId() {
    return static_cast<unsigned long>(::getpid());
}

} // namespace detail

} // namespace qm::os
