/*
 * Walks the arguments with one index, next_, which both next() and value() advance, so a caller
 * must take an option's value before it asks for the next argument.
 */
#include "panel/option_reader.h"

namespace commandline {

bool OptionReader::next() {
    // Comes first because the lines below overwrite argument_ and attached_, which the check and
    // its message still need.
    check_attached_taken();
    if (next_ >= arguments_.size()) return false;
    argument_ = arguments_[next_++];
    attached_.reset();
    attached_taken_ = false;
    if (const auto equals = argument_.find('='); argument_.starts_with("--") && equals != std::string::npos) {
        attached_ = argument_.substr(equals + 1);
        argument_.resize(equals);
    }
    option_ = find_option(argument_, program_);
    if (!option_ && argument_.starts_with("-")) throw UsageError("unknown option: " + argument_ + " (see --help)");
    return true;
}

const std::string& OptionReader::value() {
    if (attached_) {
        attached_taken_ = true;
        return *attached_;
    }
    if (next_ >= arguments_.size()) throw UsageError(argument_ + ": missing its value");
    return arguments_[next_++];
}

void OptionReader::check_attached_taken() const {
    if (attached_ && !attached_taken_) throw UsageError(argument_ + ": takes no value");
}

}  // namespace commandline
