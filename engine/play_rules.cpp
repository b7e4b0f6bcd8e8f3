#include "engine/play_rules.h"

namespace varnix {
namespace {

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

std::string OfPlayer(const char* key, int p) {
    return std::string(key) + " of player " + Number(p);
}

std::string OfCategory(const char* key, int p, int h) {
    return OfPlayer(key, p) + ", category " + Number(h);
}

// A player's own counts: his pairs' counts add up to his, his wins are those of his winning
// hands, and he wins with no more hands than he makes.
template <typename Count>
std::optional<std::string> BrokenOwnRule(const TotalsOf<Count>& totals, int p, std::int64_t& made) {
    std::int64_t won = 0;
    made = 0;
    for (int h = 1; h <= CategoryCount; ++h) {
        const std::int64_t resultant = totals.ResultantHands[h][p];
        const std::int64_t winning = totals.WinningHands[h][p];
        std::int64_t pairsResultant = 0, pairsWinning = 0;
        for (int q = 1; q <= ComboCount; ++q) {
            const std::int64_t pairResultant = totals.ComboResultant[p][q][h];
            const std::int64_t pairWinning = totals.ComboWinning[p][q][h];
            if (pairWinning > pairResultant) {
                return OfCategory("combo_winning", p, h) + ", pair " + Number(q) + ": " +
                       Number(pairWinning) + ", more than its " + Number(pairResultant) +
                       " combo_resultant";
            }
            pairsResultant += pairResultant;
            pairsWinning += pairWinning;
        }
        if (winning > resultant) {
            return OfCategory("winning_hands", p, h) + ": " + Number(winning) + ", more than his " +
                   Number(resultant) + " resultant_hands";
        }
        if (pairsResultant != resultant) {
            return OfCategory("combo_resultant", p, h) + " add up to " + Number(pairsResultant) +
                   ", not to his " + Number(resultant) + " resultant_hands";
        }
        if (pairsWinning != winning) {
            return OfCategory("combo_winning", p, h) + " add up to " + Number(pairsWinning) +
                   ", not to his " + Number(winning) + " winning_hands";
        }
        made += resultant;
        won += winning;
    }
    if (won != totals.Wins[p]) {
        return OfPlayer("winning_hands", p) + " add up to " + Number(won) + ", not to his " +
               Number(totals.Wins[p]) + " wins";
    }
    return std::nullopt;
}

} // namespace

template <typename Count>
std::optional<std::string> BrokenPlayRule(const TotalsOf<Count>& totals, int players,
                                          Seating seating) {
    const std::int64_t deals = totals.DealsDone;
    for (int p = 1; p <= PlayerMax; ++p) {
        std::int64_t made = 0;
        if (auto broken = BrokenOwnRule(totals, p, made)) return broken;
        const std::int64_t decided = std::int64_t{totals.Wins[p]} + totals.Losses[p];
        if (seating == Seating::AsTheyCame) {
            if (made > deals) {
                return OfPlayer("resultant_hands", p) + " add up to " + Number(made) +
                       ", more than the " + Number(deals) + " deals";
            }
            if (decided > made) {
                return OfPlayer("wins", p) + " and losses add up to " + Number(decided) +
                       ", more than his " + Number(made) + " resultant_hands";
            }
            continue;
        }
        const bool seated = p <= players;
        const std::string none = seated ? "0 with one player, who neither wins nor loses"
                                        : "0 for a player not at the table";
        if (made != (seated ? deals : 0)) {
            return OfPlayer("resultant_hands", p) + " add up to " + Number(made) + ", not to " +
                   (seated ? "the " + Number(deals) + " deals" : none);
        }
        if (decided != (seated && players > 1 ? deals : 0)) {
            return OfPlayer("wins", p) + " and losses add up to " + Number(decided) + ", not to " +
                   (seated && players > 1 ? "the " + Number(deals) + " deals" : none);
        }
    }
    return std::nullopt;
}

template std::optional<std::string> BrokenPlayRule(const TotalsOf<std::int32_t>&, int, Seating);
template std::optional<std::string> BrokenPlayRule(const TotalsOf<std::int64_t>&, int, Seating);

std::optional<std::string> BrokenPlayRule(const RunTotals& run, int players) {
    if (auto broken = BrokenPlayRule(run.Totals, players, Seating::Throughout)) return broken;
    // A pot of PotUnits goes to each deal's winners, to a winner alone whole and to one of two to
    // ten who split it a half to a tenth.
    std::int64_t shares = 0;
    for (int p = 1; p <= PlayerMax; ++p) {
        const std::int64_t wins = run.Totals.Wins[p], split = run.SplitWins[p];
        if (split > wins) {
            return OfPlayer("split_wins", p) + ": " + Number(split) + ", more than his " +
                   Number(wins) + " wins";
        }
        const std::int64_t alone = (wins - split) * PotUnits;
        const std::int64_t share = run.PotShares[p];
        if (share < alone + split * (PotUnits / PlayerMax) ||
            share > alone + split * PotUnits / 2) {
            return OfPlayer("pot_shares", p) + ": " + Number(share) + ", not what " +
                   Number(wins - split) + " wins alone and " + Number(split) +
                   " split ones can take";
        }
        // Each split share s, a half to a tenth of a pot, adds s^2: s * PotUnits / 2 at most and
        // s * PotUnits / 10 at least.
        const std::int64_t splitShares = share - alone;
        const std::int64_t squares = run.SquaredPotShares[p], aloneSquares = alone * PotUnits;
        if (squares < aloneSquares + splitShares * (PotUnits / PlayerMax) ||
            squares > aloneSquares + splitShares * PotUnits / 2) {
            return OfPlayer("squared_pot_shares", p) + ": " + Number(squares) +
                   ", not the squares of his pot_shares of " + Number(share);
        }
        shares += share;
    }
    const std::int64_t pots = players > 1 ? run.Totals.DealsDone * PotUnits : 0;
    if (shares != pots) {
        return "pot_shares add up to " + Number(shares) + ", not to the " + Number(pots) + " of " +
               (players > 1 ? "a pot of " + Number(PotUnits) + " in each of the " +
                                  Number(run.Totals.DealsDone) + " deals"
                            : std::string("one player, who wins nothing"));
    }
    return std::nullopt;
}

} // namespace varnix
