// The frame of an art program: it reads its output directory from the command line, writes
// each picture as <directory>/<decimal id>.bmp and finally <directory>/bitmaps.rc, the
// resource lines that put the pictures into the module as bitmaps in US English. The
// resource script that includes bitmaps.rc has the directory on its include path:
//
//   int main(int argc, char** argv) {
//       artkit::Resources out(argc, argv);
//       out.add(0x1000, plate());
//       return out.finish();
//   }
//
// Any failure is reported on stderr as one line naming the program, and the program exits
// with status 1; a wrong command line prints the usage and exits with status 2.
#pragma once

#include <string>
#include <vector>

#include "artkit/canvas.h"

namespace artkit {

class Resources {
public:
    Resources(int argc, char** argv);

    void add(int resource_id, const Canvas& picture);
    // Writes bitmaps.rc; returns the program's exit status.
    int finish();

private:
    [[noreturn]] void fail(const std::string& message) const;
    static std::string file_name(int resource_id);

    std::string program_;
    std::string directory_;
    std::vector<int> resource_ids_;
};

}  // namespace artkit
