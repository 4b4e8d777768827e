#include "panel/panel.h"
#include "base/utf8_path.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/error.h"
#include "base/input_file.h"
#include "base/module_call.h"
#include "base/text_format.h"
#include "draw/raster.h"
#include "load/bmp_file.h"
#include "panel/typed_path.h"

namespace gaugehost {

namespace {

using Severity = PanelProblem::Severity;

// Where the module of a line is not at hand to say, the first size field that gauges carry
// most: the size a mark takes where the line gives none.
constexpr std::int32_t usual_default_width = 100;

// A background of the most pixels a window holds, 24-bit with its rows padded, and its
// headers: a larger file cannot be a window's background.
constexpr std::uint64_t largest_background_bytes = std::uint64_t{4} * panelhost::largest_picture_px + 2048;

// Aspects within 1 % of each other count as the same.
bool same_aspect(double a, double b) { return std::abs(a / b - 1.0) <= 0.01; }

std::string size_text(PIXPOINT size) { return std::to_string(size.x) + " x " + std::to_string(size.y); }

// The path of a file or folder as the system opens it: links and junctions followed, short
// names long. Empty where it cannot be opened.
std::filesystem::path final_path(const std::filesystem::path& path) {
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened too.
    HANDLE handle = CreateFileW(path.wstring().c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return {};
    std::wstring name(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
    if (length >= name.size()) {
        name.resize(length + 1);
        length = GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
    }
    CloseHandle(handle);
    if (length == 0 || length >= name.size()) return {};
    name.resize(length);
    return std::filesystem::path(name);
}

// Whether the module's file as the system opens it lies inside the gauges folder as the
// system opens that: a name that stays inside the folder as written may still lead out of
// it through a link.
bool lies_inside(const std::filesystem::path& module, const std::filesystem::path& folder) {
    // Both as the system spells them ("\\?\C:\..."), so a prefix of whole names compares.
    const std::wstring file_name = final_path(module).native();
    const std::wstring folder_name = final_path(folder).native();
    return !folder_name.empty() && file_name.size() > folder_name.size() + 1 && file_name.starts_with(folder_name) &&
           file_name[folder_name.size()] == L'\\';
}

std::string listed_folders(const std::vector<std::filesystem::path>& folders) {
    std::string list;
    for (const std::filesystem::path& folder : folders) list += (list.empty() ? "" : ", ") + panelhost::utf8_text(folder);
    return list;
}

// The background bitmap's pixels, or the problem that keeps it from being drawn.
std::optional<panelhost::Pixels> read_background(const PanelFile& file, const PanelWindow& window,
                                                 std::vector<PanelProblem>& problems) {
    const std::optional<std::string> name = window.background_file();
    if (!name) return std::nullopt;
    const std::string key = window.background_key();
    const std::filesystem::path path = file_in(file.folder, *name);
    auto refused = [&](const std::string& why) {
        problems.push_back({.severity = Severity::error,
                            .line = window.line_of(key),
                            .message = key + "=" + *name + ": " + why,
                            .window = window.section});
        return std::nullopt;
    };
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) {
        return refused(panelhost::utf8_text(path) + " not found; copy the background there or correct the name");
    }
    std::string bytes;
    try {
        bytes = panelhost::read_input_file(path, largest_background_bytes);
    } catch (const panelhost::InputFileError& error) {
        return refused(error.what());
    }
    try {
        return panelhost::decode_bmp_file(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    } catch (const panelhost::HostError& error) {
        return refused(panelhost::utf8_text(path) + ": " + error.what() + "; save it as an uncompressed 8-bit or 24-bit Windows BMP");
    }
}

// A line's box in window pixels as `sizing` maps it: given w and h, w x h; given w, the
// height that keeps the bitmap's aspect; given neither, the default width and that height.
// Without the bitmap (a gauge not opened), a box of the width and h, or the width square.
struct Box {
    PIXPOINT position;
    PIXPOINT size;
};
Box line_box(const WindowSizing& sizing, const PlacedGauge& line, std::int32_t default_width,
             std::optional<PIXPOINT> bitmap) {
    const std::int32_t width = line.width.value_or(default_width);
    PIXPOINT size = sizing.size_px(PIXPOINT{width, line.height.value_or(width)});
    if (!line.height && bitmap && bitmap->x > 0) size.y = panelhost::scaled_size(bitmap->y, double(size.x) / bitmap->x);
    return {.position = sizing.point_px(line.position), .size = size};
}

// How far the box reaches past the window's edges, told; none where it lies inside.
std::optional<std::string> outside(const Box& box, PIXPOINT window) {
    const std::int64_t right = std::int64_t{box.position.x} + box.size.x, bottom = std::int64_t{box.position.y} + box.size.y;
    if (box.position.x >= window.x || box.position.y >= window.y || right <= 0 || bottom <= 0) {
        return "lies wholly outside the " + size_text(window) + " px window (its box: " + std::to_string(box.position.x) +
               "," + std::to_string(box.position.y) + ", " + size_text(box.size) + " px), so it is not seen; move it inside";
    }
    std::string past;
    auto edge = [&](std::int64_t by, const char* name) {
        if (by > 0) past += (past.empty() ? "" : ", ") + std::to_string(by) + " px past the " + name + " edge";
    };
    edge(-std::int64_t{box.position.x}, "left");
    edge(-std::int64_t{box.position.y}, "top");
    edge(right - window.x, "right");
    edge(bottom - window.y, "bottom");
    if (past.empty()) return std::nullopt;
    return "reaches " + past + " of the " + size_text(window) + " px window; move it or make it smaller";
}

// Opens one line's gauge into the session and tells what keeps it from being drawn as the
// line says.
class LineOpening {
  public:
    LineOpening(panelhost::Session& session, const PanelWindow& window, const WindowSizing& sizing,
                const std::vector<std::filesystem::path>& folders, OpenedWindow& opened)
        : session_(session), window_(window), sizing_(sizing), folders_(folders), opened_(opened) {}

    void open(const PlacedGauge& line) {
        line_ = &line;
        const std::string module_file = line.module + ".gau";
        const auto folder = std::find_if(folders_.begin(), folders_.end(), [&](const std::filesystem::path& folder) {
            std::error_code error;
            return std::filesystem::is_regular_file(file_in(folder, module_file), error);
        });
        if (folder == folders_.end()) {
            return unopened("module " + module_file + " not found in " + listed_folders(folders_) +
                            ": copy it there or correct the name");
        }
        const std::filesystem::path module = file_in(*folder, module_file);
        if (!lies_inside(module, *folder)) {
            return unopened(panelhost::utf8_text(module) + " lies outside the gauges folder " + panelhost::utf8_text(*folder) +
                            ": name a module inside it");
        }
        panelhost::GaugePlacement placement{.module = module,
                                            .gauge = line.gauge,
                                            .position = sizing_.point_px(line.position),
                                            .scale = sizing_.scale};
        const Box given = line_box(sizing_, line, usual_default_width, std::nullopt);
        if (line.width) placement.width_px = given.size.x;
        if (line.height) placement.height_px = given.size.y;
        panelhost::Gauge* gauge = nullptr;
        try {
            gauge = &session_.open(placement);
        } catch (const panelhost::ModuleFault&) {
            throw;  // a run that failed, not a line that is wrong
        } catch (const panelhost::HostError& error) {
            return unopened(std::string(error.what()) + "; correct the line or the module");
        }
        opened(*gauge, module);
    }

  private:
    void problem(Severity severity, const std::string& message) {
        opened_.problems.push_back({.severity = severity,
                                    .line = line_->line,
                                    .message = line_->key + " " + line_->module + "!" + line_->gauge + ": " + message,
                                    .window = window_.section});
    }

    // Marked in its place, with its box as the line gives it.
    void unopened(const std::string& why) {
        problem(Severity::error, "not drawn: " + why);
        const Box box = line_box(sizing_, *line_, usual_default_width, std::nullopt);
        session_.mark_unopened(
            {.gauge = line_->module + "!" + line_->gauge, .position = box.position, .size_px = box.size, .error = why});
        opened_.boxes.push_back({.line = line_, .position_px = box.position, .size_px = box.size, .drawn = false});
    }

    void opened(panelhost::Gauge& gauge, const std::filesystem::path& module) {
        const std::optional<PIXPOINT> bitmap = gauge.background_size_px();
        const std::int32_t default_width = static_cast<std::int32_t>(
            std::min<std::uint32_t>(gauge.header().size_x_mm, std::numeric_limits<std::int32_t>::max()));
        const Box box = line_box(sizing_, *line_, default_width, bitmap);
        const bool sized = bitmap && bitmap->x > 0 && bitmap->y > 0;
        if (sized) {
            // The session scales a gauge by the width it is given; the default width is the
            // header's, known once the gauge is open.
            if (!line_->width) gauge.set_scale(double(box.size.x) / bitmap->x);
            const double larger_scale = std::max(double(box.size.x) / bitmap->x, double(box.size.y) / bitmap->y);
            // A box the gauge cannot be drawn in: the gauge is not drawn, but marked.
            if (!line_->width && default_width <= 0) return withdrawn(gauge, "its header gives no default width; give w");
            if (larger_scale > panelhost::largest_scale) {
                return withdrawn(gauge, "its box of " + size_text(box.size) + " px draws it at " +
                                            panelhost::number(larger_scale) + " times its size, more than " +
                                            panelhost::number(panelhost::largest_scale) + "; make it smaller");
            }
        }
        opened_.origins.push_back({.module = module, .line = line_->line});
        opened_.boxes.push_back({.line = line_, .position_px = box.position, .size_px = box.size, .drawn = true});
        if (!sized) return;
        if (line_->width && line_->height) stretched(*bitmap);
        if (!sizing_.sized) return;
        WindowSizing own = sizing_;
        own.scale = 1.0;
        if (const auto past = outside(line_box(own, *line_, default_width, bitmap), own.pixels)) {
            problem(Severity::warning, *past);
        }
    }

    void withdrawn(panelhost::Gauge& gauge, const std::string& why) {
        session_.withdraw(gauge);
        unopened(why);
    }

    // w and h of another aspect than the bitmap's, told with the h that keeps it.
    void stretched(PIXPOINT bitmap) {
        const double x_px_per_unit = double(sizing_.pixels.x) / sizing_.design.x;
        const double y_px_per_unit = double(sizing_.pixels.y) / sizing_.design.y;
        const double drawn_aspect = (*line_->height * y_px_per_unit) / (*line_->width * x_px_per_unit);
        const double bitmap_aspect = double(bitmap.y) / bitmap.x;
        if (same_aspect(drawn_aspect, bitmap_aspect)) return;
        const int keeping = panelhost::pixel_position(*line_->width * x_px_per_unit * bitmap_aspect / y_px_per_unit);
        problem(Severity::warning, "w " + std::to_string(*line_->width) + " and h " + std::to_string(*line_->height) +
                                       " stretch the gauge (its bitmap is " + size_text(bitmap) + " px); h " +
                                       std::to_string(keeping) + " keeps its shape");
    }

    panelhost::Session& session_;
    const PanelWindow& window_;
    const WindowSizing& sizing_;
    const std::vector<std::filesystem::path>& folders_;
    OpenedWindow& opened_;
    const PlacedGauge* line_ = nullptr;
};

}  // namespace

PIXPOINT WindowSizing::size_px() const { return size_px(design); }

PIXPOINT WindowSizing::point_px(PIXPOINT design_point) const {
    return {panelhost::pixel_position(double(design_point.x) * pixels.x * scale / design.x),
            panelhost::pixel_position(double(design_point.y) * pixels.y * scale / design.y)};
}

PIXPOINT WindowSizing::size_px(PIXPOINT design_size) const { return point_px(design_size); }

WindowLook WindowLook::at_scale(double new_scale) const {
    WindowLook scaled = *this;
    scaled.sizing.scale = new_scale;
    if (scaled.look.size_px) scaled.look.size_px = scaled.sizing.size_px();
    return scaled;
}

WindowLook window_look(const PanelFile& file, const PanelWindow& window, double scale) {
    WindowLook window_look{.look = {.background = window.background_color}};
    std::vector<PanelProblem>& problems = window_look.problems;
    window_look.look.background_picture = read_background(file, window, problems);
    const panelhost::Pixels* background =
        window_look.look.background_picture ? &*window_look.look.background_picture : nullptr;
    if (background) window_look.background_px = PIXPOINT{background->width, background->height};
    const std::optional<PIXPOINT> design = window.size_mm ? window.size_mm : window_look.background_px;
    if (!design) {
        // A size_mm line that could not be read, or a background that could not, is told
        // already.
        if (!window.key_lines.contains("size_mm") && !window.background_file()) {
            problems.push_back({.severity = Severity::error,
                                .line = window.line,
                                .message = "[" + window.section + "] has neither size_mm nor a background to size it; " +
                                           "give size_mm=WIDTH,HEIGHT",
                                .window = window.section});
        }
        // Drawn one pixel a unit, as large as its gauges reach.
        window_look.sizing = {.design = {1, 1}, .pixels = {1, 1}, .sized = false};
        return window_look.at_scale(scale);
    }
    const PIXPOINT pixels = window_look.background_px.value_or(*design);
    if (window.size_mm && background &&
        !same_aspect(double(design->x) / design->y, double(pixels.x) / pixels.y)) {
        const int keeping = panelhost::pixel_position(double(design->x) * pixels.y / pixels.x);
        problems.push_back({.severity = Severity::warning,
                            .line = window.line_of("size_mm"),
                            .message = "size_mm " + std::to_string(design->x) + "," + std::to_string(design->y) +
                                       " is of another aspect than the background's " + size_text(pixels) +
                                       " px, so the gauges are stretched; size_mm " + std::to_string(design->x) + "," +
                                       std::to_string(keeping) + " keeps their shape",
                            .window = window.section});
    }
    window_look.sizing = {.design = *design, .pixels = pixels};
    window_look.look.size_px = pixels;
    return window_look.at_scale(scale);
}

std::vector<std::filesystem::path> modules_folders(const std::optional<std::filesystem::path>& given,
                                                   const std::filesystem::path& panel_cfg) {
    if (given) return {*given};
    std::filesystem::path folder = panel_cfg.parent_path();
    if (folder.empty()) folder = ".";
    std::vector<std::filesystem::path> folders{folder};
    // SIMULATOR\Aircraft\NAME\panel\panel.cfg: the simulator's own Gauges folder is three up.
    const std::filesystem::path simulator_gauges = file_in(file_in(file_in(file_in(folder, ".."), ".."), ".."), "Gauges");
    std::error_code error;
    if (std::filesystem::is_directory(simulator_gauges, error)) folders.push_back(simulator_gauges);
    return folders;
}

OpenedWindow open_window(panelhost::Session& session, const PanelWindow& window, const WindowSizing& sizing,
                         const std::vector<std::filesystem::path>& folders) {
    OpenedWindow opened;
    LineOpening opening(session, window, sizing, folders, opened);
    for (const PlacedGauge& line : window.gauges) opening.open(line);
    return opened;
}

}  // namespace gaugehost
