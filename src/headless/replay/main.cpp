// glomper-replay: drives the game from a script on a virtual clock, with no window.
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "headless/replay/facts.h"
#include "headless/replay/script_runner.h"
#include "headless/replay/verify.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--verify") {
        return glomper::VerifyReplayFile(argv[2], std::cout, std::cerr);
    }
    if (argc > 2 || (argc == 2 && std::string(argv[1]).starts_with("--") &&
                     std::string(argv[1]) != "--facts")) {
        std::cerr
            << "usage: glomper-replay [SCRIPT]   (standard input when absent or -)\n"
               "       glomper-replay --facts   (the code's numbers the tests need, as JSON)\n"
               "       glomper-replay --verify REPLAY\n";
        return 2;
    }
    const std::string path = argc == 2 ? argv[1] : "-";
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
