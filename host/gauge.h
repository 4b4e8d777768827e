// One open gauge of a loaded module, driven as the panel system drives it: its seven
// routines, what the element and mouse services do for it, the pointer over its mouse
// areas, and what the host holds for it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "elements/drawing.h"
#include "elements/element_tree.h"
#include "host_records.h"
#include "mouse/mouse.h"

namespace panelhost {

class Failures;
class Journal;
class Module;
class TokenStore;

class Gauge {
  public:
    // Throws HostError for a header without an element list.
    Gauge(Module& module, GAUGEHDR& header, Journal& journal, const TokenStore& tokens, const Failures& failures);
    ~Gauge();
    Gauge(const Gauge&) = delete;
    Gauge& operator=(const Gauge&) = delete;

    std::string name() const;
    Module& module() const { return module_; }
    GAUGEHDR& header() const { return header_; }
    // The first entry of the header's element list.
    ELEMENT_HEADER& root() const { return root_; }
    // The size in pixels of the background, the root's bitmap, read from the loaded
    // module's resources; none when the module holds no such bitmap.
    std::optional<PIXPOINT> background_size_px() const;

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

    // What the services do for the gauge, which they find by the root element or the
    // header they are given. Each throws HostError.
    // element_list_install: the tree's bitmaps loaded at the drawing scale, its pictures
    // prepared; nothing is left installed when that fails.
    void install_elements(void* resource_file_handle);
    void update_elements();  // element_list_update
    void plot_elements();    // element_list_plot
    void kill_elements();    // element_list_kill
    // mouse_list_install: the list read against the background's size as drawn.
    void install_mouse_areas(const MOUSERECT* list, const PIXPOINT* size);
    void register_mouse_areas(const MOUSERECT* list) { mouse_.register_list(list); }
    void unregister_mouse_areas(const MOUSERECT* list) { mouse_.unregister_list(list); }

    // Points in drawn pixels from the gauge's top-left corner.
    Hover hover(PIXPOINT point) const { return mouse_.hover(point); }
    MouseAction click(PIXPOINT point) { return mouse_.act(point, mouse_flag::left_single); }
    MouseAction drag(PIXPOINT point) { return mouse_.act(point, mouse_flag::left_drag); }
    // A held drag's later point, for the area where the drag began, of the list that
    // `list` names (see MouseAreas::act_on).
    MouseAction drag_on(const MouseArea* area, std::uint64_t list, PIXPOINT point) {
        return mouse_.act_on(area, list, point, mouse_flag::left_drag);
    }

    // The drawing scale, each axis on its own: the image records' sizes, and so the size the
    // install routine hands to mouse_list_install, are the bitmaps' widths times the x scale
    // and heights times the y scale. Takes effect at install.
    void set_scale(Scale scale) { scale_ = scale; }
    Scale scale() const { return scale_; }

    // At night the elements without the bright flag are drawn dimmed. Takes effect at the
    // next draw.
    void set_night(bool night) { night_ = night; }
    bool night() const { return night_; }
    // What the last draw routine drew, from install until kill; no pixels before that.
    const Pixels& picture() const;
    // Which picture that is (GaugeDrawing::frame_number): 0 where there is none.
    std::uint64_t picture_number() const { return drawing_ ? drawing_->frame_number() : 0; }

    const ElementTree& elements() const { return elements_; }
    const MouseAreas& mouse() const { return mouse_; }
    // Whether the element is drawn now, by its failure list and the failed systems.
    bool drawn(const ELEMENT_HEADER& element) const;
    // What the host still holds for the gauge ("3 images", "mouse-area list registered"):
    // empty after install and kill.
    std::vector<std::string> held() const;

  private:
    // Calls the header's routine with the arguments; throws HostError where it names none.
    template <class Routine, class... Arguments>
    void run(const char* routine_name, Routine routine, Arguments... arguments);

    Module& module_;
    GAUGEHDR& header_;
    ELEMENT_HEADER& root_;
    Journal& journal_;
    const TokenStore& tokens_;
    const Failures& failures_;
    Scale scale_;
    bool night_ = false;
    std::unique_ptr<GaugeDrawing> drawing_;  // made at install, dropped at kill
    ElementTree elements_;
    MouseAreas mouse_;
};

}  // namespace panelhost
