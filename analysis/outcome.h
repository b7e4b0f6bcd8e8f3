// A value, or the reason why there is none: what the analysis gives wherever its input may be
// refused (the text of a hand, a setup, the hand ranking's file), and varnix-batch's readers
// of its command line and files. The reasons are one line, in
// the words of varnix-batch's messages; a front end adds its own frame (varnix-batch its name
// and exit status).
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace varnix {

template <typename T>
struct Outcome {
    std::optional<T> Value;
    std::string Reason; // why there is no value; "" when there is one

    static Outcome Refused(std::string reason) { return {std::nullopt, std::move(reason)}; }

    explicit operator bool() const { return Value.has_value(); }
    const T& operator*() const { return *Value; }
    T& operator*() { return *Value; }
    const T* operator->() const { return &*Value; }
    T* operator->() { return &*Value; }
};

template <typename T>
Outcome<T> Given(T value) {
    return {std::move(value), ""};
}

// A step that gives no value: done, or the reason why not.
template <>
struct Outcome<void> {
    bool Done = true;
    std::string Reason; // why it was not done; "" when it was

    static Outcome Refused(std::string reason) { return {false, std::move(reason)}; }

    explicit operator bool() const { return Done; }
};

// A refusal that becomes the refused Outcome of whatever type the function returns, so that a
// reason is passed on as it stands: `return Refusal{read.Reason};`.
struct Refusal {
    std::string Reason;

    template <typename T>
    operator Outcome<T>() const {
        return Outcome<T>::Refused(Reason);
    }
};

} // namespace varnix
