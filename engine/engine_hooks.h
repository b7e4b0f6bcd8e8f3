// The few screen operations that deals and the defaults call. The trials workbench fills the
// table; an empty entry does nothing, so the engine runs without any screen (tests, the batch
// tool).
#pragma once

#include <cstdint>
#include <string_view>

namespace varnix {

struct EngineHooks {
    void (*DrawSlot)(int slot);
    void (*ShowDealsDone)();
    void (*ShowPlayerPanel)(int mode);
    void (*ShowHandNames)();
    void (*ShowHandsPanel)(bool full);
    void (*ShowStatusMessage)(std::string_view text);
    void (*StopRun)();
    std::uint8_t (*DisplayMode)(); // 1..4
    std::uint8_t (*PanelMode)();   // 1..2
    // CursorSlot, PanelGroup, PanelPlayer and the card picker back to their start values.
    void (*ResetWorkbench)();
};

inline EngineHooks ScreenHooks;

// Display modes 3 and 4 bring the figures that they leave out after a deal up to date when
// the deal count reaches a multiple of this.
inline constexpr int FiguresEvery = 50;

// Without a screen nothing is drawn per card and no hand names are kept, as in display mode 4.
constexpr std::uint8_t DisplayModeWithoutScreen = 4;

inline std::uint8_t CurrentDisplayMode() {
    return ScreenHooks.DisplayMode ? ScreenHooks.DisplayMode() : DisplayModeWithoutScreen;
}

inline std::uint8_t CurrentPanelMode() {
    return ScreenHooks.PanelMode ? ScreenHooks.PanelMode() : 1;
}

// Calls a hook when it is set: CallHook(ScreenHooks.DrawSlot, s).
template <typename Hook, typename... Args>
void CallHook(Hook hook, Args... args) {
    if (hook) hook(args...);
}

} // namespace varnix
