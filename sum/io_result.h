// The calling thread's pending I/O result and the program's own result codes.
//
// File operations never raise: a failing one stores its code here, replacing
// whatever was pending, and the caller checks afterwards (CheckIOResult).
#pragma once

#include <cstdint>

namespace summa {

// 0 means no failure is pending. Operating-system codes use the Windows error
// numbering on every platform (2 file not found, 32 sharing violation, ...).
extern thread_local std::int32_t IOResultCode;

// Codes the program stores on its own, beside the operating system's.
inline constexpr std::int32_t kDiskFull = 101;  // a write reported as done, but short
inline constexpr std::int32_t kFileNotOpen = 103;
inline constexpr std::int32_t kFileNotOpenForOutput = 105;
inline constexpr std::int32_t kInvalidNumericInput = 106;

// Operating-system codes the file layer itself interprets.
inline constexpr std::int32_t kBrokenPipe = 109;

}  // namespace summa
