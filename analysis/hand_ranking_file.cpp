#include "analysis/hand_ranking_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "analysis/card_list.h"
#include "analysis/sha256.h"
#include "platform/dos_file.h"
#include "platform/dos_io.h"
#include "platform/text_file.h"

namespace varnix {
namespace {

constexpr const char* Header =
    "# Varnix hand ranking: the 1755 suit classes of the 22100 three-card hands, best first,\n"
    "# by their equity heads-up against one random hand with five random community cards (a\n"
    "# split pot counts half), counted exactly over every board and every opposing hand.\n"
    "# Classes of equal equity would stand in class order (ranks from the highest down,\n"
    "# then the suit patterns). Made by varnix-hand-ranking (make hand-ranking).\n"
    "# Columns: place, the class as a range item (x, y, z: different suits), equity in per\n"
    "# cent, the hands of the class.\n";

std::string Fixed(double value, int decimals) {
    char text[32];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return error == std::errc{} ? std::string(text, end) : std::string("nan");
}

std::string PaddedLeft(std::string text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    while (!line.empty()) {
        const auto start = line.find_first_not_of(" \t\r");
        if (start == std::string_view::npos) break;
        line.remove_prefix(start);
        const auto end = std::min(line.find_first_of(" \t\r"), line.size());
        words.push_back(line.substr(0, end));
        line.remove_prefix(end);
    }
    return words;
}

// The hand written as three cards together, or nothing.
std::optional<HandIndex> HandOfText(std::string_view text) {
    std::string bad;
    const auto cards = ParseCardList(text, bad);
    if (!cards || cards->size() != 3) return std::nullopt;
    for (const Card& card : *cards) {
        if (card.Rank == 0) return std::nullopt;
    }
    const int a = CardCode((*cards)[0]), b = CardCode((*cards)[1]), c = CardCode((*cards)[2]);
    if (a == b || a == c || b == c) return std::nullopt;
    return HandIndexOf(a, b, c);
}

// Checks one line of a place; "" when it is right. Marks its hands in `seen`.
std::string CheckPlace(const std::vector<std::string_view>& words, int place, double& equity,
                       HandRange& seen, int& suitClass) {
    int number = 0;
    const auto [end, error] =
        std::from_chars(words[0].data(), words[0].data() + words[0].size(), number);
    if (error != std::errc{} || end != words[0].data() + words[0].size() || number != place) {
        return "place " + std::to_string(place) + " expected";
    }
    if (words.size() < 4) return "a place needs its class, equity and hands";
    double value = 0;
    const auto [equityEnd, equityError] =
        std::from_chars(words[2].data(), words[2].data() + words[2].size(), value);
    if (equityError != std::errc{} || equityEnd != words[2].data() + words[2].size() ||
        !(value >= 0 && value <= 100) || value > equity) {
        return "the equity is no per cent at most that of the place before";
    }
    equity = value;
    std::vector<HandIndex> hands;
    for (std::size_t w = 3; w < words.size(); ++w) {
        const auto hand = HandOfText(words[w]);
        if (!hand) return std::string(words[w]) + " is no hand";
        if (seen.Hands[*hand]) return "hand " + std::string(words[w]) + " is listed twice";
        seen.Hands.set(*hand);
        hands.push_back(*hand);
    }
    suitClass = SuitClassOf(hands[0]);
    if (words[1] != SuitClassLabel(suitClass)) {
        return "the hands are not of class " + std::string(words[1]);
    }
    for (HandIndex hand : hands) {
        if (SuitClassOf(hand) != suitClass) return "the hands are of more than one class";
    }
    if (hands.size() != HandsOfSuitClass(suitClass).size()) {
        return "class " + std::string(words[1]) + " is not complete";
    }
    return "";
}

} // namespace

std::string SuitClassLabel(int suitClass) {
    const SuitClassShape& shape = ShapeOfSuitClass(suitClass);
    std::string label;
    for (int i = 0; i < 3; ++i) {
        label += RankLetter(shape.Ranks[i]);
        label += "xyz"[shape.Suits[i]];
    }
    return label;
}

std::string HandRankingText(const HandRanking& ranking) {
    std::string text = Header;
    for (std::size_t place = 1; place <= ranking.Classes.size(); ++place) {
        const int suitClass = ranking.Classes[place - 1];
        text += PaddedLeft(std::to_string(place), 4) + "  " + SuitClassLabel(suitClass) + "  " +
                PaddedLeft(Fixed(ranking.EquityPercent[place - 1], 6), 9) + " ";
        for (HandIndex hand : HandsOfSuitClass(suitClass)) {
            text += ' ';
            text += ShortHandText(hand);
        }
        text += '\n';
    }
    return text;
}

std::optional<HandRanking> ParseHandRankingText(std::string_view text, std::string& reason) {
    HandRanking ranking;
    HandRange seen;
    double equity = 100;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        const auto words = Words(line);
        if (words.empty() || words[0].starts_with('#')) continue;
        if (ranking.Classes.size() == SuitClassCount) {
            reason = "line " + std::to_string(lineNumber) + ": more places than suit classes";
            return std::nullopt;
        }
        int suitClass = 0;
        const std::string fault = CheckPlace(words, static_cast<int>(ranking.Classes.size()) + 1,
                                             equity, seen, suitClass);
        if (!fault.empty()) {
            reason = "line " + std::to_string(lineNumber) + ": " + fault;
            return std::nullopt;
        }
        ranking.Classes.push_back(suitClass);
        ranking.EquityPercent.push_back(equity);
    }
    if (ranking.Classes.size() != SuitClassCount) {
        reason = std::to_string(ranking.Classes.size()) + " places where there are " +
                 std::to_string(SuitClassCount) + " suit classes";
        return std::nullopt;
    }
    return ranking;
}

Outcome<HandRanking> LoadHandRanking() {
    const std::string name(HandRankingFileName);
    const std::optional<std::string> found = platform::FindTextFile(name);
    if (!found) return Outcome<HandRanking>::Refused("the hand ranking " + name + " was not found");
    // Read as bytes, which the digest is of; the text is ASCII, a byte-order mark aside.
    platform::DosFile file;
    std::string bytes;
    const bool read = platform::OpenLinuxFile(file, *found) &&
                      platform::ReadDosFileUpTo(file, HandRankingMaxBytes + 1, bytes);
    if (file.Handle >= 0) platform::CloseDosFile(file);
    platform::TakeIoResult();
    if (!read) return Outcome<HandRanking>::Refused("the hand ranking " + name + " cannot be read");
    std::string reason = "longer than a hand ranking can be";
    std::string_view text = bytes;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    auto ranking =
        bytes.size() > HandRankingMaxBytes ? std::nullopt : ParseHandRankingText(text, reason);
    if (!ranking)
        return Outcome<HandRanking>::Refused("the hand ranking " + name + " is damaged: " + reason);
    ranking->File = found->find('/') == std::string::npos ? "./" + *found : *found;
    ranking->Digest = Sha256Hex(bytes);
    return Given(std::move(*ranking));
}

} // namespace varnix
