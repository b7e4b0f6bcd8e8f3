// TerminalRelay: a terminal that passes everything on to another one. A test's terminal
// derives from it and overrides only what it watches or changes.
#pragma once

#include <cstdint>

#include "platform/terminal.h"

namespace varnix::testing {

class TerminalRelay : public platform::Terminal {
public:
    explicit TerminalRelay(platform::Terminal& inner) : Inner(inner) {}

    void Present() override { Inner.Present(); }
    bool KeyReady() override { return Inner.KeyReady(); }
    platform::KeyStroke NextKey() override { return Inner.NextKey(); }
    void Sound(int hertz) override { Inner.Sound(hertz); }
    void NoSound() override { Inner.NoSound(); }
    void Sleep(int milliseconds) override { Inner.Sleep(milliseconds); }
    std::int64_t Milliseconds() override { return Inner.Milliseconds(); }
    int Colours() override { return Inner.Colours(); }
    void Restore() noexcept override { Inner.Restore(); }

protected:
    platform::Terminal& Inner;
};

} // namespace varnix::testing
