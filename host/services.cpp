#include "services.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <utility>
#include <vector>

#include "base/error.h"
#include "gauge.h"
#include "base/journal.h"
#include "base/module_call.h"
#include "base/run_messages.h"
#include "base/text_format.h"

namespace panelhost {

namespace {

// The services take no context: the host ABI gives them only the module's own records. Each
// finds its gauge among the open ones by the root element or the gauge header it is given,
// so that several gauges can be open at once. This list of the open gauges is the host's
// one global.
std::vector<Gauge*> served;

Gauge& by_root(ELEMENT_HEADER* root) {
    for (Gauge* gauge : served) {
        if (&gauge->root() == root) return *gauge;
    }
    throw HostError(hex(word(root)) + " is not the root element of an open gauge");
}

Gauge& by_header(GAUGEHDR* header) {
    for (Gauge* gauge : served) {
        if (&gauge->header() == header) return *gauge;
    }
    throw HostError(hex(word(header)) + " is not the header of an open gauge");
}

// What a service does when it cannot do what it was asked: note the error for the host's
// call into the module to report, or, where the module cannot go on from there, abandon it.
enum class OnError { report, abandon };

// The host serves the thread that calls module code alone: what it keeps for the gauges is
// that thread's.
void refuse_other_threads(Service service) {
    if (!on_host_thread()) end_run("module called " + std::string(service_name(service)) + " from a thread of its own");
}

// Journals the call and runs its body, which may throw. Nothing that needs destroying is
// alive here when the call is abandoned. Every service answers 0, the simulator's "no
// error", which the modules ignore or pass on.
template <class Body>
std::uint32_t serve_call(Service service, std::initializer_list<std::uintptr_t> arguments, OnError on_error,
                         Body&& body) {
    refuse_other_threads(service);
    bool abandon = false;
    try {
        if (Journal* journal = active_journal()) journal->record(ServiceCall{service, arguments});
        body();
    } catch (const std::exception& error) {
        report_error(std::string(service_name(service)) + ": " + error.what());
        abandon = on_error == OnError::abandon;
    }
    if (abandon) abandon_call();
    return 0;
}

std::uint32_t HOST_CALL element_list_query(ELEMENT_HEADER* root) {
    return serve_call(Service::element_list_query, {word(root)}, OnError::report, [&] {
        by_root(root);
    });
}

// The install routine reads the root's image field as soon as this returns: a tree that
// could not be installed leaves the routine nothing to go on with.
std::uint32_t HOST_CALL element_list_install(ELEMENT_HEADER* root, void* resource_file_handle) {
    return serve_call(Service::element_list_install, {word(root), word(resource_file_handle)}, OnError::abandon, [&] {
        by_root(root).install_elements(resource_file_handle);
    });
}

std::uint32_t HOST_CALL element_list_initialize(ELEMENT_HEADER* root) {
    return serve_call(Service::element_list_initialize, {word(root)}, OnError::report, [&] {
        by_root(root);
    });
}

std::uint32_t HOST_CALL element_list_update(ELEMENT_HEADER* root) {
    return serve_call(Service::element_list_update, {word(root)}, OnError::report, [&] {
        by_root(root).update_elements();
    });
}

std::uint32_t HOST_CALL element_list_generate(ELEMENT_HEADER* root, std::uint32_t phase) {
    return serve_call(Service::element_list_generate, {word(root), phase}, OnError::report, [&] {
        by_root(root);
    });
}

std::uint32_t HOST_CALL element_list_plot(ELEMENT_HEADER* root) {
    return serve_call(Service::element_list_plot, {word(root)}, OnError::report, [&] {
        by_root(root).plot_elements();
    });
}

std::uint32_t HOST_CALL element_list_kill(ELEMENT_HEADER* root) {
    return serve_call(Service::element_list_kill, {word(root)}, OnError::report, [&] {
        by_root(root).kill_elements();
    });
}

std::uint32_t HOST_CALL mouse_list_install(MOUSERECT* areas, GAUGEHDR* header, PIXPOINT* size) {
    return serve_call(Service::mouse_list_install, {word(areas), word(header), word(size)}, OnError::report, [&] {
        by_header(header).install_mouse_areas(areas, size);
    });
}

std::uint32_t HOST_CALL mouse_list_register(MOUSERECT* areas, GAUGEHDR* header) {
    return serve_call(Service::mouse_list_register, {word(areas), word(header)}, OnError::report, [&] {
        by_header(header).register_mouse_areas(areas);
    });
}

std::uint32_t HOST_CALL mouse_list_unregister(MOUSERECT* areas, GAUGEHDR* header) {
    return serve_call(Service::mouse_list_unregister, {word(areas), word(header)}, OnError::report, [&] {
        by_header(header).unregister_mouse_areas(areas);
    });
}

// The simulator carries the event out.
std::uint32_t HOST_CALL trigger_key_event(std::uint32_t event, std::uint32_t value) {
    return serve_call(Service::trigger_key_event, {event, value}, OnError::report, [&] {
        if (Journal* journal = active_journal()) {
            journal->record(KeyEvent{.event = event, .value = value, .source = KeySource::module});
        }
    });
}

// A slot with no service. How many arguments its caller pushed is unknown, so the stub
// cannot return to it: it journals the call and abandons it.
template <std::uint32_t offset>
std::uint32_t HOST_CALL unused_slot() {
    refuse_other_threads(Service::unused_slot);
    if (Journal* journal = active_journal()) journal->record(ServiceCall{Service::unused_slot, {offset}});
    report_error("called slot " + hex(offset) + " of the services table, which holds no service");
    abandon_call();
}

template <std::uint32_t offset>
void* unused() {
    return reinterpret_cast<void*>(&unused_slot<offset>);
}

template <std::size_t... slot>
void fill_host_slots(void* (&slots)[sizeof...(slot)], std::index_sequence<slot...>) {
    ((slots[slot] = unused<slot * 4>()), ...);
}

PANELS make_services_table() {
    PANELS table = {
        .host_slots = {},  // below 0x60: the host's own, filled with stubs below
        .element_list_query = element_list_query,
        .element_list_install = element_list_install,
        .element_list_initialize = element_list_initialize,
        .element_list_update = element_list_update,
        .element_list_generate = element_list_generate,
        .element_list_plot = element_list_plot,
        .element_list_erase = unused<0x78>(),
        .element_list_kill = element_list_kill,
        .mouse_list_install = mouse_list_install,
        .mouse_list_register = mouse_list_register,
        .mouse_list_unregister = mouse_list_unregister,
        .panel_window_service = unused<0x8C>(),
        .trigger_key_event = trigger_key_event,
    };
    fill_host_slots(table.host_slots, std::make_index_sequence<std::size(table.host_slots)>());
    return table;
}

}  // namespace

PANELS& services_table() {
    static PANELS table = make_services_table();
    return table;
}

void serve(Gauge& gauge) {
    for (const Gauge* other : served) {
        if (&other->header() == &gauge.header() || &other->root() == &gauge.root()) {
            throw HostError("gauge " + gauge.name() + " is open already");
        }
    }
    served.push_back(&gauge);
}

void stop_serving(const Gauge& gauge) { std::erase(served, &gauge); }

}  // namespace panelhost
