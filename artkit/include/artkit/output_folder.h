// The frame every art program stands on: the output directory named on its command line,
// into which it writes its pictures as bitmap files (bmp.h).
//
//   int main(int argc, char** argv) {
//       artkit::OutputFolder out(argc, argv, "Draws the plate into the directory as plate.bmp.");
//       out.write("plate.bmp", plate());
//       return 0;
//   }
//
// Any failure is reported on stderr as one line naming the program, and the program exits
// with status 1; a wrong command line prints the usage and exits with status 2, --help
// prints it and exits with status 0.
#pragma once

#include <string>
#include <string_view>

#include "artkit/canvas.h"

namespace artkit {

class OutputFolder {
public:
    // `what_it_draws` is the usage text's second line.
    OutputFolder(int argc, char** argv, std::string_view what_it_draws);

    const std::string& program() const { return program_; }
    // <directory>/<file_name>.
    std::string path_of(std::string_view file_name) const;
    // Writes the picture as <directory>/<file_name>.
    void write(std::string_view file_name, const Canvas& picture) const;
    [[noreturn]] void fail(const std::string& message) const;

private:
    std::string program_;
    std::string directory_;
};

}  // namespace artkit
