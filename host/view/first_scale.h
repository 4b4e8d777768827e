// The scale a window opens at where the command line names none: the largest at which the
// whole window, picture, side panel, status line, menu bar and frame, fits the screen.
#pragma once

#include <windows.h>

namespace gaugeview {

// The largest scale, smallest_scale to largest_scale, at which a window showing `picture`
// (its size at scale 1) fits `work_area`, its frame, title bar and menu bar adding `frame`
// to the client area; the smallest where none does. The side panel is no reason to go
// smaller: past the screen's height its rows scroll.
int first_scale(SIZE picture, SIZE frame, SIZE work_area);

}  // namespace gaugeview
