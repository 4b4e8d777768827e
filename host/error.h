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

}  // namespace panelhost
