/*
 * Writes each picture as it is added and keeps its id, so that finish(), called after the last
 * add(), can list them in that order.
 */
#include "artkit/resources.h"

#include <fstream>

namespace artkit {

Resources::Resources(int argc, char** argv)
    : folder_(argc, argv,
              "Draws the module's bitmaps into the directory as <id>.bmp and writes bitmaps.rc, "
              "which names them as bitmap resources.") {}

std::string Resources::file_name(int resource_id) { return std::to_string(resource_id) + ".bmp"; }

void Resources::add(int resource_id, const Canvas& picture) {
    folder_.write(file_name(resource_id), picture);
    // A repeated id would overwrite its file and be listed twice.
    resource_ids_.push_back(resource_id);
}

int Resources::finish() {
    const std::string path = folder_.path_of("bitmaps.rc");
    std::ofstream rc(path, std::ios::trunc);
    rc << "// The module's bitmaps, written by " << folder_.program() << ".\n";
    rc << "LANGUAGE 0x09, 0x01\n";
    // Bare file names: the resource compiler finds them on the include path that finds
    // bitmaps.rc itself.
    for (int id : resource_ids_) rc << id << " BITMAP \"" << file_name(id) << "\"\n";
    rc.close();
    // Tested after close(), which flushes, so this one check catches a failed open, write or
    // flush.
    if (!rc) folder_.fail("cannot write " + path);
    return 0;
}

}  // namespace artkit
