// The window section of a panel.cfg that is read where none is named; a header of its own
// so that what only names it (the viewer's request) does without the panel.cfg reader.
#pragma once

namespace panelhost {

inline constexpr char default_panel_window[] = "Window00";

}  // namespace panelhost
