/*
 * Reduces a path to a comparable value: volume serial number and file index when the system can
 * open and query the file, otherwise the upper-cased full path. Either kind leaves the other's
 * fields at their defaults, so the defaulted comparison works across both.
 */
#include "base/file_identity.h"

#include <windows.h>

namespace panelhost {

std::optional<std::wstring> full_path_name(const std::filesystem::path& path) {
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0) return std::nullopt;
    std::wstring full(length, L'\0');
    // The first call returns the size with the terminator, this one the length without it, so the
    // resize drops the terminator: for C:\a, 5 and then 4.
    full.resize(GetFullPathNameW(path.c_str(), length, full.data(), nullptr));
    return full;
}

namespace {

std::wstring upper_full_path(const std::filesystem::path& path) {
    const std::wstring full = full_path_name(path).value_or(path.native());
    // Upper case keeps the length of every character of a path.
    std::wstring upper(full.size(), L'\0');
    LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, full.data(), static_cast<int>(full.size()), upper.data(),
                  static_cast<int>(upper.size()), nullptr, nullptr, 0);
    return upper;
}

}  // namespace

FileIdentity::FileIdentity(const std::filesystem::path& path) {
    // No access asked: only the file's information is read. FILE_FLAG_BACKUP_SEMANTICS opens
    // a folder too.
    const HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    BY_HANDLE_FILE_INFORMATION information;
    const bool known = file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &information);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (known) {
        volume_ = information.dwVolumeSerialNumber;
        // Widened before the shift, since shifting a 32-bit value by 32 is undefined; halves 1 and
        // 2 give 0x100000002.
        index_ = (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
    } else {
        full_path_ = upper_full_path(path);
    }
}

FileIdentity FileIdentity::of_name(const std::filesystem::path& path) {
    FileIdentity named;
    named.full_path_ = upper_full_path(path);
    return named;
}

}  // namespace panelhost
