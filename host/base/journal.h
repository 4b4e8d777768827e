// What the modules asked of the host, in order: every service call with its arguments, every
// key event sent to the simulator, and every call into a slot of the services table that
// holds no service.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/kept_records.h"

namespace panelhost {

enum class Service : std::uint8_t {
    element_list_query,
    element_list_install,
    element_list_initialize,
    element_list_update,
    element_list_generate,
    element_list_plot,
    element_list_kill,
    mouse_list_install,
    mouse_list_register,
    mouse_list_unregister,
    trigger_key_event,
    unused_slot,  // the one argument is the slot's byte position in the table
};

std::string_view service_name(Service service);

// A service call's arguments as the 32-bit words the module passed, pointers as addresses:
// at most three, kept in the record itself so that journalling a call allocates nothing.
class ArgumentWords {
  public:
    static constexpr std::size_t capacity = 3;

    ArgumentWords() = default;
    ArgumentWords(std::initializer_list<std::uintptr_t> words);

    void push_back(std::uintptr_t word);
    std::size_t size() const { return count_; }
    std::uintptr_t operator[](std::size_t i) const { return words_[i]; }
    std::uintptr_t at(std::size_t i) const;
    const std::uintptr_t* begin() const { return words_.data(); }
    const std::uintptr_t* end() const { return words_.data() + count_; }

    bool operator==(const ArgumentWords& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

  private:
    std::array<std::uintptr_t, capacity> words_{};
    std::size_t count_ = 0;
};

struct ServiceCall {
    Service service;
    ArgumentWords arguments;

    bool operator==(const ServiceCall&) const = default;
};

// "element_list_generate(0x6a3c1000, 0x0)"
std::string describe(const ServiceCall& call);

enum class KeySource : std::uint8_t {
    mouse_area,  // a mouse area's fixed event, sent by the host itself
    module,      // trigger_key_event, called by the module's own code
};

struct KeyEvent {
    std::uint32_t event;
    std::uint32_t value;
    KeySource source;

    bool operator==(const KeyEvent&) const = default;
};

// What a journal keeps of what it records, besides counting all of it.
struct JournalKeeping {
    std::size_t calls = most_records_kept;       // the first so many service calls
    std::size_t key_events = most_records_kept;  // the first so many key events
    // Whether it also holds every key event until take_key_events takes it, for whoever acts
    // on them (the aircraft), whatever it keeps.
    bool until_taken = false;
};

class Journal {
  public:
    // Forgets every record, and keeps as told from now on.
    void keep(const JournalKeeping& keeping);
    void record(ServiceCall call) { calls_.add(std::move(call)); }
    void record(KeyEvent event);
    // Forgets every record, kept, counted or not yet taken.
    void clear();

    const std::vector<ServiceCall>& calls() const { return calls_.records(); }
    const std::vector<KeyEvent>& key_events() const { return key_events_.records(); }
    // Every record made, kept or not.
    std::uint64_t calls_recorded() const { return calls_.added(); }
    std::uint64_t key_events_recorded() const { return key_events_.added(); }
    // The key events recorded since they were last taken, in order; none unless kept until
    // taken.
    std::vector<KeyEvent> take_key_events();

  private:
    KeptRecords<ServiceCall> calls_;
    KeptRecords<KeyEvent> key_events_;
    bool until_taken_ = false;
    std::vector<KeyEvent> untaken_;
};

// A pointer as the module's argument word.
inline std::uintptr_t word(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

}  // namespace panelhost
