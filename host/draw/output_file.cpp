/*
 * Writes a file's bytes under a temporary name and moves them into place at the end. The calls run
 * in the order construct, write or write_at, commit. Stream and rename errors go through fail,
 * which removes the temporary file before it throws; the destructor removes it where commit was
 * not reached.
 */
#include "draw/output_file.h"
#include "base/utf8_path.h"

#include "base/error.h"

namespace panelhost {

OutputFile::OutputFile(std::filesystem::path path, std::string what)
    : path_(std::move(path)), temporary_(path_), what_(std::move(what)) {
    temporary_ += ".partial";
    file_.open(temporary_, std::ios::binary | std::ios::trunc);
    // No destructor runs for an object whose constructor throws, so the cleanup has to happen in
    // fail.
    if (!file_) fail();
}

OutputFile::OutputFile(const std::string& path, std::string what) : OutputFile(utf8_path(path), std::move(what)) {}

OutputFile::~OutputFile() {
    if (!committed_) discard();
}

void OutputFile::write(std::span<const std::uint8_t> bytes) {
    file_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file_) fail();
    size_ += bytes.size();
}

void OutputFile::write_at(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    file_.seekp(static_cast<std::streamoff>(offset));
    file_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Back to the end, so that the next write appends: after 100 bytes and 4 patched at offset 0,
    // it lands at 100, not at 4.
    file_.seekp(0, std::ios::end);
    if (!file_) fail();
}

void OutputFile::commit() {
    // Closed before the rename because closing flushes the stream's buffer, and a failed last
    // write shows only here.
    file_.close();
    if (!file_) fail();
    std::error_code renamed;
    std::filesystem::rename(temporary_, path_, renamed);
    if (renamed) fail(renamed.message());
    committed_ = true;
}

void OutputFile::fail(const std::string& why) {
    discard();
    throw HostError("cannot write " + what_ + " " + utf8_text(path_) + (why.empty() ? "" : ": " + why));
}

void OutputFile::discard() {
    if (file_.is_open()) file_.close();
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
}

void write_output_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, const char* what) {
    OutputFile file(path, what);
    file.write(bytes);
    file.commit();
}

}  // namespace panelhost
