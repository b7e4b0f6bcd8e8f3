#include "platform/terminal.h"

#include <chrono>
#include <stdexcept>

namespace varnix::platform {
namespace {

class DetachedTerminal final : public Terminal {
public:
    void Present() override {}
    bool KeyReady() override { return false; }
    KeyStroke NextKey() override {
        throw std::logic_error("varnix: a key was awaited before the terminal was started");
    }
    void Sound(int) override {}
    void NoSound() override {}
    void Sleep(int) override {}
    std::int64_t Milliseconds() override { return SteadyMilliseconds(); }
    int Colours() override { return 0; }
    void Restore() noexcept override {}
};

// Neither back end is ever destroyed, so that a signal that arrives while the program ends
// still finds the terminal to give back.
Terminal* Active = nullptr;

Terminal& Detached() {
    static Terminal* detached = new DetachedTerminal;
    return *detached;
}

} // namespace

std::int64_t SteadyMilliseconds() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

void UseTerminal(Terminal& terminal) {
    Active = &terminal;
}
void UseDetachedTerminal() {
    Active = nullptr;
}
Terminal& CurrentTerminal() {
    return Active != nullptr ? *Active : Detached();
}

void FlushScreen() {
    CurrentTerminal().Present();
}

void RestoreTerminal() noexcept {
    if (Active != nullptr) Active->Restore();
}

} // namespace varnix::platform
