// Everything an art program draws with: canvas, shapes, paints, lettering, shared parts,
// bitmap output and the frames of an art program.
#pragma once

#include "artkit/bmp.h"
#include "artkit/canvas.h"
#include "artkit/lettering.h"
#include "artkit/output_folder.h"
#include "artkit/parts.h"
#include "artkit/resources.h"
#include "artkit/shading.h"
#include "artkit/shapes.h"
