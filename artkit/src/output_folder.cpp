/*
 * The constructor checks the command line and ends the process unless it names a directory, so
 * path_of() and write() can rely on a non-empty one.
 */
#include "artkit/output_folder.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "artkit/bmp.h"

namespace artkit {
namespace {

// The program's name without its directory and extension, for messages.
std::string program_name(int argc, char** argv) {
    std::string_view path = argc > 0 ? argv[0] : "art";
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is
    // kept.
    path = path.substr(path.find_last_of("/\\") + 1);
    // Without ".exe" rfind gives npos and substr keeps everything: out/art.exe and out/art both
    // give art.
    return std::string(path.substr(0, path.rfind(".exe")));
}

}  // namespace

OutputFolder::OutputFolder(int argc, char** argv, std::string_view what_it_draws)
    : program_(program_name(argc, argv)) {
    const std::string usage = "usage: " + program_ + " <output directory>\n" + std::string(what_it_draws) + "\n";
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(usage.c_str(), stdout);
        std::exit(0);
    }
    // A leading '-' counts as a wrong option; a directory so named must be given as ./-name.
    if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
        std::fputs(usage.c_str(), stderr);
        std::exit(2);
    }
    directory_ = argv[1];
}

std::string OutputFolder::path_of(std::string_view file_name) const { return directory_ + "/" + std::string(file_name); }

void OutputFolder::write(std::string_view file_name, const Canvas& picture) const {
    try {
        write_bmp(path_of(file_name), picture);
    } catch (const std::exception& e) {
        fail(std::string(file_name) + ": " + e.what());
    }
}

void OutputFolder::fail(const std::string& message) const {
    std::fprintf(stderr, "%s: %s\n", program_.c_str(), message.c_str());
    std::exit(1);
}

}  // namespace artkit
