// glomper-replay: drives the game from a script on a virtual clock, with no window.
#include <csignal>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "headless/replay/facts.h"
#include "headless/replay/script_runner.h"
#include "headless/replay/verify.h"

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // A file-size limit then fails the write, which is told, instead of ending the run.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string frameFolder = ".";
    if (arguments.size() >= 2 && arguments[0] == "--frames") {
        frameFolder = arguments[1];
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    if (arguments.size() == 2 && arguments[0] == "--verify") {
        return glomper::VerifyReplayFile(arguments[1], std::cout, std::cerr);
    }
    if (arguments.size() > 1) {
        std::cerr
            << "usage: glomper-replay [--frames FOLDER] [SCRIPT]   (standard input when absent or "
               "-; the frames go into the current folder unless FOLDER is named)\n"
               "       glomper-replay --facts   (the code's numbers the tests need, as JSON)\n"
               "       glomper-replay --verify REPLAY\n";
        return 2;
    }
    const std::string path = arguments.empty() ? "-" : arguments[0];
    if (path == "--facts") {
        std::cout << glomper::FactsJson() << '\n';
        return 0;
    }
    std::ifstream file;
    if (path != "-") {
        file.open(path);
        if (!file) {
            std::cerr << "glomper-replay: cannot open " << path << '\n';
            return 2;
        }
    }
    std::istream& script = path == "-" ? std::cin : file;

    auto session = std::make_unique<glomper::ReplaySession>();
    session->frameFolder = frameFolder;
    // Told at once, beside the dump on standard output, which stays as it is.
    session->platform.onProblem = [](std::string_view message) {
        std::cerr << "glomper-replay: " << message << std::endl;
    };
    glomper::StartSession(*session);
    std::string error;
    const glomper::RunResult result = glomper::RunScript(script, std::cout, *session, error);
    std::cout.flush();
    if (!error.empty()) {
        std::cerr << "glomper-replay: " << error << '\n';
    }
    return glomper::ExitCodeOf(result);
}
