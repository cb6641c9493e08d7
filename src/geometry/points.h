#pragma once

#include "display/canvas.h"
#include "display/color.h"
#include "geometry/vec2.h"

#include <cstdint>

// Shapes are arrays of points given as pointer and count, in shape
// coordinates: pixels with the origin at the centre of the canvas they are
// drawn on (width / 2, height / 2: (320, 240) in the window) and y pointing
// down. The transforms change the points in place; a count of 0 or less
// leaves them alone.

void TranslatePoints(CVec2* points, std::int32_t count, CVec2 offset);
// Multiplies every point by `factor`, component by component: kept beside its
// two siblings as the shapes' third transform, though the scene uses two.
void ScalePoints(CVec2* points, std::int32_t count, CVec2 factor);
// Turns every point about the shape's origin (0, 0).
void RotatePoints(CVec2* points, std::int32_t count, float radians);

// Draws the closed outline points[0] - points[1] - ... - points[count - 1] -
// points[0] on `target`. A line with an end point that has no pixel
// coordinate (not finite, or beyond the 32-bit range) is left out.
void DrawPolygon(const CCanvas& target, const CVec2* points, std::int32_t count, CColor color);
// The same outline in a line style: each side's pixels that `style` sets,
// counted from the side's first point.
void DrawPolygon(const CCanvas& target, const CVec2* points, std::int32_t count, CColor color, CLineStyle style);
