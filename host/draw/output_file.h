// The files the host writes (pictures, bitmaps, recordings): each written under a temporary
// name beside it and then renamed into place, so that a run that fails part way leaves no
// half-written file, and an existing file is replaced only once the new one is complete.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

namespace panelhost {

// A file written piece by piece, put in place by commit(). One not committed is removed.
class OutputFile {
  public:
    // Opens the temporary file. Each member throws HostError "cannot write <what> <path>"
    // where the file cannot be written.
    OutputFile(std::filesystem::path path, std::string what);
    // The path in UTF-8, as the command line and the dialogs give it.
    OutputFile(const std::string& path, std::string what);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(std::span<const std::uint8_t> bytes);
    // Writes over what was written before, `offset` bytes from the start.
    void write_at(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    const std::filesystem::path& path() const { return path_; }
    // The bytes written so far.
    std::uint64_t size() const { return size_; }
    // Renames the file into place.
    void commit();
    // Removes the file and throws HostError "cannot write <what> <path>: <why>".
    [[noreturn]] void fail(const std::string& why = "");

  private:
    void discard();

    std::filesystem::path path_;
    std::filesystem::path temporary_;
    std::string what_;
    std::ofstream file_;
    std::uint64_t size_ = 0;
    bool committed_ = false;
};

// `bytes` as the whole file at `path`.
void write_output_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, const char* what);

}  // namespace panelhost
