#include "batch/command_help.h"

#include <string_view>

#include "batch/option_table.h"

#ifndef VARNIX_VERSION
#define VARNIX_VERSION "unknown"
#endif
#ifndef VARNIX_COPYRIGHT
// Has to be a string literal, since VersionText joins it to the literals beside it at compile
// time.
#define VARNIX_COPYRIGHT "Copyright (c) The Varnix developers"
#endif

namespace varnix::batch {
namespace {

constexpr std::size_t HelpWidth = 80;
constexpr std::size_t DescriptionColumn = 24;

constexpr const char* Usage =
    R"(Usage: varnix-batch [OPTION]... [HAND]...
  or:  varnix-batch --merge [OPTION]... FILE...
  or:  varnix-batch --spots FILE [OPTION]...
Plays three-card Omaha deals at random on every core, or every deal once
(--exact), and writes the figures of the report screens as text, CSV or JSON.
A run can be cut into parts played apart (--shard K/N), whose JSON reports
--merge adds up into the whole run.

Each HAND is the hole cards of one player, players 1, 2, 3 ... in order: up to
three cards, "-" for one dealt at random ("AsKs7h", "Qd Qc -", "-"), or a range
("AA*,KK*"). A hand that begins with "-" and a letter goes after "--".
)";

// Starts with a line break, which leaves a blank line after the last option. Like Usage it does
// not pass through Wrapped, so its lines are broken by hand.
constexpr const char* Footer =
    R"(
Cards: rank 2-9, T or 10, J, Q, K, A and suit h, d, c, s in either case (or
the suit symbols), separated by blanks or commas or written together; "-" keeps
a position open: --hole 1="As - -" --board "Kh Qh Jc".

Ranges (--list-range lists the hands of one): items separated by commas, each
three rank terms in any order or N%. A term is a rank, * for any rank, or a
set in brackets ([KQJ], [K-T]), and may carry a suit (h, d, c, s) or a suit
variable w, x, y, z (one letter one suit, different letters different suits).
N% is the top N per cent of the 22100 hands by the hand ranking (VARNIX.RNK).
Examples: AA* (292 hands), AKQ (64), A[KQJ]*, [K-T][K-T]*, AxKx*, AxKyQz,
Ah**, 15%, "AA*, KK*". A hand that reads as at most three cards is cards.
A range player's hand is drawn from the hands of his range that no fixed or
dead card rules out, every deal without a card twice equally likely; ranges
that share cards so often that fewer than 1 draw in 1000 gives a deal are
refused. His cards are held highest first (his first pair: his two highest).

Sampled figures come with their standard errors in points and 95 % intervals;
that of Equity % is worked out from the spread of the pot shares from deal to
deal, and --target-se applies to it.

Ctrl+C, SIGTERM or SIGHUP stops the run at the end of a block, saves and
reports what was played (exit status 128 + the signal: 130, 143, 129). A second
one ends the program at once, killed by that signal (a shell shows the same
status): nothing more is saved or reported. A stopped exact run has played a
random sample of the blocks of its enumeration: it is reported as an estimate,
with standard errors from the spread between its blocks, and not saved.

Exit status: 0 done, 1 a file could not be loaded or saved (or a spot failed),
2 the command line, the setup or the parts to merge were refused (nothing is
written then; with -f json the message goes to standard output too, as JSON).

Examples:
  varnix-batch AhKhQd "AA*,KK*" --exact
  varnix-batch AhJhTc -b KhQs4h --players 6 --target-se 0.05 --save hero.pkr
  varnix-batch --load hero.pkr -n 5e6 --save hero.pkr -f json > hero.json
  varnix-batch AsKs7h 8h8d2c --report streets --exact
  varnix-batch --spots rivers.txt --exact -f json > rivers.jsonl
)";

// Indexed by the numeric value of an entry's Group, so the order here and the count of 4 in
// HelpText must match that enumeration.
constexpr const char* GroupTitles[] = {"Setup:", "Run:", "Output:", "Information:"};

// "  -b, --board CARDS" or "      --players N".
std::string OptionColumn(const OptionEntry& entry) {
    // Six blanks stand in for "  -b, ", so long names line up with or without a short one.
    std::string left = entry.Short != 0 ? std::string("  -") + entry.Short + ", " : "      ";
    left += LongName(entry);
    if (entry.Value != nullptr) left += std::string(" ") + entry.Value;
    return left;
}

// The words of `text` in lines from DescriptionColumn up to HelpWidth, the first one after
// `left` (on a line of its own when `left` leaves no two blanks before the column).
std::string Wrapped(std::string left, std::string_view text) {
    std::string out;
    std::string line = std::move(left);
    const auto startLine = [&] {
        // An option text of 22 characters still fits, with two blanks before the column at 24; one
        // of 23 gets its own line and the description starts on the next.
        if (line.size() + 2 > DescriptionColumn) {
            out += line + "\n";
            line.clear();
        }
        line.resize(DescriptionColumn, ' ');
    };
    startLine();
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find(' ');
        const std::string_view word = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // With 70 characters in the line, a word of 9 ends at exactly 80 and stays; one of 10
        // moves down. The test on `first` lets a word too long for any line overflow instead of
        // leaving an empty line before it.
        if (!first && line.size() + 1 + word.size() > HelpWidth) {
            out += line + "\n";
            line.assign(DescriptionColumn, ' ');
            first = true;
        }
        if (!first) line += ' ';
        line += word;
        first = false;
    }
    return out + line + "\n";
}

std::string OptionHelp(const OptionEntry& entry) {
    std::string description = entry.Help;
    if (const char* shown = ShownDefault(entry)) {
        description.append(" (default: ");
        description.append(shown) += ')';
    }
    return Wrapped(OptionColumn(entry), description);
}

// Adds `item` to a list of items separated by `separator`.
void Join(std::string& list, char separator, const std::string& item) {
    if (!list.empty()) list += separator;
    list += item;
}

// The completion's words: every option offered, long ones first.
std::string OfferedOptions() {
    // The words go between single quotes in the script and compgen splits them at blanks, so an
    // option name can contain neither.
    std::string words;
    for (const OptionEntry& entry : BatchOptionTable()) {
        if (!entry.Hidden) Join(words, ' ', LongName(entry));
    }
    for (const OptionEntry& entry : BatchOptionTable()) {
        if (!entry.Hidden && entry.Short != 0) Join(words, ' ', std::string{'-', entry.Short});
    }
    return words;
}

// "-f|--format" for a case pattern.
std::string CasePattern(const OptionEntry& entry) {
    std::string pattern;
    if (entry.Short != 0) Join(pattern, '|', std::string{'-', entry.Short});
    Join(pattern, '|', LongName(entry));
    return pattern;
}

} // namespace

std::string VersionNumber() {
    return VARNIX_VERSION;
}

std::string VersionText() {
    return "varnix-batch " + VersionNumber() + "\n" VARNIX_COPYRIGHT "\n" +
           "This is free software under the MIT licence: you may use, copy, change and share\n"
           "it. There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string HelpText() {
    std::string help = Usage;
    // One pass over the table per group: entries keep their table order inside a group, and the
    // table need not be sorted by group.
    for (int group = 0; group < 4; ++group) {
        help += std::string("\n") + GroupTitles[group] + "\n";
        for (const OptionEntry& entry : BatchOptionTable()) {
            if (static_cast<int>(entry.Group) == group && !entry.Hidden) help += OptionHelp(entry);
        }
    }
    return help + Footer;
}

// Gathers the variable parts in one pass, then splices them in. An option with fixed choices needs
// a branch of its own for its word list; the file options share one branch, as do those with
// nothing to suggest, so for these only a joined pattern is kept. The table must offer at least
// one option for each joined pattern, because bash rejects a case branch with an empty one.
std::string BashCompletionScript() {
    std::string choices, files, typed, fileOperands;
    for (const OptionEntry& entry : BatchOptionTable()) {
        if (entry.Hidden) continue;
        // Comes before the check on Value, so that an option without a value can still turn the
        // operands into file names.
        if (entry.Completion == ValueCompletion::FileOperands)
            Join(fileOperands, '|', CasePattern(entry));
        // Without a value, the next word is an operand or another option, so no branch on prev is
        // needed.
        if (entry.Value == nullptr) continue;
        switch (entry.Completion) {
        case ValueCompletion::Choice:
            choices += "        ";
            choices += CasePattern(entry);
            choices += ")\n            mapfile -t COMPREPLY < <(compgen -W '";
            choices += entry.Choices;
            choices += "' -- \"$cur\")\n            return 0 ;;\n";
            break;
        case ValueCompletion::File: Join(files, '|', CasePattern(entry)); break;
        case ValueCompletion::None: Join(typed, '|', CasePattern(entry)); break;
        case ValueCompletion::FileOperands: break;
        }
    }
    // In the script's loop, "--" breaks out with i below COMP_CWORD, while a full pass ends with
    // them equal. With the cursor on word 3 of "varnix-batch --merge -- a", i stops at 2 and files
    // is 1, so file names are offered. For "--format=cs" the word before the cursor is "=", so
    // prev is taken from two words back and becomes "--format".
    return R"(# bash completion for varnix-batch                          -*- shell-script -*-
# Written by varnix-batch from its option table.

_varnix_batch_files()
{
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}

_varnix_batch()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} i
    # bash splits "--format=cs" into "--format" "=" "cs".
    if [[ $cur == = ]]; then
        cur=
    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
        prev=${COMP_WORDS[COMP_CWORD-2]}
    fi
    COMPREPLY=()
    # The operands are hands, or file names after an option that makes them so.
    local files=
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
        --) break ;;
        )" +
           fileOperands + R"() files=1 ;;
        esac
    done
    if ((i < COMP_CWORD)); then
        # After "--" only operands follow.
        [[ -n $files ]] && _varnix_batch_files
        return 0
    fi
    case $prev in
)" + choices +
           "        " + files + R"()
            _varnix_batch_files
            return 0 ;;
        )" +
           typed +
           R"()
            return 0 ;;
    esac
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W ')" +
           OfferedOptions() + R"(' -- "$cur")
    elif [[ -n $files ]]; then
        _varnix_batch_files
    fi
    return 0
}
complete -F _varnix_batch varnix-batch
)";
}

} // namespace varnix::batch
