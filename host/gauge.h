// One open gauge of a loaded module, driven as the panel system drives it: its seven
// routines, the pointer over its mouse areas, and what the host holds for it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "elements/drawing.h"
#include "elements/element_tree.h"
#include "host_records.h"
#include "mouse/mouse.h"
#include "services.h"

namespace panelhost {

class Failures;
class Journal;
class Module;
class TokenStore;

class Gauge {
  public:
    // Throws HostError for a header without an element list, or a gauge open already.
    Gauge(Module& module, GAUGEHDR& header, Journal& journal, const TokenStore& tokens, const Failures& failures);
    ~Gauge();
    Gauge(const Gauge&) = delete;
    Gauge& operator=(const Gauge&) = delete;

    std::string name() const;
    Module& module() const { return module_; }
    GAUGEHDR& header() const { return header_; }
    // The first entry of the header's element list.
    ELEMENT_HEADER& root() const { return *served_.root; }

    // The gauge routines. Each throws HostError naming what the services met meanwhile,
    // or when the module had to be abandoned.
    void query();
    void install();  // with the module's own handle as the resource-file handle
    void install(void* resource_file_handle);
    void initialize();
    void update();
    void generate(std::uint32_t phase);
    void draw();
    void kill();

    // Points in drawn pixels from the gauge's top-left corner.
    Hover hover(PIXPOINT point) const { return mouse_.hover(point); }
    MouseAction click(PIXPOINT point) { return mouse_.act(point, mouse_flag::left_single); }
    MouseAction drag(PIXPOINT point) { return mouse_.act(point, mouse_flag::left_drag); }

    // The drawing scale: the image records' sizes, and so the size the install routine
    // hands to mouse_list_install, are the bitmaps' times this. Takes effect at install.
    void set_scale(double scale) { scale_ = scale; }
    double scale() const { return scale_; }

    // At night the elements without the bright flag are drawn dimmed. Takes effect at the
    // next draw.
    void set_night(bool night) { night_ = night; }
    bool night() const { return night_; }
    // What the last draw routine drew, from install until kill; no pixels before that.
    const Pixels& picture() const;

    const ElementTree& elements() const { return elements_; }
    const MouseAreas& mouse() const { return mouse_; }
    // Whether the element is drawn now, by its failure list and the failed systems.
    bool drawn(const ELEMENT_HEADER& element) const;
    // What the host still holds for the gauge ("3 images", "mouse-area list registered"):
    // empty after install and kill.
    std::vector<std::string> held() const;

  private:
    template <class Call>
    void run(const char* routine, bool present, Call&& call);

    Module& module_;
    GAUGEHDR& header_;
    Journal& journal_;
    const Failures& failures_;
    double scale_ = 1.0;
    bool night_ = false;
    std::unique_ptr<GaugeDrawing> drawing_;
    ElementTree elements_;
    MouseAreas mouse_;
    ServedGauge served_;
};

}  // namespace panelhost
