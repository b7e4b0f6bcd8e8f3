// The DOS I/O result codes and the pending result of the last file operation.
//
// Every file operation of the DOS view (opening, reading, writing, closing, replacing a
// file, reading the current directory) leaves its result code pending: 0 when it
// succeeded, otherwise one of the codes below. The caller takes the code with
// TakeIoResult, which clears it, as the program checks each file operation through its
// result code.
#pragma once

namespace varnix::platform {

constexpr int IoOk = 0;
constexpr int IoFileNotFound = 2;
constexpr int IoPathNotFound = 3;
constexpr int IoTooManyOpenFiles = 4;
constexpr int IoAccessDenied = 5;
constexpr int IoInvalidDrive = 15;
constexpr int IoNotSameDevice = 17;
constexpr int IoNoMoreFiles = 18;
constexpr int IoReadPastEnd = 100;
constexpr int IoDiskFull = 101;
constexpr int IoFileNotOpen = 103;

// The code of the last file operation; 0 when it succeeded or the code was taken.
inline int PendingIoResult = IoOk;

inline void SetIoResult(int code) {
    PendingIoResult = code;
}

// The pending code; taking it clears it.
inline int TakeIoResult() {
    int code = PendingIoResult;
    PendingIoResult = IoOk;
    return code;
}

} // namespace varnix::platform
