/*
 * Drives one gauge: calls the routines its header names through call_module, and does the element
 * and mouse work for it. install_elements loads the tree and then builds the drawing from it;
 * plot_elements needs that drawing, picture reads its frame, and kill_elements drops both. The
 * gauge keeps only references to its module, header, journal, tokens and failures, so they must
 * outlive it.
 */
#include "gauge.h"
#include "base/utf8_path.h"

#include "base/error.h"
#include "base/failures.h"
#include "elements/images.h"
#include "load/module.h"
#include "base/module_call.h"
#include "base/stdcall_call.h"

namespace panelhost {

namespace {

// Called while the constructor binds root_, so a header with a null list or a null first entry
// throws before a Gauge exists.
ELEMENT_HEADER& root_of(const GAUGEHDR& header, const Module& module) {
    if (!header.elements_list || !header.elements_list[0]) {
        throw HostError(panelhost::utf8_text(module.path()) + ": gauge " + (header.gauge_name ? header.gauge_name : "") +
                        " has no element list");
    }
    return *header.elements_list[0];
}

}  // namespace

// mouse_ is built from name(), which reads header_; this works because header_ is declared, and so
// initialised, before mouse_.
Gauge::Gauge(Module& module, GAUGEHDR& header, Journal& journal, const TokenStore& tokens, const Failures& failures)
    : module_(module),
      header_(header),
      root_(root_of(header, module)),
      journal_(journal),
      tokens_(tokens),
      failures_(failures),
      elements_(journal),
      mouse_(journal, name()) {}

Gauge::~Gauge() = default;

std::string Gauge::name() const { return header_.gauge_name ? header_.gauge_name : ""; }

std::optional<PIXPOINT> Gauge::background_size_px() const {
    return bitmap_size_px(module_.handle(), root_.resource_id);
}

template <class Routine, class... Arguments>
void Gauge::run(const char* routine_name, Routine routine, Arguments... arguments) {
    // A null routine is refused here, before call_module is entered.
    if (!routine) throw HostError(name() + ": the header names no " + routine_name + " routine");
    call_module(journal_, [&] { return name() + " " + routine_name; }, [&] { call_stdcall(routine, arguments...); });
}

void Gauge::query() { run("query", header_.query_routine); }
void Gauge::install() { install(module_.handle()); }
void Gauge::install(void* handle) { run("install", header_.install_routine, handle); }
void Gauge::initialize() { run("initialize", header_.initialize_routine); }
void Gauge::update() { run("update", header_.update_routine); }
void Gauge::generate(std::uint32_t phase) { run("generate", header_.generate_routine, phase); }
void Gauge::draw() { run("draw", header_.draw_routine); }
void Gauge::kill() { run("kill", header_.kill_routine); }

void Gauge::install_elements(void* resource_file_handle) {
    elements_.install(&root_, resource_file_handle, scale_);
    try {
        // Built second because it takes the installed tree. If it throws, the tree is killed
        // again, so a failed install leaves no half-installed gauge.
        drawing_ = std::make_unique<GaugeDrawing>(elements_, scale_);
    } catch (...) {
        elements_.kill();
        throw;
    }
}

void Gauge::update_elements() { elements_.update(tokens_); }

void Gauge::plot_elements() {
    if (!drawing_) throw HostError("the element tree is not installed");
    drawing_->plot(elements_, failures_, night_);
}

void Gauge::kill_elements() {
    // The reverse of the install order: the drawing was made from the tree, so it goes first.
    drawing_.reset();
    elements_.kill();
}

void Gauge::install_mouse_areas(const MOUSERECT* list, const PIXPOINT* size) {
    if (!size) throw HostError("no background size");
    // The list is followed to its end_of_list entry inside the module before mouse_ reads it. A
    // null list skips this check and is passed on as it is.
    if (list && !module_.image().holds_list(list, [](const MOUSERECT& entry) { return entry.kind == MouseAreaKind::end_of_list; })) {
        throw HostError("the mouse-area list does not end inside the module's readable sections");
    }
    mouse_.set_scale(scale_);
    mouse_.install(list, *size);
}

const Pixels& Gauge::picture() const {
    // Static because the function returns a reference, which must stay valid after the call even
    // when there is no drawing.
    static const Pixels none;
    return drawing_ ? drawing_->frame() : none;
}

bool Gauge::drawn(const ELEMENT_HEADER& element) const { return !failures_.hide(element.failure_record); }

std::vector<std::string> Gauge::held() const {
    std::vector<std::string> held = elements_.held();
    if (drawing_) held.push_back("drawing");
    // A registered list is tested for first, so it gives one entry and not a second one for being
    // installed.
    if (mouse_.registered()) {
        held.push_back("mouse-area list registered");
    } else if (mouse_.installed()) {
        held.push_back("mouse-area list installed");
    }
    return held;
}

}  // namespace panelhost
