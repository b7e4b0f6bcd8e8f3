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
    std::int64_t Milliseconds() override {
        auto now = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    }
    int Colours() override { return 0; }
    void Restore() noexcept override {}
};

constinit DetachedTerminal Detached;
Terminal* Active = &Detached;

} // namespace

void UseTerminal(Terminal& terminal) {
    Active = &terminal;
}
void UseDetachedTerminal() {
    Active = &Detached;
}
Terminal& CurrentTerminal() {
    return *Active;
}

void FlushScreen() {
    Active->Present();
}

void RestoreTerminal() noexcept {
    Active->Restore();
}

} // namespace varnix::platform
