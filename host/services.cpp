#include "services.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <utility>
#include <vector>

#include "error.h"
#include "journal.h"
#include "module_call.h"
#include "text_format.h"

namespace panelhost {

namespace {

std::vector<ServedGauge*> served;

ServedGauge& by_root(ELEMENT_HEADER* root) {
    for (ServedGauge* gauge : served) {
        if (gauge->root == root) return *gauge;
    }
    throw HostError(hex(word(root)) + " is not the root element of an open gauge");
}

ServedGauge& by_header(GAUGEHDR* header) {
    for (ServedGauge* gauge : served) {
        if (gauge->header == header) return *gauge;
    }
    throw HostError(hex(word(header)) + " is not the header of an open gauge");
}

// What a service does when it cannot do what it was asked: note the error for the host's
// call into the module to report, or, where the module cannot go on from there, abandon it.
enum class OnError { report, abandon };

// Journals the call and runs its body, which may throw. Nothing that needs destroying is
// alive here when the call is abandoned.
template <class Body>
std::uint32_t serve_call(Service service, std::initializer_list<std::uintptr_t> arguments, OnError on_error,
                         Body&& body) {
    bool abandon = false;
    std::uint32_t result = 0;
    try {
        if (Journal* journal = active_journal()) journal->record(ServiceCall{service, arguments});
        result = body();
    } catch (const std::exception& error) {
        report_error(std::string(service_name(service)) + ": " + error.what());
        abandon = on_error == OnError::abandon;
    }
    if (abandon) abandon_call();
    return result;
}

std::uint32_t HOST_CALL element_list_query(ELEMENT_HEADER* root) {
    return serve_call(Service::element_list_query, {word(root)}, OnError::report, [&] {
        by_root(root);
        return 0u;
    });
}

// The install routine reads the root's image field as soon as this returns: a tree that
// could not be installed leaves the routine nothing to go on with.
std::uint32_t HOST_CALL element_list_install(ELEMENT_HEADER* root, void* resource_file_handle) {
    return serve_call(Service::element_list_install, {word(root), word(resource_file_handle)}, OnError::abandon, [&] {
        ServedGauge& gauge = by_root(root);
        gauge.elements.install(root, resource_file_handle, gauge.scale);
        try {
            gauge.drawing = std::make_unique<GaugeDrawing>(gauge.elements, gauge.scale);
        } catch (...) {
            gauge.elements.kill();
            throw;
        }
        return 0u;
    });
}

std::uint32_t HOST_CALL element_list_initialize(ELEMENT_HEADER* root) {
    return serve_call(Service::element_list_initialize, {word(root)}, OnError::report, [&] {
        by_root(root);
        return 0u;
    });
}

std::uint32_t HOST_CALL element_list_update(ELEMENT_HEADER* root) {
    return serve_call(Service::element_list_update, {word(root)}, OnError::report, [&] {
        ServedGauge& gauge = by_root(root);
        gauge.elements.update(gauge.tokens);
        return 0u;
    });
}

std::uint32_t HOST_CALL element_list_generate(ELEMENT_HEADER* root, std::uint32_t phase) {
    return serve_call(Service::element_list_generate, {word(root), phase}, OnError::report, [&] {
        by_root(root);
        return 0u;
    });
}

std::uint32_t HOST_CALL element_list_plot(ELEMENT_HEADER* root) {
    return serve_call(Service::element_list_plot, {word(root)}, OnError::report, [&] {
        ServedGauge& gauge = by_root(root);
        if (!gauge.drawing) throw HostError("the element tree is not installed");
        gauge.drawing->plot(gauge.elements, gauge.failures, gauge.night);
        return 0u;
    });
}

std::uint32_t HOST_CALL element_list_kill(ELEMENT_HEADER* root) {
    return serve_call(Service::element_list_kill, {word(root)}, OnError::report, [&] {
        ServedGauge& gauge = by_root(root);
        gauge.drawing.reset();
        gauge.elements.kill();
        return 0u;
    });
}

std::uint32_t HOST_CALL mouse_list_install(MOUSERECT* areas, GAUGEHDR* header, PIXPOINT* size) {
    return serve_call(Service::mouse_list_install, {word(areas), word(header), word(size)}, OnError::report, [&] {
        ServedGauge& gauge = by_header(header);
        if (!size) throw HostError("no background size");
        gauge.mouse.set_scale(gauge.scale);
        gauge.mouse.install(areas, *size);
        return 0u;
    });
}

std::uint32_t HOST_CALL mouse_list_register(MOUSERECT* areas, GAUGEHDR* header) {
    return serve_call(Service::mouse_list_register, {word(areas), word(header)}, OnError::report, [&] {
        by_header(header).mouse.register_list(areas);
        return 0u;
    });
}

std::uint32_t HOST_CALL mouse_list_unregister(MOUSERECT* areas, GAUGEHDR* header) {
    return serve_call(Service::mouse_list_unregister, {word(areas), word(header)}, OnError::report, [&] {
        by_header(header).mouse.unregister_list(areas);
        return 0u;
    });
}

// The simulator carries the event out; 0 is its "no error".
std::uint32_t HOST_CALL trigger_key_event(std::uint32_t event, std::uint32_t value) {
    return serve_call(Service::trigger_key_event, {event, value}, OnError::report, [&] {
        if (Journal* journal = active_journal()) {
            journal->record(KeyEvent{.event = event, .value = value, .source = KeySource::module});
        }
        return 0u;
    });
}

// A slot with no service. How many arguments its caller pushed is unknown, so the stub
// cannot return to it: it journals the call and abandons it.
template <std::uint32_t offset>
std::uint32_t HOST_CALL unused_slot() {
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

void serve(ServedGauge& gauge) {
    for (const ServedGauge* other : served) {
        if (other->header == gauge.header || other->root == gauge.root) {
            throw HostError(std::string("gauge ") + (gauge.header->gauge_name ? gauge.header->gauge_name : "") +
                            " is open already");
        }
    }
    served.push_back(&gauge);
}

void stop_serving(const ServedGauge& gauge) { std::erase(served, &gauge); }

}  // namespace panelhost
