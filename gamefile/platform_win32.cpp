// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <algorithm>

#include "platform_internal.h"
#include "windows_error_map.h"

namespace qm::os {

namespace {

// The portable table spells the numbers out; they must be the SDK's.
static_assert(win::kFileNotFound == ERROR_FILE_NOT_FOUND);
static_assert(win::kPathNotFound == ERROR_PATH_NOT_FOUND);
static_assert(win::kTooManyOpenFiles == ERROR_TOO_MANY_OPEN_FILES);
static_assert(win::kAccessDenied == ERROR_ACCESS_DENIED);
static_assert(win::kHandleDiskFull == ERROR_HANDLE_DISK_FULL);
static_assert(win::kFileExists == ERROR_FILE_EXISTS);
static_assert(win::kDiskFull == ERROR_DISK_FULL);
static_assert(win::kAlreadyExists == ERROR_ALREADY_EXISTS);
static_assert(win::kSharingViolation == ERROR_SHARING_VIOLATION);
static_assert(win::kLockViolation == ERROR_LOCK_VIOLATION);

int lastError() {
    return translateWindowsError(GetLastError());
}

HANDLE native(Handle h) {
    return reinterpret_cast<HANDLE>(h);
}

std::wstring widen(const std::string& utf8) {
    if (utf8.empty())
        return {};
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

int openWith(const std::string& path, DWORD access, DWORD disposition, Handle& out) {
    const HANDLE h = CreateFileW(widen(path).c_str(), access,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return lastError();
    out = reinterpret_cast<Handle>(h);
    return 0;
}

// ReadFile/WriteFile take a DWORD count; callers never ask for more than a buffer.
DWORD clampCount(std::size_t count) {
    return static_cast<DWORD>(std::min<std::size_t>(count, MAXDWORD));
}

bool isMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

int deleteNamed(const std::wstring& wide) {
    if (DeleteFileW(wide.c_str()))
        return 0;
    const DWORD error = GetLastError();
    // Unlike unlink(), DeleteFile refuses a read-only file, and a temporary file carries
    // the game file's read-only attribute once its permissions are copied.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
        SetFileAttributesW(wide.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY)) {
        if (DeleteFileW(wide.c_str()))
            return 0;
        // Still refused (open elsewhere, say): the file keeps its attribute.
        const DWORD again = GetLastError();
        SetFileAttributesW(wide.c_str(), attributes);
        return translateWindowsError(again);
    }
    return translateWindowsError(error);
}

} // namespace

bool isRegularFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool isNameFree(const std::string& path) {
    // Asks of the name itself: a symbolic link's attributes are its own.
    return GetFileAttributesW(widen(path).c_str()) == INVALID_FILE_ATTRIBUTES &&
           isMissing(GetLastError());
}

std::size_t folderPartLength(const std::string& path) {
    const auto separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? 0 : separator + 1;
}

int openExisting(const std::string& path, Handle& out) {
    return detail::osCall(Step::OpenExisting, [&] {
        return openWith(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, out);
    });
}

int openForReading(const std::string& path, Handle& out) {
    return detail::osCall(Step::OpenForReading,
                          [&] { return openWith(path, GENERIC_READ, OPEN_EXISTING, out); });
}

int openRegularForReading(const std::string& path, Handle& out, FileKind& kind) {
    return detail::osCall(Step::OpenForReading, [&] {
        // The kind first: a folder does not open as a file, and a pipe or a device (CON,
        // COM1) is never read.
        const DWORD attributes = GetFileAttributesW(widen(path).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return lastError();
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            kind = FileKind::Folder;
            return 0;
        }
        if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) {
            kind = FileKind::Other;
            return 0;
        }
        Handle opened = kNoHandle;
        if (const int result = openWith(path, GENERIC_READ, OPEN_EXISTING, opened))
            return result;
        if (GetFileType(native(opened)) != FILE_TYPE_DISK) {
            CloseHandle(native(opened));
            kind = FileKind::Other;
            return 0;
        }
        kind = FileKind::Regular;
        out = opened;
        return 0;
    });
}

int createExclusive(const std::string& path, Handle& out) {
    return detail::osCall(Step::CreateExclusive, [&] {
        return openWith(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW, out);
    });
}

int seek(Handle h, std::int64_t offset) {
    return detail::osCall(Step::Seek, [&] {
        LARGE_INTEGER distance;
        distance.QuadPart = offset;
        return SetFilePointerEx(native(h), distance, nullptr, FILE_BEGIN) ? 0 : lastError();
    });
}

int read(Handle h, void* buffer, std::size_t count, std::size_t& done) {
    done = 0;
    return detail::osTransfer(Step::Read, count, [&](std::size_t asked) {
        DWORD n = 0;
        if (!ReadFile(native(h), buffer, clampCount(asked), &n, nullptr))
            return lastError();
        done = n;
        return 0;
    });
}

int write(Handle h, const void* buffer, std::size_t count, std::size_t& done) {
    done = 0;
    return detail::osTransfer(Step::Write, count, [&](std::size_t asked) {
        DWORD n = 0;
        if (!WriteFile(native(h), buffer, clampCount(asked), &n, nullptr))
            return lastError();
        done = n;
        return 0;
    });
}

int copyRange(Handle, Handle, std::size_t count, std::size_t& done) {
    done = 0;
    // Windows copies whole files by name only: the caller copies through read and write.
    return detail::osTransfer(Step::CopyRange, count, [](std::size_t) { return 0; });
}

int flushToDisk(Handle h) {
    return detail::osCall(Step::FlushToDisk,
                          [&] { return FlushFileBuffers(native(h)) ? 0 : lastError(); });
}

int flushToDiskInBackground(Handle h) {
    return detail::osCall(Step::FlushInBackground,
                          [&] { return FlushFileBuffers(native(h)) ? 0 : lastError(); });
}

int close(Handle h) {
    return detail::osCall(
        Step::Close, [&] { return CloseHandle(native(h)) ? 0 : lastError(); },
        [&](int fault) {
            // The handle is gone whatever the close reports.
            CloseHandle(native(h));
            return fault;
        });
}

int fileSize(Handle h, std::int64_t& size) {
    return detail::osCall(Step::FileSize, [&] {
        LARGE_INTEGER value;
        if (!GetFileSizeEx(native(h), &value))
            return lastError();
        size = value.QuadPart;
        return 0;
    });
}

int copyPermissions(const std::string& model, const std::string& path) {
    return detail::osCall(Step::CopyPermissions, [&] {
        // The read-only attribute is the one permission bit Windows files carry here.
        const DWORD modelAttributes = GetFileAttributesW(widen(model).c_str());
        if (modelAttributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD error = GetLastError();
            return error == ERROR_FILE_NOT_FOUND ? 0 : translateWindowsError(error);
        }
        const std::wstring target = widen(path);
        const DWORD attributes = GetFileAttributesW(target.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return lastError();
        const DWORD wanted =
            (attributes & ~FILE_ATTRIBUTE_READONLY) | (modelAttributes & FILE_ATTRIBUTE_READONLY);
        return SetFileAttributesW(target.c_str(), wanted) ? 0 : lastError();
    });
}

int publishNoReplace(const std::string& from, const std::string& to) {
    return detail::osCall(Step::PublishNoReplace, [&] {
        // Without MOVEFILE_REPLACE_EXISTING the move fails when `to` exists; the move
        // itself drops `from`, and write-through makes the new name durable before it
        // returns.
        return MoveFileExW(widen(from).c_str(), widen(to).c_str(), MOVEFILE_WRITE_THROUGH)
                   ? 0
                   : lastError();
    });
}

int renameReplace(const std::string& from, const std::string& to, const std::string& aside) {
    return detail::osCall(Step::RenameReplace, [&] {
        // Windows renames over no file that is open, not even with FILE_SHARE_DELETE (Wine
        // 8 knows no POSIX semantics for a rename either), yet an open file may move: the
        // old file goes aside still open and locked, so that whoever opens the name finds
        // the old file locked, no file, or the new one.
        const std::wstring target = widen(to);
        const std::wstring moved = widen(aside);
        if (!MoveFileExW(target.c_str(), moved.c_str(), MOVEFILE_WRITE_THROUGH)) {
            const DWORD error = GetLastError();
            if (!isMissing(error))
                return translateWindowsError(error);
            // Nothing to replace: a new file.
            return MoveFileExW(widen(from).c_str(), target.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                       ? 0
                       : lastError();
        }
        if (!MoveFileExW(widen(from).c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
            const int error = lastError();
            // Should even this fail, the sweep of stale temporary files puts it back.
            MoveFileExW(moved.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
            return error;
        }
        // Whoever still has the old file open keeps it until they close it; a file the
        // system will not let go now is swept later.
        deleteNamed(moved);
        return 0;
    });
}

int removeFile(const std::string& path) {
    return detail::osCall(Step::RemoveFile, [&] { return deleteNamed(widen(path)); });
}

int flushDirectory(const std::string&) {
    return detail::osCall(Step::FlushDirectory, [&] {
        // The moves above are write-through: their names are durable once they return.
        return 0;
    });
}

namespace {

std::string narrow(const std::wstring& wide) {
    if (wide.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n,
                        nullptr, nullptr);
    return utf8;
}

// Opens whatever `path` names (a folder too) only to ask about it.
HANDLE openToQuery(const std::wstring& path) {
    return CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

} // namespace

int listFolder(const std::string& folderPart, std::vector<std::string>& names) {
    return detail::osCall(Step::ListFolder, [&] {
        WIN32_FIND_DATAW entry;
        const HANDLE search = FindFirstFileExW(widen(folderPart + "*").c_str(), FindExInfoBasic,
                                               &entry, FindExSearchNameMatch, nullptr, 0);
        names.clear();
        if (search == INVALID_HANDLE_VALUE) {
            // A drive's root may hold no name at all, not even ".".
            const DWORD error = GetLastError();
            return error == ERROR_FILE_NOT_FOUND ? 0 : translateWindowsError(error);
        }
        DWORD error = 0;
        while (error == 0) {
            const std::wstring name = entry.cFileName;
            if (name != L"." && name != L"..")
                names.push_back(narrow(name));
            if (!FindNextFileW(search, &entry))
                error = GetLastError();
        }
        FindClose(search);
        return error == ERROR_NO_MORE_FILES ? 0 : translateWindowsError(error);
    });
}

int resolveLink(const std::string& path, std::string& target) {
    return detail::osCall(Step::ResolveLink, [&] {
        const std::wstring wide = widen(path);
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            // Nothing there yet is fine; any other failure leaves the question open.
            const DWORD error = GetLastError();
            if (!isMissing(error))
                return translateWindowsError(error);
            target = path;
            return 0;
        }
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
            target = path;
            return 0;
        }
        const HANDLE h = openToQuery(wide);
        if (h == INVALID_HANDLE_VALUE)
            return lastError();
        std::wstring resolved(MAX_PATH, L'\0');
        DWORD n = GetFinalPathNameByHandleW(h, resolved.data(), static_cast<DWORD>(resolved.size()),
                                            FILE_NAME_NORMALIZED);
        if (n >= resolved.size()) {
            resolved.resize(n + 1);
            n = GetFinalPathNameByHandleW(h, resolved.data(), static_cast<DWORD>(resolved.size()),
                                          FILE_NAME_NORMALIZED);
        }
        const int result = n == 0 ? lastError() : 0;
        CloseHandle(h);
        if (result != 0)
            return result;
        resolved.resize(n);
        target = narrow(resolved);
        return 0;
    });
}

int namesOpenFile(Handle h, const std::string& path, bool& same) {
    return detail::osCall(Step::NamesOpenFile, [&] {
        BY_HANDLE_FILE_INFORMATION opened;
        if (!GetFileInformationByHandle(native(h), &opened))
            return lastError();
        const HANDLE query = openToQuery(widen(path));
        if (query == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            same = false;
            return isMissing(error) ? 0 : translateWindowsError(error);
        }
        BY_HANDLE_FILE_INFORMATION named;
        const bool known = GetFileInformationByHandle(query, &named);
        const int result = known ? 0 : lastError();
        CloseHandle(query);
        if (result != 0)
            return result;
        same = opened.dwVolumeSerialNumber == named.dwVolumeSerialNumber &&
               opened.nFileIndexHigh == named.nFileIndexHigh &&
               opened.nFileIndexLow == named.nFileIndexLow;
        return 0;
    });
}

int linkCount(const std::string& path, std::uint32_t& links) {
    return detail::osCall(Step::LinkCount, [&] {
        const HANDLE query = openToQuery(widen(path));
        if (query == INVALID_HANDLE_VALUE)
            return lastError();
        BY_HANDLE_FILE_INFORMATION info;
        const bool known = GetFileInformationByHandle(query, &info);
        const int result = known ? 0 : lastError();
        CloseHandle(query);
        if (result == 0)
            links = info.nNumberOfLinks;
        return result;
    });
}

int sameFile(const std::string& a, const std::string& b, bool& same) {
    return detail::osCall(Step::SameFile, [&] {
        // By volume and file index: the C library's stat has no inode here, and its mode
        // tells an .exe from the same file under another name.
        same = false;
        BY_HANDLE_FILE_INFORMATION info[2];
        const std::string* names[2] = {&a, &b};
        for (int i = 0; i < 2; ++i) {
            const HANDLE query = openToQuery(widen(*names[i]));
            if (query == INVALID_HANDLE_VALUE) {
                const DWORD error = GetLastError();
                return isMissing(error) ? 0 : translateWindowsError(error);
            }
            const bool known = GetFileInformationByHandle(query, &info[i]);
            const DWORD error = known ? 0 : GetLastError();
            CloseHandle(query);
            if (!known)
                return translateWindowsError(error);
        }
        same = info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
               info[0].nFileIndexHigh == info[1].nFileIndexHigh &&
               info[0].nFileIndexLow == info[1].nFileIndexLow;
        return 0;
    });
}

int sameOwner(const std::string&, const std::string&, bool& same) {
    return detail::osCall(Step::SameOwner, [&] {
        // A file's owner here sits in its security descriptor, which a replacing file
        // inherits from the folder as the game file once did; nothing to compare.
        same = true;
        return 0;
    });
}

namespace {

// Windows locks are mandatory for the bytes they cover, so the locks sit far beyond any
// real file's end, where nobody reads or writes.
OVERLAPPED lockPlace(LockByte byte) {
    OVERLAPPED place{};
    place.Offset = byte == LockByte::Writer ? 1 : 0;
    place.OffsetHigh = 0x7FFFFFFF;
    return place;
}

bool lockRange(Handle h, LockByte byte, LockMode mode) {
    OVERLAPPED place = lockPlace(byte);
    const DWORD flags =
        LOCKFILE_FAIL_IMMEDIATELY | (mode == LockMode::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    return LockFileEx(native(h), flags, 0, 1, 0, &place);
}

bool unlockRange(Handle h, LockByte byte) {
    OVERLAPPED place = lockPlace(byte);
    return UnlockFileEx(native(h), 0, 1, 0, &place);
}

} // namespace

int tryLock(Handle h, LockByte byte, LockMode mode, bool& acquired) {
    acquired = false;
    return detail::osCall(Step::Lock, [&] {
        // A handle's own lock stands in the way of another mode on the same byte, so a
        // change goes through letting go: the writer byte, held by whoever changes, keeps
        // every rewrite out of that gap.
        const bool had = unlockRange(h, byte);
        if (lockRange(h, byte, mode)) {
            acquired = true;
            return 0;
        }
        const DWORD error = GetLastError();
        if (error == ERROR_NOT_SUPPORTED) {
            acquired = true;
            return 0;
        }
        // Refused: what the handle had comes back. A shared lock is the one that can have
        // been given up here (a rewrite never asks again for what it holds exclusively),
        // and with the writer byte held no one can have taken the byte exclusively since.
        if (had)
            lockRange(h, byte, LockMode::Shared);
        return error == ERROR_LOCK_VIOLATION ? 0 : translateWindowsError(error);
    });
}

int unlock(Handle h, LockByte byte) {
    return detail::osCall(Step::Unlock, [&] {
        if (unlockRange(h, byte))
            return 0;
        const DWORD error = GetLastError();
        return error == ERROR_NOT_LOCKED || error == ERROR_NOT_SUPPORTED
                   ? 0
                   : translateWindowsError(error);
    });
}

unsigned long processId() {
    return GetCurrentProcessId();
}

bool processAlive(unsigned long pid) {
    const HANDLE process =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr)
        return GetLastError() == ERROR_ACCESS_DENIED; // exists, but is not ours to ask
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

bool isInUseByAnother(int code) {
    return isWindowsInUse(code);
}

namespace detail {

bool isNameTaken(int result) {
    return isWindowsNameTaken(result);
}

} // namespace detail

} // namespace qm::os
