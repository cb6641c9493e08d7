#pragma once

#include "display/color.h"
#include "geometry/vec2.h"

#include <cstdint>

// Shapes are arrays of points given as pointer and count, in shape
// coordinates: pixels with the origin at the centre (320, 240) of the window
// and y pointing down. The transforms change the points in place; a count of 0
// or less leaves them alone.

// The shape origin in pixels: the centre of the 640 x 480 window, fixed
// numbers rather than the screen's size.
inline constexpr double kShapeOriginX = 320.0;
inline constexpr double kShapeOriginY = 240.0;

void TranslatePoints(CVec2* points, std::int32_t count, CVec2 offset);
void ScalePoints(CVec2* points, std::int32_t count, CVec2 factor);
// Turns every point about the shape's origin (0, 0).
void RotatePoints(CVec2* points, std::int32_t count, float radians);

// Draws the closed outline points[0] - points[1] - ... - points[count - 1] -
// points[0] on g_screen. A line with an end point that has no pixel
// coordinate (not finite, or beyond the 32-bit range) is left out.
void DrawPolygon(const CVec2* points, std::int32_t count, CColor color);
