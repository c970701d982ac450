// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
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

int fd(Handle h) {
    return static_cast<int>(h);
}

std::string folderOf(const std::string& path) {
    const std::size_t part = folderPartLength(path);
    if (part == 0)
        return ".";
    return part == 1 ? "/" : path.substr(0, part - 1);
}

// A rename that must not replace: the kernel or the file system may not know the flag.
bool noReplaceUnsupported(int result) {
    return result == translateErrno(EINVAL) || result == translateErrno(ENOSYS) ||
           result == translateErrno(EOPNOTSUPP);
}

int hardLink(const std::string& from, const std::string& to) {
    return detail::osCall(Step::HardLink,
                          [&] { return ::link(from.c_str(), to.c_str()) == 0 ? 0 : lastError(); });
}

int renameNoReplace(const std::string& from, const std::string& to) {
    return detail::osCall(Step::RenameNoReplace, [&] {
        return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0
                   ? 0
                   : lastError();
    });
}

// The last resort where neither hard links nor a no-replace rename exist (vfat over an
// old kernel, some FUSE mounts). Between the check and the rename only a second copy of
// this program starting in the same instant could slip in a file.
int checkThenRename(const std::string& from, const std::string& to) {
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0)
        return translateErrno(EEXIST);
    if (errno != ENOENT)
        return lastError();
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : lastError();
}

} // namespace

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isNameFree(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

std::size_t folderPartLength(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

int listFolder(const std::string& folderPart, std::vector<std::string>& names) {
    return detail::osCall(Step::ListFolder, [&] {
        DIR* folder = ::opendir(folderPart.empty() ? "." : folderPart.c_str());
        if (folder == nullptr)
            return lastError();
        names.clear();
        errno = 0;
        while (const dirent* entry = ::readdir(folder)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        const int result = errno == 0 ? 0 : lastError();
        ::closedir(folder);
        return result;
    });
}

int openExisting(const std::string& path, Handle& out) {
    return detail::osCall(Step::OpenExisting, [&] { return openWith(path, O_RDWR, out); });
}

int openForReading(const std::string& path, Handle& out) {
    return detail::osCall(Step::OpenForReading, [&] { return openWith(path, O_RDONLY, out); });
}

int openRegularForReading(const std::string& path, Handle& out, FileKind& kind) {
    return detail::osCall(Step::OpenForReading, [&] {
        // Without O_NONBLOCK, opening a named pipe waits for a writer, and a device may
        // wait for a line.
        const int opened = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (opened < 0)
            return lastError();
        // Asked of the opened file itself: the name may be given to another file meanwhile.
        struct stat st {};
        if (::fstat(opened, &st) != 0) {
            const int error = lastError();
            ::close(opened);
            return error;
        }
        if (!S_ISREG(st.st_mode)) {
            kind = S_ISDIR(st.st_mode) ? FileKind::Folder : FileKind::Other;
            ::close(opened);
            return 0;
        }
        // A regular file never makes a read wait; the flag goes all the same, so that the
        // handle reads as any other.
        const int flags = ::fcntl(opened, F_GETFL);
        if (flags >= 0)
            ::fcntl(opened, F_SETFL, flags & ~O_NONBLOCK);
        kind = FileKind::Regular;
        out = opened;
        return 0;
    });
}

int createExclusive(const std::string& path, Handle& out) {
    return detail::osCall(Step::CreateExclusive,
                          [&] { return openWith(path, O_RDWR | O_CREAT | O_EXCL, out); });
}

int seek(Handle h, std::int64_t offset) {
    return detail::osCall(Step::Seek, [&] {
        if (::lseek(fd(h), static_cast<off_t>(offset), SEEK_SET) < 0)
            return lastError();
        return 0;
    });
}

int read(Handle h, void* buffer, std::size_t count, std::size_t& done) {
    done = 0;
    return detail::osTransfer(Step::Read, count, [&](std::size_t asked) {
        const ssize_t n = ::read(fd(h), buffer, asked);
        if (n < 0)
            return lastError();
        done = static_cast<std::size_t>(n);
        return 0;
    });
}

int write(Handle h, const void* buffer, std::size_t count, std::size_t& done) {
    done = 0;
    return detail::osTransfer(Step::Write, count, [&](std::size_t asked) {
        const ssize_t n = ::write(fd(h), buffer, asked);
        if (n < 0)
            return lastError();
        done = static_cast<std::size_t>(n);
        return 0;
    });
}

namespace {

// What copy_file_range says when the kernel or a file system cannot copy between the two
// files (other file systems before Linux 5.3, FUSE, some network mounts).
bool kernelCopyRefused(int result) {
    return result == translateErrno(EXDEV) || result == translateErrno(ENOSYS) ||
           result == translateErrno(EINVAL) || result == translateErrno(EOPNOTSUPP);
}

} // namespace

int copyRange(Handle source, Handle target, std::size_t count, std::size_t& done) {
    done = 0;
    const int result = detail::osTransfer(Step::CopyRange, count, [&](std::size_t asked) {
        const ssize_t n = ::copy_file_range(fd(source), nullptr, fd(target), nullptr, asked, 0);
        if (n < 0)
            return lastError();
        done = static_cast<std::size_t>(n);
        return 0;
    });
    return kernelCopyRefused(result) ? 0 : result;
}

int flushToDisk(Handle h) {
    return detail::osCall(Step::FlushToDisk, [&] { return ::fsync(fd(h)) == 0 ? 0 : lastError(); });
}

int flushToDiskInBackground(Handle h) {
    return detail::osCall(Step::FlushInBackground,
                          [&] { return ::fsync(fd(h)) == 0 ? 0 : lastError(); });
}

int close(Handle h) {
    return detail::osCall(
        Step::Close, [&] { return ::close(fd(h)) == 0 ? 0 : lastError(); },
        [&](int fault) {
            // The descriptor is gone whatever close() reports, so a failing close must not
            // leak it either.
            ::close(fd(h));
            return fault;
        });
}

int fileSize(Handle h, std::int64_t& size) {
    return detail::osCall(Step::FileSize, [&] {
        struct stat st {};
        if (::fstat(fd(h), &st) != 0)
            return lastError();
        size = st.st_size;
        return 0;
    });
}

int copyPermissions(const std::string& model, const std::string& path) {
    return detail::osCall(Step::CopyPermissions, [&] {
        struct stat st {};
        if (::stat(model.c_str(), &st) != 0) {
            // No model: the file keeps the bits it was created with (0666 less the umask).
            return errno == ENOENT ? 0 : lastError();
        }
        // Owner first: changing it clears set-id bits, which the mode then puts back. Only
        // root may give a file away; anyone else keeps the file as theirs.
        if (::chown(path.c_str(), st.st_uid, st.st_gid) != 0 && errno != EPERM)
            return lastError();
        return ::chmod(path.c_str(), st.st_mode & 07777) == 0 ? 0 : lastError();
    });
}

int publishNoReplace(const std::string& from, const std::string& to) {
    return detail::osCall(Step::PublishNoReplace, [&] {
        // link() never replaces `to`. File systems without hard links (vfat, exFAT, some
        // network and FUSE mounts) refuse it in several ways; a rename that refuses to
        // replace does the same job there.
        const int linked = hardLink(from, to);
        if (linked == 0) {
            // Published. Should the second name refuse to go, it is swept at a later start.
            removeFile(from);
            return 0;
        }
        if (detail::isNameTaken(linked))
            return linked;
        const int renamed = renameNoReplace(from, to);
        if (!noReplaceUnsupported(renamed))
            return renamed;
        return checkThenRename(from, to);
    });
}

int renameReplace(const std::string& from, const std::string& to, const std::string&) {
    return detail::osCall(Step::RenameReplace, [&] {
        // Handles open on the old file keep it, and their locks, until they close.
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : lastError();
    });
}

int removeFile(const std::string& path) {
    return detail::osCall(Step::RemoveFile,
                          [&] { return ::unlink(path.c_str()) == 0 ? 0 : lastError(); });
}

int flushDirectory(const std::string& path) {
    return detail::osCall(Step::FlushDirectory, [&] {
        const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0)
            return lastError();
        // A file system that cannot sync a folder (EINVAL) keeps its names its own way.
        const int result = ::fsync(dir) == 0 || errno == EINVAL ? 0 : lastError();
        ::close(dir);
        return result;
    });
}

int resolveLink(const std::string& path, std::string& target) {
    return detail::osCall(Step::ResolveLink, [&] {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            // Nothing there yet: the name itself is where the data goes. Any other failure
            // leaves open whether a link would be replaced by a file.
            if (errno != ENOENT)
                return lastError();
            target = path;
            return 0;
        }
        if (!S_ISLNK(st.st_mode)) {
            target = path;
            return 0;
        }
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (resolved == nullptr)
            return lastError();
        target = resolved;
        std::free(resolved);
        return 0;
    });
}

int namesOpenFile(Handle h, const std::string& path, bool& same) {
    return detail::osCall(Step::NamesOpenFile, [&] {
        struct stat opened {};
        if (::fstat(fd(h), &opened) != 0)
            return lastError();
        struct stat named {};
        if (::stat(path.c_str(), &named) != 0) {
            same = false;
            return errno == ENOENT ? 0 : lastError();
        }
        same = opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
        return 0;
    });
}

int linkCount(const std::string& path, std::uint32_t& links) {
    return detail::osCall(Step::LinkCount, [&] {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0)
            return lastError();
        links = static_cast<std::uint32_t>(st.st_nlink);
        return 0;
    });
}

int sameFile(const std::string& a, const std::string& b, bool& same) {
    return detail::osCall(Step::SameFile, [&] {
        struct stat first {};
        struct stat second {};
        same = false;
        if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0)
            return errno == ENOENT ? 0 : lastError();
        same = first.st_dev == second.st_dev && first.st_ino == second.st_ino;
        return 0;
    });
}

int sameOwner(const std::string& a, const std::string& b, bool& same) {
    return detail::osCall(Step::SameOwner, [&] {
        struct stat first {};
        struct stat second {};
        if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0)
            return lastError();
        same = first.st_uid == second.st_uid && first.st_gid == second.st_gid;
        return 0;
    });
}

namespace {

// File systems (and kernels before Linux 3.15) without open file description locks:
// nobody can hold a lock there.
bool locksUnsupported(int err) {
    return err == ENOLCK || err == EOPNOTSUPP || err == ENOSYS || err == EINVAL;
}

// Locks of the open file description, not of the process: two openings in one process
// exclude each other as two programs do, and a change between shared and exclusive is
// made in one step (flock's may let another holder in between).
int setLock(Handle h, LockByte byte, short type, bool& acquired) {
    struct flock place {};
    place.l_type = type;
    place.l_whence = SEEK_SET;
    place.l_start = static_cast<off_t>(0x7FFFFFFF00000000LL + (byte == LockByte::Writer ? 1 : 0));
    place.l_len = 1;
    acquired = false;
    if (::fcntl(fd(h), F_OFD_SETLK, &place) == 0 || locksUnsupported(errno)) {
        acquired = true;
        return 0;
    }
    return errno == EAGAIN || errno == EACCES ? 0 : lastError();
}

} // namespace

int tryLock(Handle h, LockByte byte, LockMode mode, bool& acquired) {
    acquired = false;
    return detail::osCall(Step::Lock, [&] {
        return setLock(h, byte, mode == LockMode::Exclusive ? F_WRLCK : F_RDLCK, acquired);
    });
}

int unlock(Handle h, LockByte byte) {
    return detail::osCall(Step::Unlock, [&] {
        bool done = false;
        return setLock(h, byte, F_UNLCK, done);
    });
}

unsigned long processId() {
    return static_cast<unsigned long>(::getpid());
}

bool processAlive(unsigned long pid) {
    if (pid == 0 || pid > static_cast<unsigned long>(INT_MAX))
        return false;
    // EPERM: the process exists but belongs to someone else.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool isInUseByAnother(int code) {
    return isErrnoInUse(code);
}

namespace detail {

bool isNameTaken(int result) {
    return isErrnoNameTaken(result);
}

} // namespace detail

} // namespace qm::os
