/*
 * Names service calls for people to read and fills the journal's stores. A key event is counted in
 * the bounded record and, if asked for, also queued for a taker, so emptying the queue leaves the
 * record whole. Nothing here locks.
 */
#include "base/journal.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "base/text_format.h"

namespace panelhost {

std::string_view service_name(Service service) {
    static constexpr std::array<std::string_view, 12> names = {
        "element_list_query",      "element_list_install",  "element_list_initialize",
        "element_list_update",     "element_list_generate", "element_list_plot",
        "element_list_kill",       "mouse_list_install",    "mouse_list_register",
        "mouse_list_unregister",   "trigger_key_event",     "unused_slot",
    };
    // Checks the count only. The value is the index, so names must follow the enumerators' order:
    // element_list_kill is 6 and takes the seventh. A new service goes before unused_slot, which
    // must stay last.
    static_assert(names.size() == static_cast<std::size_t>(Service::unused_slot) + 1);
    return names[static_cast<std::size_t>(service)];
}

ArgumentWords::ArgumentWords(std::initializer_list<std::uintptr_t> words) {
    for (std::uintptr_t word : words) push_back(word);
}

void ArgumentWords::push_back(std::uintptr_t word) {
    // Thrown before the write, so the three words already held stay as they were.
    if (count_ == capacity) throw std::length_error("a service call has at most three arguments");
    words_[count_++] = word;
}

std::uintptr_t ArgumentWords::at(std::size_t i) const {
    if (i >= count_) throw std::out_of_range("no argument " + std::to_string(i));
    return words_[i];
}

std::string describe(const ServiceCall& call) {
    std::string text{service_name(call.service)};
    text += '(';
    for (std::size_t i = 0; i < call.arguments.size(); ++i) {
        if (i > 0) text += ", ";
        text += hex(call.arguments[i]);
    }
    text += ')';
    return text;
}

void Journal::keep(const JournalKeeping& keeping) {
    calls_ = KeptRecords<ServiceCall>(keeping.calls);
    key_events_ = KeptRecords<KeyEvent>(keeping.key_events);
    // Otherwise events queued under the former setting could still be taken.
    untaken_.clear();
    until_taken_ = keeping.until_taken;
}

void Journal::record(KeyEvent event) {
    key_events_.add(event);
    // This queue has no bound: it grows until taken or cleared.
    if (until_taken_) untaken_.push_back(event);
}

void Journal::clear() {
    calls_.clear();
    key_events_.clear();
    untaken_.clear();
}

// Leaves the queue empty, so a second take with nothing recorded between returns no events.
std::vector<KeyEvent> Journal::take_key_events() { return std::exchange(untaken_, {}); }

}  // namespace panelhost
