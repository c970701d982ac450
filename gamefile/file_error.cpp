#include "file_error.h"

namespace qm {

std::string fileErrorText(int code) {
    if ((code & kUnmappedOsError) != 0)
        return "I/O error " + std::to_string(code & ~kUnmappedOsError);
    switch (code) {
    case kFileNotFound:
        return "File not found";
    case kInvalidFilename:
        return "Invalid filename";
    case kTooManyOpenFiles:
        return "Too many open files";
    case kFileAccessDenied:
        return "File access denied";
    case kReadBeyondEndOfFile:
        return "Read beyond end of file";
    case kDiskFull:
        return "Disk full";
    default:
        return "I/O error " + std::to_string(code);
    }
}

FileError::FileError(int code)
    : std::runtime_error(fileErrorText(code)), code_(code & ~kUnmappedOsError),
      unmapped_((code & kUnmappedOsError) != 0) {}

} // namespace qm
