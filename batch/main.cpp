#include <iostream>

#include "batch/batch_main.h"
#include "platform/interrupt.h"
#include "platform/standard_streams.h"

int main(int argc, char** argv) {
    namespace platform = varnix::platform;
    varnix::batch::CatchUncaughtErrors();
    platform::CatchInterrupts();
    const varnix::batch::BatchStreams streams{std::cout,
                                              std::cerr,
                                              platform::StandardErrorIsTerminal(),
                                              platform::StandardErrorColumns(),
                                              platform::CharacterSetIsUtf8(),
                                              &std::cin};
    return varnix::batch::BatchMain(argc, argv, streams);
}
