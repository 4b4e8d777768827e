// An empty folder of a test's own for the files it writes, removed again at the end of its
// scope.
#pragma once

#include <filesystem>
#include <string>

namespace gaugetest {

class ScratchFolder {
public:
    // Under the system's temporary folder, named for the test program's process and `name`.
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace gaugetest
