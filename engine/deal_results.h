// What one deal leaves behind: each player's best hand, its score, the winners. GameResults is
// the instance that the screens and reports read, through the names below (WorkHands, Scores,
// ...); deals played elsewhere (another thread, an enumeration) work on instances of their own.
#pragma once

#include <cstdint>
#include <string>

#include "engine/cards.h"
#include "engine/hand_strength.h"

namespace varnix {

struct DealResults {
    // Before the evaluation: the hole cards (positions 1..3); after it, once the best hands
    // are kept (BestHandsKept, engine/best_hands.h: KeepBestHands), the best hand.
    OneBased<FiveCardHand, PlayerMax> WorkHands;
    OneBased<HandScore, PlayerMax> Scores;
    OneBased<bool, PlayerMax> WinnerFlags;
    std::uint8_t WinnerCount;
    OneBased<std::uint8_t, PlayerMax> BestCombo; // 1..3, the hole pair of the best hand
    std::uint8_t BestPlayer;                     // the lowest-numbered winner
    OneBased<Card, 5> Board;                     // the deal's community cards
    OneBased<HandStrength, PlayerMax> Strength;  // of each best hand
    bool BestHandsKept;                          // WorkHands holds the best hands
};

inline DealResults GameResults;
inline auto& WorkHands = GameResults.WorkHands;
inline auto& Scores = GameResults.Scores;
inline auto& WinnerFlags = GameResults.WinnerFlags;
inline std::uint8_t& WinnerCount = GameResults.WinnerCount;
inline auto& BestCombo = GameResults.BestCombo;
inline std::uint8_t& BestPlayer = GameResults.BestPlayer;

// CategoryLabels entry of each active player's hand; kept up to date only in display mode 1.
inline OneBased<std::string, PlayerMax> HandNames;

} // namespace varnix
