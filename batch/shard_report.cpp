#include "batch/shard_report.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <set>

#include "analysis/card_list.h"
#include "batch/batch_options.h"
#include "batch/report_writers.h"
#include "engine/deck.h"
#include "engine/run_fields.h"

namespace varnix::batch {
namespace {

using json = nlohmann::json;

// Thrown with what is wrong, the place in the report first ("/run/seed: ...").
struct Fault {
    std::string Reason;
};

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
        Keys.emplace_back();
        return Deeper();
    }
    bool key(string_t& name) override {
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
        if (const std::size_t end = what.find("] "); end != std::string_view::npos) {
            what.remove_prefix(end + 2);
        }
        return Fail("not JSON: " + PrintableText(what));
    }

private:
    bool Fail(std::string reason) {
        Reason = std::move(reason);
        return false;
    }
    bool Deeper() {
        if (++Depth <= MaxDepth) return true;
        return Fail("not a report: nested deeper than " + std::to_string(MaxDepth) + " levels");
    }

    std::vector<std::set<std::string>> Keys;
    std::size_t Depth = 0;
};

const json& Member(const json& object, const std::string& path, const char* name) {
    if (!object.is_object()) throw Fault{path + ": not an object"};
    const auto found = object.find(name);
    if (found == object.end()) throw Fault{path + "/" + name + ": missing"};
    return *found;
}

std::string Where(const std::string& path, const char* name) {
    return path + "/" + name;
}

std::int64_t Integer(const json& value, const std::string& path, std::int64_t least,
                     std::int64_t most) {
    std::int64_t number = 0;
    if (value.is_number_unsigned()) {
        const auto whole = value.get<std::uint64_t>();
        if (whole > static_cast<std::uint64_t>(INT64_MAX)) {
            throw Fault{path + ": " + std::to_string(whole) + " is more than " +
                        std::to_string(most)};
        }
        number = static_cast<std::int64_t>(whole);
    } else if (value.is_number_integer()) {
        number = value.get<std::int64_t>();
    } else {
        throw Fault{path + ": not a whole number"};
    }
    if (number < least || number > most) {
        throw Fault{path + ": " + std::to_string(number) + " is not from " + std::to_string(least) +
                    " to " + std::to_string(most)};
    }
    return number;
}

std::int64_t IntegerMember(const json& object, const std::string& path, const char* name,
                           std::int64_t least, std::int64_t most) {
    return Integer(Member(object, path, name), Where(path, name), least, most);
}

bool BooleanMember(const json& object, const std::string& path, const char* name) {
    const json& value = Member(object, path, name);
    if (!value.is_boolean()) throw Fault{Where(path, name) + ": not true or false"};
    return value.get<bool>();
}

std::optional<std::string> TextOrNullMember(const json& object, const std::string& path,
                                            const char* name) {
    const json& value = Member(object, path, name);
    if (value.is_null()) return std::nullopt;
    if (!value.is_string()) throw Fault{Where(path, name) + ": not a string or null"};
    return value.get<std::string>();
}

std::string TextMember(const json& object, const std::string& path, const char* name) {
    auto text = TextOrNullMember(object, path, name);
    if (!text) throw Fault{Where(path, name) + ": not a string"};
    return *text;
}

// Whether a card of a report stands where an open position (null) may stand too.
enum class CardPlace : std::uint8_t { Card, MayBeOpen };

// A card in short form ("As"), or an open position (null) where the place allows one.
Card CardValue(const json& value, const std::string& path, CardPlace place) {
    const bool open = place == CardPlace::MayBeOpen;
    if (open && value.is_null()) return {};
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        for (std::uint8_t suit = SuitHearts; suit <= SuitSpades; ++suit) {
            for (std::uint8_t rank = 1; rank <= RankAce; ++rank) {
                const Card card{rank, suit, 0, 0};
                if (ShortCardText(card) == text) return card;
            }
        }
    }
    throw Fault{path +
                (open ? ": not a card such as \"As\", or null" : ": not a card such as \"As\"")};
}

const json& Array(const json& value, const std::string& path, std::size_t size) {
    if (!value.is_array() || value.size() != size) {
        throw Fault{path + ": not a list of " + std::to_string(size)};
    }
    return value;
}

template <int Size>
void ReadCards(const json& value, const std::string& path, int count, OneBased<Card, Size>& cards) {
    Array(value, path, static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        cards[i] = CardValue(value[static_cast<std::size_t>(i - 1)],
                             path + "/" + std::to_string(i - 1), CardPlace::MayBeOpen);
    }
}

ReportedSetup ReadSetup(const json& report) {
    const std::string path = "/setup";
    const json& setup = Member(report, "", "setup");
    ReportedSetup read;
    read.Players = static_cast<int>(IntegerMember(setup, path, "players", 1, PlayerMax));
    const json& seats = Array(Member(setup, path, "seats"), path + "/seats", PlayerMax);
    for (int p = 1; p <= PlayerMax; ++p) {
        const std::string at = path + "/seats/" + std::to_string(p - 1);
        const json& seat = seats[static_cast<std::size_t>(p - 1)];
        IntegerMember(seat, at, "player", p, p);
        read.Active[p] = BooleanMember(seat, at, "active");
        if (read.Active[p] != (p <= read.Players)) {
            throw Fault{Where(at, "active") + ": players 1 to " + std::to_string(read.Players) +
                        " are at the table, no other"};
        }
        ReadCards(Member(seat, at, "hole"), Where(at, "hole"), 3, read.Hole[p]);
        const json& range = Member(seat, at, "range");
        if (!range.is_null()) {
            const std::string where = Where(at, "range");
            read.Range[p] = TextMember(range, where, "text");
            if (read.Range[p].empty()) throw Fault{Where(where, "text") + ": empty"};
        }
    }
    ReadCards(Member(setup, path, "board"), path + "/board", 5, read.Board);
    const json& dead = Member(setup, path, "dead");
    if (!dead.is_array() || dead.size() > DeckCount) {
        throw Fault{path + "/dead: not a list of cards"};
    }
    for (std::size_t i = 0; i < dead.size(); ++i) {
        read.Dead.push_back(
            CardValue(dead[i], path + "/dead/" + std::to_string(i), CardPlace::Card));
    }
    return read;
}

// The deals that a run may have: an exact run's limit, or the totals' of a sampled one.
std::int64_t MostDeals(bool exact) {
    return exact ? ExactDealsLimit : DealsLimit;
}

std::optional<std::uint64_t> SeedOf(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::uint64_t seed = 0;
    const char* end = text->data() + text->size();
    const auto [at, error] = std::from_chars(text->data(), end, seed);
    if (text->empty() || error != std::errc{} || at != end) {
        throw Fault{"/run/seed: not a seed from \"0\" to \"18446744073709551615\""};
    }
    return seed;
}

void ReadRun(const json& report, ShardReport& read) {
    const std::string path = "/run";
    const json& run = Member(report, "", "run");
    const std::string mode = TextMember(run, path, "mode");
    if (mode != "sampled" && mode != "exact") throw Fault{path + "/mode: not sampled or exact"};
    read.Exact = mode == "exact";
    read.Seed = SeedOf(TextOrNullMember(run, path, "seed"));
    if (read.Seed.has_value() == read.Exact) {
        throw Fault{path + "/seed: a sampled run has one, an exact one none"};
    }
    // The reports of the first deal stream did not name it.
    if (run.contains("deal_stream")) {
        if (read.Exact) throw Fault{path + "/deal_stream: an exact run has none"};
        read.DealStream = static_cast<int>(IntegerMember(run, path, "deal_stream", 1, INT32_MAX));
    } else if (!read.Exact) {
        read.DealStream = 1;
    }
    read.Threads = static_cast<int>(IntegerMember(run, path, "threads", 1, MaxThreads));
    read.PlannedDeals = IntegerMember(run, path, "planned_deals", 0, MostDeals(read.Exact));
    read.StoppedEarly = BooleanMember(run, path, "stopped_early");
    read.Interrupted = BooleanMember(run, path, "interrupted");
    read.LoadedFile = TextOrNullMember(run, path, "loaded_file");
}

// A whole number as it stands, arrays of them as nested arrays, each number 0..most.
template <typename Number>
void ReadField(const json& value, const std::string& path, std::int64_t most, Number& number) {
    number = static_cast<Number>(Integer(value, path, 0, most));
}

template <typename Item, int Size>
void ReadField(const json& value, const std::string& path, std::int64_t most,
               OneBased<Item, Size>& items) {
    Array(value, path, Size);
    for (int i = 1; i <= Size; ++i) {
        ReadField(value[static_cast<std::size_t>(i - 1)], path + "/" + std::to_string(i - 1), most,
                  items[i]);
    }
}

// Every counter of the run's totals, and no other key: a counter that this program does not
// know would be lost in the sum.
RunTotals ReadTotals(const json& totals, const std::string& path, std::int64_t most) {
    if (!totals.is_object()) throw Fault{path + ": not an object"};
    RunTotals read{};
    const std::int64_t deals = IntegerMember(totals, path, "deals", 0, most);
    std::set<std::string> known;
    ForEachRunField(read, [&](const char* name, std::int64_t perDeal, auto& field) {
        if (perDeal == 0) return;
        known.insert(name);
        ReadField(Member(totals, path, name), Where(path, name), deals * perDeal, field);
    });
    for (const auto& [name, value] : totals.items()) {
        if (known.count(name) == 0) {
            throw Fault{path + "/" + PrintableText(name) +
                        ": not a total that this varnix-batch knows"};
        }
    }
    return read;
}

std::optional<std::uint64_t> DigestOf(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::uint64_t digest = 0;
    const char* end = text->data() + text->size();
    const auto [at, error] = std::from_chars(text->data(), end, digest, 16);
    if (text->size() != 16 || error != std::errc{} || at != end ||
        text->find_first_of("ABCDEF") != std::string::npos) {
        throw Fault{"/shard/loaded_file_digest: not 16 hexadecimal digits"};
    }
    return digest;
}

void ReadPart(const json& report, ShardReport& read) {
    const auto found = report.find("shard");
    if (found == report.end()) {
        throw Fault{"not the report of a part of a run (it has no \"shard\": the run was not "
                    "played with --shard)"};
    }
    const std::string path = "/shard";
    const json& part = *found;
    read.Part.Parts = static_cast<int>(IntegerMember(part, path, "parts", 1, MaxParts));
    read.Part.Part = static_cast<int>(IntegerMember(part, path, "part", 1, read.Part.Parts));
    read.RunDeals = IntegerMember(part, path, "run_deals", 0, MostDeals(read.Exact));
    read.BlockDeals = IntegerMember(part, path, "block_deals", 1, DealsLimit);
    read.FileDigest = DigestOf(TextOrNullMember(part, path, "loaded_file_digest"));
    read.Totals = ReadTotals(Member(part, path, "totals"), path + "/totals", MostDeals(read.Exact));
    for (const auto& [name, value] : part.items()) {
        static const std::set<std::string> keys{
            "part", "parts", "run_deals", "block_deals", "loaded_file_digest", "totals"};
        if (keys.count(name) == 0) {
            throw Fault{path + "/" + PrintableText(name) + ": not a key of a part"};
        }
    }
    if (read.FileDigest.has_value() != read.LoadedFile.has_value()) {
        throw Fault{path + "/loaded_file_digest: given for a run from a results file, and only "
                           "then"};
    }
    // An exact part plays the deals that its stretch of the enumeration holds, which only the
    // setup tells; a sampled part those of its blocks.
    const std::int64_t planned = read.Exact
                                     ? std::min(read.PlannedDeals, read.RunDeals)
                                     : SampledPartDeals(read.RunDeals, read.BlockDeals, read.Part);
    if (read.PlannedDeals != planned) {
        throw Fault{"/run/planned_deals: " + std::to_string(read.PlannedDeals) + ", but part " +
                    std::to_string(read.Part.Part) + " of " + std::to_string(read.Part.Parts) +
                    " of " + std::to_string(read.RunDeals) + " deals is " +
                    std::to_string(planned)};
    }
    if (read.Totals.Totals.DealsDone > planned) {
        throw Fault{path + "/totals/deals: more than the part's " + std::to_string(planned)};
    }
}

ShardReport ReadReport(const json& report) {
    if (!report.is_object()) throw Fault{"not a report: not a JSON object"};
    ShardReport read;
    if (TextMember(report, "", "program") != "varnix-batch") {
        throw Fault{"/program: not a report of varnix-batch"};
    }
    const std::int64_t version = IntegerMember(report, "", "format_version", 0, INT32_MAX);
    if (version != JsonFormatVersion) {
        throw Fault{"/format_version: " + std::to_string(version) +
                    ", a format that this varnix-batch does not read (it reads " +
                    std::to_string(JsonFormatVersion) + ")"};
    }
    read.Version = TextMember(report, "", "version");
    read.Setup = ReadSetup(report);
    ReadRun(report, read);
    ReadPart(report, read);
    return read;
}

} // namespace

std::string PrintableText(std::string_view text) {
    std::string printable;
    for (const char c : text) printable += c >= ' ' && c <= '~' ? c : '?';
    return printable;
}

ShardReading ParseShardReport(std::string_view text) {
    TextCheck check;
    if (!json::sax_parse(text, &check)) return {std::nullopt, check.Reason};
    try {
        return {ReadReport(json::parse(text)), ""};
    } catch (const Fault& fault) {
        return {std::nullopt, fault.Reason};
    }
}

} // namespace varnix::batch
