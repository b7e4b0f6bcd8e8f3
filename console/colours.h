// Text attributes and the colour scheme.
//
// An attribute byte holds the foreground colour in bits 0-3, the background in bits 4-6 and
// blink in bit 7. The scheme variables start with the colour scheme's values; start-up sets
// them once for the display found and the options given.
#pragma once

#include <cstdint>

#include "platform/screen.h"

namespace varnix {

inline std::uint8_t NormalFore = 7;
inline std::uint8_t BrightFore = 15;
inline std::uint8_t NormalBack = 0;

inline std::uint8_t AttrBright = 0x0F;   // bright white on black
inline std::uint8_t AttrPlain = 0x07;    // light grey on black
inline std::uint8_t AttrReverse = 0x70;  // black on light grey: frames, fields, bars
inline std::uint8_t AttrMessage = 0x70;  // message texts in pop-ups
inline std::uint8_t AttrPrompt = 0x70;   // question texts
inline std::uint8_t AttrAccent = 0x74;   // red on light grey: accents inside bars
inline std::uint8_t AttrBackdrop = 0x20; // black on green: screen backgrounds

// True when colours may be used (the marks of a best hand read it).
inline bool ColourDisplay = true;

// The attribute of everything the console writes.
inline std::uint8_t& CurrentAttr = platform::Screen.Attr;

inline constexpr std::uint8_t BlinkBit = 0x80;

// CurrentAttr := NormalBack on NormalFore, NormalBack on BrightFore, and the inverse
// (BrightFore's colour, without its brightness, behind NormalBack); blink off in all three.
void UseNormalColours();
void UseBrightColours();
void UseInverseColours();

} // namespace varnix
