// Which file a path names, so that two names of one file are told apart from two files: a
// second spelling ("a\..\b.txt", "B.TXT", a short name), a hard link or a "\\?\" path of an
// existing file all give its identity.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace panelhost {

// The full path the system makes of `path`, as GetFullPathNameW does; none where it makes none.
std::optional<std::wstring> full_path_name(const std::filesystem::path& path);

class FileIdentity {
  public:
    // An existing file is known by its volume's serial number and its index on that volume;
    // a path that names none yet, by its full path as the system makes it, in upper case,
    // since the system compares names so.
    explicit FileIdentity(const std::filesystem::path& path);
    // The identity `path` has where it names no file: its full path, upper case. Asks the
    // system nothing of the file, so it tells an existing file only from a path that names none.
    static FileIdentity of_name(const std::filesystem::path& path);

    // Whether the path named an existing file.
    bool exists() const { return full_path_.empty(); }

    bool operator==(const FileIdentity&) const = default;

  private:
    FileIdentity() = default;

    std::uint32_t volume_ = 0;
    std::uint64_t index_ = 0;
    std::wstring full_path_;  // empty for an existing file
};

}  // namespace panelhost
