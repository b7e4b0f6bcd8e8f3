/*
 * Holds the help and version texts and picks the one that the arguments ask for. InfoOptionText
 * prints nothing and returns a view of a constant text, which stays valid for the whole run.
 */
#include "shell/command_line.h"

namespace varnix {
namespace {

constexpr std::string_view HelpText =
    "Usage: varnix [-S] [-N] [-B] [-M]\n"
    "Monte Carlo analyzer for three-card Omaha, full screen in a terminal of at\n"
    "least 80 x 25.\n"
    "\n"
    "Options, each a separate argument, also written with \"/\" and in either case;\n"
    "any other argument is ignored:\n"
    "  -S         no direct screen output (kept for compatibility; the screen\n"
    "             looks the same)\n"
    "  -N         no sound: the warning beep is silent\n"
    "  -B         bright: no colours, plain text in bright white\n"
    "  -M         monochrome: no colours, whatever the terminal can show\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Main menu: M trials, R reports, S license and help, I information file,\n"
    "Q or Esc quit; Up, Down, Home, End, PgUp and PgDn move the bar, Enter chooses.\n"
    "\n"
    "Environment:\n"
    "  NO_COLOR        set and not empty: no colours\n"
    "  VARNIX_PRINTER  where printing goes: a file or device, or \"|command\";\n"
    "                  unset, the file LPT1.PRN in the start-up directory\n"
    "\n"
    "See varnix(1) for the keys of every screen.\n";

// The pieces are joined at compile time, so VARNIX_VERSION has to be defined as a string literal.
constexpr std::string_view VersionText = "varnix " VARNIX_VERSION "\n";

} // namespace

std::optional<std::string_view> InfoOptionText(const std::vector<std::string>& arguments) {
    // The order of the arguments decides: "--version --help" gives the version. The comparison is
    // exact, so "--HELP" matches nothing, although the help text allows either case for the
    // single-letter options.
    for (const std::string& argument : arguments) {
        if (argument == "--help") return HelpText;
        if (argument == "--version") return VersionText;
    }
    return std::nullopt;
}

} // namespace varnix
