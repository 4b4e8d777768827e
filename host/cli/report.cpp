#include "report.h"

#include "elements/icon.h"
#include "elements/needle.h"
#include "elements/slider.h"
#include "elements/string.h"
#include "facts/json_writer.h"
#include "load/module.h"
#include "record_names.h"
#include "text_format.h"

namespace gaugehost {

using panelhost::element_kind;
using panelhost::JsonWriter;

namespace {

std::vector<std::uint32_t> tokens_of(ELEMENT_HEADER& element) {
    std::vector<std::uint32_t> tokens;
    for (const MODULE_VAR* record : element_kind(element.element_type)->token_records(element)) tokens.push_back(record->id);
    return tokens;
}

void write_point(JsonWriter& json, const char* name, PIXPOINT point) {
    json.key(name).begin_object().key("x").value(std::int64_t{point.x}).key("y").value(std::int64_t{point.y}).end_object();
}

void write_hex(JsonWriter& json, const char* name, std::uint32_t value) { json.key(name).value(panelhost::hex(value)); }

}  // namespace

Report::Report(const panelhost::Gauge& gauge)
    : gauge_(gauge), module_path_(gauge.module().path().string()), gauge_name_(gauge.name()) {}

void Report::mouse_action(MouseStep::Kind kind, PIXPOINT point, const panelhost::MouseAction& result) {
    actions_.push_back({kind, point, result.kind, result.event, result.function_result});
}

void Report::hover(PIXPOINT point, const panelhost::Hover& result) {
    hover_ = HoverResult{point, result.area != nullptr, result.cursor, result.help_id};
}

void Report::installed_gauge() {
    scale_ = gauge_.scale();
    const auto& states = gauge_.elements().elements();
    size_ = gauge_.elements().background().dim;
    for (const panelhost::ElementState& state : states) {
        const ELEMENT_HEADER& header = *state.element;
        Element element{.depth = state.depth,
                        .kind = state.kind->name(),
                        .resource_id = header.resource_id,
                        .position = header.position,
                        .image_flags = header.image_flags,
                        .drawn = gauge_.drawn(header),
                        .tokens = tokens_of(*state.element)};
        switch (header.element_type) {
            case ElementKind::static_image: break;
            case ElementKind::icon:
                element.image = state.as<panelhost::IconState>().current_image;
                element.images = panelhost::element_as<ELEMENT_ICON>(header).number_of_images;
                break;
            case ElementKind::slider:
                element.x_value = state.as<panelhost::SliderState>().x_value;
                element.y_value = state.as<panelhost::SliderState>().y_value;
                element.top_left = panelhost::slider_top_left(panelhost::element_as<ELEMENT_SLIDER>(header),
                                                              *element.x_value, *element.y_value, scale_);
                break;
            case ElementKind::needle:
                element.value = state.as<panelhost::NeedleState>().value;
                element.degrees = state.as<panelhost::NeedleState>().degrees;
                break;
            case ElementKind::string:
                element.value = state.as<panelhost::StringState>().readout_value;
                element.text = std::string(state.as<panelhost::StringState>().text->contents());
                break;
        }
        elements_.push_back(std::move(element));
    }
    for (const panelhost::MouseArea& area : gauge_.mouse().areas()) {
        const MOUSERECT& entry = *area.entry;
        areas_.push_back({.kind = area_kind_name(entry.kind),
                          .left = area.left,
                          .top = area.top,
                          .right = area.right,
                          .bottom = area.bottom,
                          .cursor = entry.cursor,
                          .help_id = entry.help_id,
                          .mouse_flags = entry.mouse_flags,
                          .event = entry.event_id,
                          .mouse_function = entry.mouse_function != nullptr});
    }
}

std::string Report::finish(const panelhost::Journal& journal) const {
    JsonWriter json;
    json.begin_object();
    json.key("module").value(module_path_);
    json.key("gauge").begin_object();
    json.key("name").value(gauge_name_);
    json.key("scale").value(scale_);
    json.key("width").value(std::int64_t{size_.x});
    json.key("height").value(std::int64_t{size_.y});
    json.end_object();

    // The tree, root first, each element's children nested in next-list order.
    json.key("elements");
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const Element& element = elements_[i];
        if (i == 0) json.begin_array();
        json.begin_object();
        json.key("kind").value(element.kind);
        if (element.resource_id == -1) {
            json.key("bitmap").null();
        } else {
            write_hex(json, "bitmap", static_cast<std::uint32_t>(element.resource_id));
        }
        write_point(json, "position", element.position);
        write_hex(json, "image_flags", element.image_flags);
        json.key("drawn").value(element.drawn);
        if (!element.tokens.empty()) {
            json.key("tokens").begin_array();
            for (std::uint32_t token : element.tokens) json.value(std::int64_t{token});
            json.end_array();
        }
        if (element.image) json.key("image").value(std::int64_t{*element.image});
        if (element.images) json.key("images").value(std::int64_t{*element.images});
        if (element.x_value) json.key("x_value").value(*element.x_value);
        if (element.y_value) json.key("y_value").value(*element.y_value);
        if (element.top_left) write_point(json, "top_left", *element.top_left);
        if (element.value) json.key("value").value(*element.value);
        if (element.degrees) json.key("degrees").value(*element.degrees);
        if (element.text) json.key("text").value(*element.text);
        const std::size_t next_depth = i + 1 < elements_.size() ? elements_[i + 1].depth : 0;
        if (next_depth > element.depth) {
            json.key("children").begin_array();
            continue;
        }
        json.end_object();
        for (std::size_t depth = element.depth; depth > next_depth; --depth) json.end_array().end_object();
    }
    if (elements_.empty()) json.begin_array();
    json.end_array();

    json.key("mouse_areas").begin_array();
    for (const Area& area : areas_) {
        json.begin_object();
        json.key("kind").value(area.kind);
        json.key("box").begin_object();
        json.key("left").value(std::int64_t{area.left}).key("top").value(std::int64_t{area.top});
        json.key("right").value(std::int64_t{area.right}).key("bottom").value(std::int64_t{area.bottom});
        json.end_object();
        json.key("cursor").value(std::int64_t{static_cast<std::int32_t>(area.cursor)});
        json.key("cursor_name").value(cursor_name(area.cursor));
        write_hex(json, "help_id", area.help_id);
        write_hex(json, "mouse_flags", area.mouse_flags);
        write_hex(json, "key_event", area.event);
        json.key("mouse_function").value(area.mouse_function);
        json.end_object();
    }
    json.end_array();

    json.key("mouse_actions").begin_array();
    for (const Action& action : actions_) {
        json.begin_object();
        json.key("action").value(action.kind == MouseStep::click ? "click" : "drag");
        write_point(json, "point", action.point);
        switch (action.result) {
            case panelhost::MouseAction::Kind::nothing: json.key("result").value("nothing"); break;
            case panelhost::MouseAction::Kind::key_event:
                json.key("result").value("key event");
                write_hex(json, "key_event", action.event);
                break;
            case panelhost::MouseAction::Kind::mouse_function:
                json.key("result").value("mouse function");
                json.key("returned").value(std::int64_t{action.function_result});
                break;
        }
        json.end_object();
    }
    json.end_array();

    if (hover_) {
        json.key("hover").begin_object();
        write_point(json, "point", hover_->point);
        json.key("over_area").value(hover_->over_area);
        json.key("cursor").value(std::int64_t{static_cast<std::int32_t>(hover_->cursor)});
        json.key("cursor_name").value(cursor_name(hover_->cursor));
        write_hex(json, "help_id", hover_->help_id);
        json.end_object();
    }

    json.key("journal").begin_array();
    for (const panelhost::ServiceCall& call : journal.calls()) json.value(panelhost::describe(call));
    json.end_array();

    json.key("key_events").begin_array();
    for (const panelhost::KeyEvent& event : journal.key_events()) {
        json.begin_object();
        write_hex(json, "event", event.event);
        json.key("value").value(std::int64_t{static_cast<std::int32_t>(event.value)});
        json.key("source").value(event.source == panelhost::KeySource::module ? "module" : "mouse area");
        json.end_object();
    }
    json.end_array();

    json.key("left_allocated").begin_array();
    for (const std::string& item : left_allocated_) json.value(item);
    json.end_array();
    json.end_object();
    return json.text();
}

}  // namespace gaugehost
