// The one error the panel host reports: a message that says what went wrong with which
// module, gauge or record, for people to read.
#pragma once

#include <stdexcept>
#include <string>

namespace panelhost {

class HostError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The message for a file offered as a module that the PE reader refuses: "notes.gau: not a
// gauge module: no MZ header".
inline std::string not_a_gauge_module(const std::string& path, const std::string& why) {
    return path + ": not a gauge module: " + why;
}

}  // namespace panelhost
