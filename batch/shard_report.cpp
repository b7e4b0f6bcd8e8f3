#include "batch/shard_report.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <set>
#include <type_traits>

#include "analysis/card_list.h"
#include "batch/report_writers.h"
#include "engine/deck.h"
#include "engine/run_fields.h"

namespace varnix::batch {
namespace {

using json = nlohmann::json;

// A field read, or what is wrong with it, the place in the report first ("/run/seed: ...").
using Read = Outcome<void>;

// No report nests deeper than this; a deeper text is refused before it is built.
constexpr std::size_t MaxDepth = 16;

// A first pass over the text that builds nothing: JSON as such, no object that gives a key
// twice (a reader would take one of them without a word), no nesting beyond MaxDepth.
class TextCheck : public nlohmann::json_sax<json> {
public:
    std::string Reason;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        // Each object gets its own set of keys, so the same name in two different objects is no
        // repeat.
        Keys.emplace_back();
        return Deeper();
    }
    bool key(string_t& name) override {
        // The parser hands over names with their escapes decoded, so two spellings of one name in
        // an object count as the same key.
        if (Keys.back().insert(name).second) return true;
        return Fail("the key \"" + PrintableText(name) + "\" is given twice in one object");
    }
    bool end_object() override {
        Keys.pop_back();
        --Depth;
        return true;
    }
    bool start_array(std::size_t) override { return Deeper(); }
    bool end_array() override {
        --Depth;
        return true;
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& error) override {
        // "[json.exception.parse_error.101] parse error at line 1, column 2: ..."
        std::string_view what = error.what();
        // Cuts off the library's bracketed error id; a message without "] " is used whole.
        if (const std::size_t end = what.find("] "); end != std::string_view::npos) {
            what.remove_prefix(end + 2);
        }
        return Fail("not JSON: " + PrintableText(what));
    }

private:
    // Returning false makes the parser stop, so Reason keeps the first fault found.
    bool Fail(std::string reason) {
        Reason = std::move(reason);
        return false;
    }
    bool Deeper() {
        // Objects and arrays count alike: the 16th open level passes, the 17th is refused.
        if (++Depth <= MaxDepth) return true;
        return Fail("not a report: nested deeper than " + std::to_string(MaxDepth) + " levels");
    }

    // One set for each object now open, the innermost last; arrays add none. A key arrives only
    // inside an object, so back() has a set to look in.
    std::vector<std::set<std::string>> Keys;
    std::size_t Depth = 0;
};

std::string Where(const std::string& path, std::string_view key) {
    return path + "/" + std::string(key);
}

// The member `key` of the object at `path`.
Outcome<const json*> Member(const json& object, const std::string& path, const char* key) {
    if (!object.is_object()) return Refusal{path + ": not an object"};
    const auto found = object.find(key);
    if (found == object.end()) {
        return Refusal{Where(path, key) + ": missing"};
    }
    return Given(&*found);
}

Outcome<std::int64_t> Integer(const json& value, const std::string& path, const Bounds& bounds) {
    std::int64_t number = 0;
    if (value.is_number_unsigned()) {
        const auto whole = value.get<std::uint64_t>();
        if (whole > static_cast<std::uint64_t>(INT64_MAX)) {
            return Refusal{path + ": " + std::to_string(whole) + " is more than " +
                           std::to_string(bounds.Most)};
        }
        number = static_cast<std::int64_t>(whole);
    } else if (value.is_number_integer()) {
        number = value.get<std::int64_t>();
    } else {
        return Refusal{path + ": not a whole number"};
    }
    if (number < bounds.Least || number > bounds.Most) {
        return Refusal{path + ": " + std::to_string(number) + " is not from " +
                       std::to_string(bounds.Least) + " to " + std::to_string(bounds.Most)};
    }
    return Given(number);
}

// A text, or none for null.
Outcome<std::optional<std::string>> TextOrNull(const json& value, const std::string& path) {
    if (value.is_null()) return Given(std::optional<std::string>());
    if (!value.is_string()) {
        return Refusal{path + ": not a string or null"};
    }
    return Given(std::optional<std::string>(value.get<std::string>()));
}

Outcome<std::string> Text(const json& value, const std::string& path) {
    auto text = TextOrNull(value, path);
    if (!text) return Refusal{text.Reason};
    if (!*text) return Refusal{path + ": not a string"};
    return Given(std::move(**text));
}

const json* List(const json& value, std::size_t size) {
    return value.is_array() && value.size() == size ? &value : nullptr;
}

Read NotAList(const std::string& path, std::size_t size) {
    return Refusal{path + ": not a list of " + std::to_string(size)};
}

// Whether a card of a report stands where an open position (null) may stand too.
enum class CardPlace : std::uint8_t { Card, MayBeOpen };

// A card in short form ("As"), or an open position (null) where the place allows one.
Read ReadCard(const json& value, const std::string& path, CardPlace place, Card& card) {
    const bool open = place == CardPlace::MayBeOpen;
    if (open && value.is_null()) {
        card = {};
        return {};
    }
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        for (std::uint8_t suit = SuitHearts; suit <= SuitSpades; ++suit) {
            for (std::uint8_t rank = 1; rank <= RankAce; ++rank) {
                card = {rank, suit, 0, 0};
                if (ShortCardText(card) == text) return {};
            }
        }
    }
    return Refusal{path +
                   (open ? ": not a card such as \"As\", or null" : ": not a card such as \"As\"")};
}

// The items of a list, each read by `item(value, path, index)`.
template <typename ReadItem>
Read ReadItems(const json& list, const std::string& path, ReadItem&& item) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (Read read = item(list[i], Where(path, std::to_string(i)), i); !read) return read;
    }
    return {};
}

// The positions of a hand or of the board, an open one as null.
template <typename Cards>
Read ReadPositions(const json& value, const std::string& path, Cards& cards) {
    const std::size_t size = static_cast<std::size_t>(std::end(cards) - std::begin(cards));
    const json* list = List(value, size);
    if (list == nullptr) return NotAList(path, size);
    return ReadItems(*list, path, [&](const json& item, const std::string& at, std::size_t i) {
        return ReadCard(item, at, CardPlace::MayBeOpen, *(std::begin(cards) + i));
    });
}

template <typename ForEach>
Read ReadObject(const json& object, const std::string& path, ForEach&& forEach);

template <typename Field, typename... Rule>
Read ReadMember(const json& object, const std::string& path, const char* key, Field& field,
                const Rule&... rule);

// ---- one field, as its type and rule read it ----

template <typename Number>
requires std::is_integral_v<Number> &&(!std::is_same_v<Number, bool>)Read
    ReadField(const json& value, const std::string& path, Number& number, const Bounds& bounds) {
    const auto read = Integer(value, path, bounds);
    if (!read) return Refusal{read.Reason};
    number = static_cast<Number>(*read);
    return {};
}

Read ReadField(const json& value, const std::string& path, bool& flag) {
    if (!value.is_boolean()) return Refusal{path + ": not true or false"};
    flag = value.get<bool>();
    return {};
}

Read ReadField(const json& value, const std::string& path, RunFacts& run, const ModeText&) {
    const auto text = Text(value, path);
    if (!text) return Refusal{text.Reason};
    run.Estimate = *text == ModeText::Estimate;
    run.Exact = run.Estimate || *text == ModeText::Exact;
    if (!run.Exact && *text != ModeText::Sampled) {
        return Refusal{path + ": not " + ModeText::Sampled + ", " + ModeText::Exact + " or " +
                       ModeText::Estimate};
    }
    return {};
}

// A 64-bit number written as a string of digits in `base` ("digits" of the refusal), or null
// for none: the seed in decimal, a digest in lower-case hexadecimal of `size` digits.
Read ReadDigits(const json& value, const std::string& path, std::optional<std::uint64_t>& number,
                int base, std::size_t size, const std::string& digits) {
    const auto text = TextOrNull(value, path);
    if (!text) return Refusal{text.Reason};
    number.reset();
    if (!*text) return {};
    const std::string& written = **text;
    std::uint64_t read = 0;
    const char* end = written.data() + written.size();
    const auto [at, error] = std::from_chars(written.data(), end, read, base);
    if (written.empty() || (size != 0 && written.size() != size) || error != std::errc{} ||
        at != end || written.find_first_of("ABCDEF") != std::string::npos) {
        return Refusal{path + ": not " + digits};
    }
    number = read;
    return {};
}

// Whether the report shows a seed, its part tells (ReadPart).
Read ReadField(const json& value, const std::string& path, std::optional<std::uint64_t>& seed,
               const SeedText&) {
    return ReadDigits(value, path, seed, 10, 0, "a seed from \"0\" to \"18446744073709551615\"");
}

Read ReadField(const json& value, const std::string& path, int& number, const SampledOnly& rule) {
    if (rule.Exact) return Refusal{path + ": an exact run has none"};
    return ReadField(value, path, number, rule.Each);
}

Read ReadField(const json& value, const std::string& path, std::optional<std::uint64_t>& digest,
               const DigestText&) {
    return ReadDigits(value, path, digest, 16, 16, "16 hexadecimal digits");
}

Read ReadField(const json& value, const std::string& path, std::string& text,
               const NullWhenEmpty&) {
    const auto read = TextOrNull(value, path);
    if (!read) return Refusal{read.Reason};
    text = read->value_or("");
    return {};
}

Read ReadField(const json& value, const std::string& path, std::string& text) {
    auto read = Text(value, path);
    if (!read) return Refusal{read.Reason};
    text = std::move(*read);
    return {};
}

Read ReadField(const json& value, const std::string& path, std::string& digest, const Sha256Text&) {
    if (Read read = ReadField(value, path, digest); !read) return read;
    if (digest.size() != 64 || digest.find_first_not_of("0123456789abcdef") != std::string::npos) {
        return Refusal{path + ": not 64 hexadecimal digits"};
    }
    return {};
}

Read ReadField(const json& value, const std::string& path, std::string& text, const NotEmpty&) {
    if (Read read = ReadField(value, path, text); !read) return read;
    return text.empty() ? Refusal{path + ": empty"} : Read{};
}

Read ReadField(const json& value, const std::string& path, std::optional<double>& number) {
    if (value.is_null()) {
        number.reset();
        return {};
    }
    if (!value.is_number()) return Refusal{path + ": not a number or null"};
    number = value.get<double>();
    return {};
}

Read ReadField(const json& value, const std::string& path, OneBased<std::int64_t, PlayerMax>& items,
               const Leading& leading) {
    const json* list = List(value, static_cast<std::size_t>(leading.Count));
    if (list == nullptr) return NotAList(path, static_cast<std::size_t>(leading.Count));
    return ReadItems(*list, path, [&](const json& item, const std::string& at, std::size_t i) {
        return ReadField(item, at, items[static_cast<int>(i) + 1], leading.Each);
    });
}

Read ReadField(const json& value, const std::string& path, HoleCards& hole) {
    return ReadPositions(value, path, hole);
}

Read ReadField(const json& value, const std::string& path, OneBased<Card, 5>& board) {
    return ReadPositions(value, path, board);
}

// Cards that are dealt to nobody: no open position among them.
Read ReadField(const json& value, const std::string& path, std::vector<Card>& cards) {
    if (!value.is_array() || value.size() > DeckCount)
        return Refusal{path + ": not a list of cards"};
    cards.assign(value.size(), Card{});
    return ReadItems(value, path, [&](const json& item, const std::string& at, std::size_t i) {
        return ReadCard(item, at, CardPlace::Card, cards[i]);
    });
}

Read ReadField(const json& value, const std::string& path, std::optional<ReportedRange>& range) {
    range.reset();
    if (value.is_null()) return {};
    range.emplace();
    return ReadObject(value, path, [&](auto&& visit) { ForEachRangeField(*range, visit); });
}

Read ReadField(const json& value, const std::string& path,
               std::optional<ReportedRanking>& ranking) {
    ranking.reset();
    if (value.is_null()) return {};
    ranking.emplace();
    return ReadObject(value, path, [&](auto&& visit) { ForEachRankingField(*ranking, visit); });
}

// Seat p is player p.
Read ReadField(const json& value, const std::string& path,
               OneBased<ReportedSeat, PlayerMax>& seats) {
    const json* list = List(value, PlayerMax);
    if (list == nullptr) return NotAList(path, PlayerMax);
    return ReadItems(*list, path, [&](const json& item, const std::string& at, std::size_t i) {
        const int p = static_cast<int>(i) + 1;
        return ReadObject(item, at, [&](auto&& visit) {
            ForEachSeatField(seats[p], [&](const char* key, auto& field, const auto&... rule) {
                if constexpr ((std::is_same_v<std::remove_cvref_t<decltype(rule)>, Place> || ...)) {
                    visit(key, field, Bounds{p, p});
                } else {
                    visit(key, field, rule...);
                }
            });
        });
    });
}

// A field that the object does not give: refused, but a sampled run's own, which an exact run's
// report leaves out and an earlier program's did not name.
template <typename Field, typename... Rule>
Read ReadMissing(const std::string& missing, Field&, const Rule&...) {
    return Refusal{missing};
}

Read ReadMissing(const std::string&, int& number, const SampledOnly& rule) {
    number = rule.Exact ? 0 : rule.Unnamed;
    return {};
}

// A whole number as it stands, arrays of them as nested arrays, each number 0..most.
template <typename Number>
Read ReadCounter(const json& value, const std::string& path, std::int64_t most, Number& number) {
    const auto read = Integer(value, path, Bounds{0, most});
    if (!read) return Refusal{read.Reason};
    number = static_cast<Number>(*read);
    return {};
}

// A player's hand classes: none (an empty list) or every one of them.
Read ReadCounter(const json& value, const std::string& path, std::int64_t most,
                 std::vector<std::int64_t>& counts) {
    if (value.is_array() && value.empty()) return {};
    const json* list = List(value, HandClassCounts);
    if (list == nullptr) {
        return Refusal{path + ": not an empty list or a list of " +
                       std::to_string(HandClassCounts)};
    }
    counts.assign(HandClassCounts, 0);
    return ReadItems(*list, path, [&](const json& item, const std::string& at, std::size_t i) {
        return ReadCounter(item, at, most, counts[i]);
    });
}

template <typename Item, int Size>
Read ReadCounter(const json& value, const std::string& path, std::int64_t most,
                 OneBased<Item, Size>& items) {
    const json* list = List(value, Size);
    if (list == nullptr) return NotAList(path, Size);
    return ReadItems(*list, path, [&](const json& item, const std::string& at, std::size_t i) {
        return ReadCounter(item, at, most, items[static_cast<int>(i) + 1]);
    });
}

// Every counter of the run's totals, each within the deals it gives (those within `deals`),
// and no other key: a counter that this program does not know would be lost in the sum.
Read ReadField(const json& value, const std::string& path, RunTotals& totals, const Bounds& deals) {
    if (!value.is_object()) return Refusal{path + ": not an object"};
    totals = {};
    std::int64_t played = 0;
    Read read = ReadMember(value, path, "deals", played, deals);
    std::set<std::string> known;
    ForEachRunField(totals, [&](const char* name, std::int64_t perDeal, auto& field) {
        if (perDeal == 0 || !read) return;
        known.insert(name);
        const auto counter = Member(value, path, name);
        read = counter ? ReadCounter(**counter, Where(path, name), played * perDeal, field)
                       : Refusal{counter.Reason};
    });
    if (!read) return read;
    for (const auto& [name, counter] : value.items()) {
        if (known.count(name) == 0) {
            return Refusal{Where(path, PrintableText(name)) +
                           ": not a total that this varnix-batch knows"};
        }
    }
    return {};
}

// The member `key` of the object at `path`, read as its type and rule read it.
template <typename Field, typename... Rule>
Read ReadMember(const json& object, const std::string& path, const char* key, Field& field,
                const Rule&... rule) {
    const auto found = Member(object, path, key);
    if (!found) return ReadMissing(found.Reason, field, rule...);
    return ReadField(**found, Where(path, key), field, rule...);
}

// The fields that `forEach(visit)` visits, read from the object at `path` in list order, until
// one of them is refused.
template <typename ForEach>
Read ReadObject(const json& object, const std::string& path, ForEach&& forEach) {
    if (!object.is_object()) return Refusal{path + ": not an object"};
    Read read;
    forEach([&](const char* key, auto& field, const auto&... rule) {
        if (read) read = ReadMember(object, path, key, field, rule...);
    });
    return read;
}

// ---- the report ----

Read ReadSetup(const json& report, ReportedSetup& setup) {
    const auto found = Member(report, "", SetupKey);
    if (!found) return Refusal{found.Reason};
    const std::string path = Where("", SetupKey);
    if (Read read =
            ReadObject(**found, path, [&](auto&& visit) { ForEachSetupField(setup, visit); });
        !read) {
        return read;
    }
    for (int p = 1; p <= PlayerMax; ++p) {
        if (setup.Seats[p].Active != (p <= setup.Players)) {
            return Refusal{path + "/seats/" + std::to_string(p - 1) + "/active: players 1 to " +
                           std::to_string(setup.Players) + " are at the table, no other"};
        }
    }
    return {};
}

Read ReadRun(const json& report, ShardReport& read) {
    const auto found = Member(report, "", RunKey);
    if (!found) return Refusal{found.Reason};
    return ReadObject(**found, Where("", RunKey),
                      [&](auto&& visit) { ForEachRunFact(read.Run, read.Setup.Players, visit); });
}

Read ReadPart(const json& report, ShardReport& read) {
    const auto found = report.find(ShardKey);
    if (found == report.end()) {
        return Refusal{"not the report of a part of a run (it has no \"shard\": the run was not "
                       "played with --shard)"};
    }
    // A part gives its seed whatever it dealt: that of the whole run; a stopped exact part that
    // of its block order.
    if (read.Run.Seed.has_value() == (read.Run.Exact && !read.Run.Estimate)) {
        return Refusal{
            Where("", RunKey) +
            "/seed: a sampled run and an enumeration sample have one, an exact run none"};
    }
    const std::string path = Where("", ShardKey);
    const json& part = *found;
    PartFacts& facts = read.Part;
    RunTotals& totals = read.Run.Played;
    const auto forEach = [&](auto&& visit) {
        ForEachPartFact(facts, totals, MostDeals(read.Run.Exact), visit);
    };
    if (Read fields = ReadObject(part, path, forEach); !fields) return fields;
    if (facts.Part.Part > facts.Part.Parts) {
        return Refusal{Where(path, "part") + ": " + std::to_string(facts.Part.Part) +
                       " is not from 1 to " + std::to_string(facts.Part.Parts)};
    }
    std::set<std::string> keys;
    forEach([&](const char* key, const auto&, const auto&...) { keys.insert(key); });
    for (const auto& [name, value] : part.items()) {
        if (keys.count(name) == 0) {
            return Refusal{Where(path, PrintableText(name)) + ": not a key of a part"};
        }
    }
    if (facts.FileDigest.has_value() == read.Run.LoadedFile.empty()) {
        return Refusal{Where(path, "loaded_file_digest") +
                       ": given for a run from a results file, and only then"};
    }
    // An exact part plays the deals that its stretch of the enumeration holds, which only the
    // setup tells; a sampled part those of its blocks.
    const std::int64_t planned =
        read.Run.Exact ? std::min(read.Run.PlannedDeals, facts.RunDeals)
                       : SampledPartDeals(facts.RunDeals, facts.BlockDeals, facts.Part);
    if (read.Run.PlannedDeals != planned) {
        return Refusal{"/run/planned_deals: " + std::to_string(read.Run.PlannedDeals) +
                       ", but part " + std::to_string(facts.Part.Part) + " of " +
                       std::to_string(facts.Part.Parts) + " of " + std::to_string(facts.RunDeals) +
                       " deals is " + std::to_string(planned)};
    }
    if (totals.Totals.DealsDone > planned) {
        return Refusal{path + "/totals/deals: more than the part's " + std::to_string(planned)};
    }
    return {};
}

Read ReadReport(const json& report, ShardReport& read) {
    if (!report.is_object()) return Refusal{"not a report: not a JSON object"};
    std::string program;
    if (Read field = ReadMember(report, "", ProgramKey, program); !field) return field;
    if (program != "varnix-batch")
        return Refusal{Where("", ProgramKey) + ": not a report of varnix-batch"};
    std::int64_t format = 0;
    if (Read field = ReadMember(report, "", FormatVersionKey, format, Bounds{0, INT32_MAX});
        !field) {
        return field;
    }
    if (format != JsonFormatVersion) {
        return Refusal{Where("", FormatVersionKey) + ": " + std::to_string(format) +
                       ", a format that this varnix-batch does not read (it reads " +
                       std::to_string(JsonFormatVersion) + ")"};
    }
    if (Read field = ReadMember(report, "", VersionKey, read.Version); !field) return field;
    if (Read setup = ReadSetup(report, read.Setup); !setup) return setup;
    if (Read run = ReadRun(report, read); !run) return run;
    return ReadPart(report, read);
}

} // namespace

std::string PrintableText(std::string_view text) {
    std::string printable;
    for (const char c : text) printable += c >= ' ' && c <= '~' ? c : '?';
    return printable;
}

Outcome<ShardReport> ParseShardReport(std::string_view text) {
    TextCheck check;
    if (!json::sax_parse(text, &check)) return Refusal{check.Reason};
    ShardReport report;
    if (Read read = ReadReport(json::parse(text), report); !read) {
        return Refusal{read.Reason};
    }
    return Given(std::move(report));
}

} // namespace varnix::batch
