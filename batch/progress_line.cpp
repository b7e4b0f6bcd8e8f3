#include "batch/progress_line.h"

#include <algorithm>
#include <cmath>

#include "numbers/number_format.h"
#include "platform/clock.h"

namespace varnix::batch {
namespace {

constexpr int RedrawMilliseconds = 100;
constexpr int DefaultColumns = 80;
// Columns left free at the end of the line: the terminal echoes a Ctrl+C as "^C" where the
// cursor stands, and the line must not wrap then, or it could not be wiped.
constexpr int EchoRoom = 3;

// "812k", "2.1M"
std::string Rate(double perSecond) {
    if (perSecond >= 1e6) return std::string(FormatReal(perSecond / 1e6, 0, 1).View()) + "M";
    if (perSecond >= 1e3) return std::string(FormatReal(perSecond / 1e3, 0, 0).View()) + "k";
    return std::string(FormatReal(perSecond, 0, 0).View());
}

// "0:07", "12:34", "3:02:15"
std::string Duration(double seconds) {
    // Rounded up, so that a remaining 0.2 s still shows as 0:01; 3734.1 s becomes 3735 and prints
    // as 1:02:15.
    const auto whole = static_cast<std::int64_t>(std::ceil(seconds));
    const std::int64_t hours = whole / 3600, minutes = whole / 60 % 60, rest = whole % 60;
    const auto two = [](std::int64_t value) {
        return std::string(value < 10 ? "0" : "") + std::to_string(value);
    };
    if (hours > 0) return std::to_string(hours) + ":" + two(minutes) + ":" + two(rest);
    return std::to_string(minutes) + ":" + two(rest);
}

} // namespace

std::string ProgressText(std::int64_t played, std::int64_t planned, double seconds, int columns) {
    const double done =
        planned > 0 ? static_cast<double>(played) / static_cast<double>(planned) : 1.0;
    std::string figures = "  ";
    // The cast cuts off instead of rounding: 999 of 1000 deals shows 99%.
    figures += FormatInteger(static_cast<std::int64_t>(done * 100), 3).View();
    figures += "%  " + std::to_string(played) + " of " + std::to_string(planned) + " deals";
    // Without a played deal or elapsed time there is no rate to divide by, so the speed and the
    // time left are omitted.
    if (seconds > 0 && played > 0) {
        const double rate = static_cast<double>(played) / seconds;
        figures += "  " + Rate(rate) + " deals/s  " +
                   Duration(static_cast<double>(planned - played) / rate) + " left";
    }
    const int width = (columns > 0 ? columns : DefaultColumns) - EchoRoom;
    // The 2 is for the brackets: 80 columns give a width of 77, and figures of 50 characters leave
    // a bar of 25. On a narrow terminal the bar shrinks to nothing and the cut at the end shortens
    // the figures.
    const int bar = std::max(0, width - static_cast<int>(figures.size()) - 2);
    const int filled = static_cast<int>(done * bar);
    std::string text(1, '[');
    text.append(static_cast<std::size_t>(filled), '#');
    text.append(static_cast<std::size_t>(bar - filled), '.');
    text += ']';
    text += figures;
    if (static_cast<int>(text.size()) > width) text.resize(static_cast<std::size_t>(width));
    return text;
}

ProgressLine::ProgressLine(std::ostream& out, bool shown, int columns)
    : Out(out), Shown(shown), Columns(columns), Start(platform::ClockMilliseconds()),
      LastDrawn(-1) {}

ProgressLine::~ProgressLine() {
    Clear();
}

void ProgressLine::Update(std::int64_t played, std::int64_t planned) {
    if (!Shown) return;
    const std::int64_t now = platform::ClockMilliseconds();
    // The first call and the one that reaches `planned` pass whatever the interval, so the
    // finished state is drawn.
    if (LastDrawn >= 0 && now - LastDrawn < RedrawMilliseconds && played < planned) return;
    LastDrawn = now;
    const std::string text =
        ProgressText(played, planned, static_cast<double>(now - Start) / 1000, Columns);
    Out << '\r' << text << std::string(Width > text.size() ? Width - text.size() : 0, ' ')
        << std::flush;
    Width = text.size();
}

void ProgressLine::Clear() {
    if (!Shown || Width == 0) return;
    // A full line of 77 on 80 columns is wiped with 79 blanks: two cover an echoed "^C", and the
    // last column stays free so that nothing wraps.
    Out << '\r' << std::string(Width + EchoRoom - 1, ' ') << '\r' << std::flush;
    Width = 0;
}

} // namespace varnix::batch
