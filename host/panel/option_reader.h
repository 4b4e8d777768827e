// A command line's arguments read one at a time, as gaugehost and gaugeview take them: an
// option's value follows it ("--scale 2") or is attached with "=" ("--scale=2"), split at
// the first "=", so that "--token=332=1" gives the value "332=1". An option is known by its
// row of the option table, as the program reading it takes it.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "panel/option_table.h"

namespace commandline {

// A bad argument: its message is the one line the program prints.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class OptionReader {
  public:
    OptionReader(const std::vector<std::string>& arguments, Programs program) : arguments_(arguments), program_(program) {}

    // Moves to the next argument; false after the last. Throws UsageError where the argument
    // before had a value attached that it does not take, and where this one starts with "-"
    // and is no option of the program's.
    bool next();
    // The argument, without a value attached to it.
    const std::string& argument() const { return argument_; }
    // The option the argument is; none for an operand (a module's path).
    std::optional<Option> option() const { return option_; }
    // The option's value: the one attached, or else the next argument. Throws UsageError
    // where there is none.
    const std::string& value();

  private:
    void check_attached_taken() const;

    const std::vector<std::string>& arguments_;
    Programs program_;
    std::optional<Option> option_;
    std::size_t next_ = 0;
    std::string argument_;
    std::optional<std::string> attached_;
    bool attached_taken_ = false;
};

}  // namespace commandline
