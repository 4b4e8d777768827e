#include "base/input_file.h"
#include "base/utf8_path.h"

#include <windows.h>

#include <algorithm>
#include <memory>

#include "base/file_identity.h"
#include "base/text_format.h"

namespace panelhost {

namespace {

constexpr const char* not_a_file = "a device or a pipe, not a file";

[[noreturn]] void refuse(const std::filesystem::path& path, const std::string& why) {
    throw InputFileError(panelhost::utf8_text(path) + ": " + why);
}

// What the path names where it is no regular file, checked before it is opened: opening a
// pipe or a device can wait for ever.
void check_before_opening(const std::filesystem::path& path) {
    // A device's name (NUL, COM1, CON, also with a folder or an extension before or after
    // it) and a named pipe have a full path in the device namespace.
    const std::optional<std::wstring> full = full_path_name(path);
    if (!full) refuse(path, "cannot open");
    if (full->starts_with(LR"(\\.\)")) refuse(path, "a device, not a file");
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // A name its folder lists but whose attributes the system does not give is no regular
        // file: Wine answers so for a pipe or a device node of the file system.
        WIN32_FIND_DATAW listed;
        const HANDLE found = path.native().find_first_of(L"*?") == std::wstring::npos
                                 ? FindFirstFileW(path.c_str(), &listed)
                                 : INVALID_HANDLE_VALUE;
        if (found == INVALID_HANDLE_VALUE) refuse(path, "cannot open");
        FindClose(found);
        refuse(path, not_a_file);
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) refuse(path, "a folder, not a file");
}

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<void, HandleCloser>;

}  // namespace

std::string read_input_file(const std::filesystem::path& path, std::uint64_t largest_bytes) {
    check_before_opening(path);
    const FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) refuse(path, "cannot open");
    if (GetFileType(file.get()) != FILE_TYPE_DISK) refuse(path, not_a_file);
    std::string too_large = "more than ";
    too_large += byte_size(largest_bytes) + ", the most an input file may hold";
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size)) refuse(path, "cannot read");
    if (static_cast<std::uint64_t>(size.QuadPart) > largest_bytes) refuse(path, too_large);
    // Read to its end, which may have moved since: past the limit it is refused all the same.
    std::string bytes(static_cast<std::size_t>(size.QuadPart) + 1, '\0');
    std::size_t read = 0;
    for (DWORD got = 1; got > 0; read += got) {
        if (read == bytes.size()) {
            if (read > largest_bytes) refuse(path, too_large);
            bytes.resize(std::min<std::size_t>(bytes.size() * 2, largest_bytes + 1));
        }
        if (!ReadFile(file.get(), bytes.data() + read, static_cast<DWORD>(bytes.size() - read), &got, nullptr)) {
            refuse(path, "cannot read");
        }
    }
    bytes.resize(read);
    return bytes;
}

}  // namespace panelhost
