// The progress line of a run on standard error: a bar, the deals played, the deals per
// second and the time left, redrawn in place.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace varnix::batch {

// "[########............]  40%  400000 of 1000000 deals  2.1M deals/s  0:03 left", at most
// `columns` - 3 characters wide (the bar takes what the rest leaves), so that the "^C" that
// the terminal echoes for a Ctrl+C fits behind it.
std::string ProgressText(std::int64_t played, std::int64_t planned, double seconds, int columns);

class ProgressLine {
public:
    // Draws nothing unless `shown`; columns is the terminal's width (0 when unknown).
    ProgressLine(std::ostream& out, bool shown, int columns);
    ~ProgressLine();

    // Redraws the line, at most ten times a second.
    void Update(std::int64_t played, std::int64_t planned);
    // Wipes the line, so that what follows starts on a clean line.
    void Clear();

private:
    std::ostream& Out;
    bool Shown;
    int Columns;
    std::int64_t Start;     // clock milliseconds at the start
    std::int64_t LastDrawn; // when the line was last drawn; -1 before the first time
    std::size_t Width = 0;  // of the line drawn last
};

} // namespace varnix::batch
