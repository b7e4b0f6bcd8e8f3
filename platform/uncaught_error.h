// The last words of a program that an exception nothing caught ends.
#pragma once

namespace varnix::platform {

// The text of the exception being handled (in a std::terminate handler): its what(), or
// "unknown" when it is no std::exception or there is none.
const char* CurrentErrorText() noexcept;

} // namespace varnix::platform
