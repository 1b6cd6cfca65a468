// The file interface between the sum job and the operating system.
//
// Narrow on purpose: the process set-up files need, the open, share and
// create rules of the two opens the program makes, plain reads and writes,
// closing, and the kind of a handle.
// One implementation per platform (os_file_posix.cpp, os_file_win32.cpp),
// chosen by the build. Every call returns 0 on success or an error code in
// the Windows error numbering, so both platforms report the same codes.
#pragma once

#include <cstdint>

namespace summa::os {

// Sets the process up so that every file failure comes back as a code
// rather than ending the process (on POSIX: a write past the file-size
// limit). Called once at start, before any file is opened.
void PrepareProcess();

// An open file: a descriptor on POSIX, a HANDLE on Windows.
using Handle = std::intptr_t;

enum class FileKind { kUnknown = 0, kDisk = 1, kCharacter = 2, kPipe = 3 };

// Opens an existing file for reading only. Others may read it meanwhile but
// not write it; a file someone is writing is refused with 32. Never creates.
std::int32_t OpenRead(const char* name, Handle* handle);

// Creates the file, or truncates it when it exists, for writing only. Others
// may read it meanwhile but not write it; a file open elsewhere (for reading
// or writing) is refused with 32 and left untouched. A read-only file or a
// directory gives 5.
std::int32_t CreateWrite(const char* name, Handle* handle);

// Reads up to size bytes; *got receives the count, 0 at the end of the file.
std::int32_t Read(Handle handle, void* buffer, std::uint32_t size, std::uint32_t* got);

// Writes size bytes; *written receives how many reached the file. A failed
// write leaves nothing of itself behind in a regular file.
std::int32_t Write(Handle handle, const void* buffer, std::uint32_t size, std::uint32_t* written);

// Closes the handle; it is gone even when an error is returned.
std::int32_t Close(Handle handle);

// What the handle refers to; kUnknown when the system cannot tell.
FileKind KindOf(Handle handle);

}  // namespace summa::os
