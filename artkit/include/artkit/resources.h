// The frame of a module's art program: each picture is written to the output directory
// (output_folder.h) as <decimal id>.bmp and finally <directory>/bitmaps.rc, the resource
// lines that put the pictures into the module as bitmaps in US English. The resource script
// that includes bitmaps.rc has the directory on its include path:
//
//   int main(int argc, char** argv) {
//       artkit::Resources out(argc, argv);
//       out.add(0x1000, plate());
//       return out.finish();
//   }
#pragma once

#include <string>
#include <vector>

#include "artkit/canvas.h"
#include "artkit/output_folder.h"

namespace artkit {

class Resources {
public:
    Resources(int argc, char** argv);

    void add(int resource_id, const Canvas& picture);
    // Writes bitmaps.rc; returns the program's exit status.
    int finish();

private:
    static std::string file_name(int resource_id);

    OutputFolder folder_;
    std::vector<int> resource_ids_;
};

}  // namespace artkit
