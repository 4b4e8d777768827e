/*
 * Checks the command line, writes each picture as it is added and lists the written ones in a
 * resource script at the end. The ids gathered by add() are what finish() prints, so finish() has
 * to come after the last add(). Errors do not reach the caller: they end the process through
 * fail() or the usage exits.
 */
#include "artkit/resources.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string_view>

#include "artkit/bmp.h"

namespace artkit {

namespace {

// The program's name without its directory and extension, for messages.
std::string program_name(int argc, char** argv) {
    std::string_view path = argc > 0 ? argv[0] : "art";
    // Without a separator find_last_of() gives npos, and npos + 1 wraps to 0, which keeps the
    // whole name.
    path = path.substr(path.find_last_of("/\\") + 1);
    return std::string(path.substr(0, path.rfind(".exe")));
}

}  // namespace

Resources::Resources(int argc, char** argv) : program_(program_name(argc, argv)) {
    const std::string usage = "usage: " + program_ + " <output directory>\n"
                              "Draws the module's bitmaps into the directory as <id>.bmp and "
                              "writes bitmaps.rc, which names them as bitmap resources.\n";
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(usage.c_str(), stdout);
        std::exit(0);
    }
    // The count is tested first, so argv[1] is read only when it exists. A leading dash is taken
    // for a mistyped option, not a directory.
    if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
        std::fputs(usage.c_str(), stderr);
        std::exit(2);
    }
    directory_ = argv[1];
}

std::string Resources::file_name(int resource_id) { return std::to_string(resource_id) + ".bmp"; }

void Resources::add(int resource_id, const Canvas& picture) {
    try {
        write_bmp(directory_ + "/" + file_name(resource_id), picture);
    } catch (const std::exception& e) {
        fail("bitmap " + std::to_string(resource_id) + ": " + e.what());
    }
    // Reached only after the file was written, so the script names no picture that failed. Ids are
    // listed in the order they were added.
    resource_ids_.push_back(resource_id);
}

int Resources::finish() {
    const std::string path = directory_ + "/bitmaps.rc";
    std::ofstream rc(path, std::ios::trunc);
    rc << "// The module's bitmaps, written by " << program_ << ".\n";
    rc << "LANGUAGE 0x09, 0x01\n";
    // Bare file names: the resource compiler finds them on the include path that finds
    // bitmaps.rc itself.
    for (int id : resource_ids_) rc << id << " BITMAP \"" << file_name(id) << "\"\n";
    // Closing flushes the buffered text, so a late write error shows in the test that follows.
    rc.close();
    if (!rc) fail("cannot write " + path);
    return 0;
}

void Resources::fail(const std::string& message) const {
    std::fprintf(stderr, "%s: %s\n", program_.c_str(), message.c_str());
    std::exit(1);
}

}  // namespace artkit
