// Text between the viewer's UTF-8 strings and the UTF-16 of Windows's wide calls.
#pragma once

#include "base/utf8_path.h"

namespace gaugeview {

using panelhost::utf8;
using panelhost::wide;

}  // namespace gaugeview
