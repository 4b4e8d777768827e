// Everything an art program draws with: canvas, shapes, paints, lettering, bitmap output and
// the resource frame.
#pragma once

#include "artkit/bmp.h"
#include "artkit/canvas.h"
#include "artkit/lettering.h"
#include "artkit/resources.h"
#include "artkit/shading.h"
#include "artkit/shapes.h"
