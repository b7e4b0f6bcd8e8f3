#include "platform/enlarge_request.h"

#include <sstream>

#include "platform/screen.h"

namespace varnix::platform {

std::vector<std::string> EnlargeRequestLines(int columns, int lines) {
    const std::string text = "Please enlarge the terminal to " + std::to_string(ScreenWidth) +
                             " x " + std::to_string(ScreenHeight) + " (it is " +
                             std::to_string(columns) + " x " + std::to_string(lines) +
                             "). Esc or Ctrl+C quits.";
    std::vector<std::string> wrapped;
    if (columns < 1 || lines < 1) return wrapped;
    const auto width = static_cast<std::size_t>(columns);
    std::istringstream words(text);
    std::string line;
    for (std::string word; words >> word;) {
        if (!line.empty() && line.size() + 1 + word.size() <= width) {
            line += ' ' + word;
            continue;
        }
        if (!line.empty()) wrapped.push_back(line);
        for (; word.size() > width; word.erase(0, width)) wrapped.push_back(word.substr(0, width));
        line = word;
    }
    if (!line.empty()) wrapped.push_back(line);
    if (wrapped.size() > static_cast<std::size_t>(lines)) wrapped.resize(lines);
    return wrapped;
}

bool KeyQuitsWhileTooSmall(KeyStroke key) {
    constexpr KeyStroke CtrlC{3, 0};
    constexpr KeyStroke Esc{27, 0};
    return key == CtrlC || key == Esc;
}

} // namespace varnix::platform
