/*
 * Gets at the exception's text by rethrowing it into its own handlers, since an exception_ptr
 * cannot be inspected directly.
 */
#include "platform/uncaught_error.h"

#include <exception>

namespace varnix::platform {

const char* CurrentErrorText() noexcept {
    std::exception_ptr current = std::current_exception();
    if (!current) return "unknown";
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
    }
    return "unknown";
}

} // namespace varnix::platform
