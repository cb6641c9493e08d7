#include "display/canvas.h"
#include "display/fill.h"
#include "display/line_walk.h"

#include <cstddef>

// The line is planned once (clipped to the grid, see PlanLine) and then
// drawn by the loop that fits its shape, each walking an index with no
// per-pixel bounds test or dispatch.
void CCanvas::DrawLine(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, CColor color) const
{
    if (pixels == nullptr)
        return;
    const CLineWalk walk = PlanLine(x0, y0, x1, y1, width, height);
    if (walk.count == 0)
        return;
    CColor* const out = pixels;

    // Horizontal: one run, filled from its lower end (the same pixels either way).
    if (walk.errorRise == 0 && (walk.majorStep == 1 || walk.majorStep == -1)) {
        const std::ptrdiff_t lowest =
            walk.majorStep == 1 ? walk.start : walk.start - static_cast<std::ptrdiff_t>(walk.count - 1);
        FillPixels(out + lowest, static_cast<std::size_t>(walk.count), color);
        return;
    }
    // Vertical, and 45 degrees (the minor step comes with every pixel): a fixed stride.
    if (walk.errorRise == 0 || walk.errorRise == walk.errorFall) {
        const std::ptrdiff_t stride = walk.majorStep + (walk.errorRise == 0 ? 0 : walk.minorStep);
        std::ptrdiff_t at = walk.start;
        for (std::int64_t i = 0; i < walk.count; ++i, at += stride)
            out[at] = color;
        return;
    }
    // Any other slope: the midpoint walk, the minor step after the pixel. The
    // two halves of the line are walked side by side, each with its own error
    // term: two independent chains of additions overlap in the CPU, so a long
    // line draws in about half the time of one walk.
    const std::int64_t half = walk.count / 2;
    const CLineWalk second = walk.Skip(half);
    const auto set = [out, color](std::ptrdiff_t at) { out[at] = color; };
    CLineWalk::Cursor a = walk.Begin();
    CLineWalk::Cursor b = second.Begin();
    for (std::int64_t i = 0; i < half; ++i) {
        walk.Step(a, set);
        walk.Step(b, set);
    }
    if (second.count > half)  // an odd count leaves one pixel for the second half
        walk.Step(b, set);
}

void CCanvas::DrawStyledLine(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, CColor color,
                             CLineStyle style) const
{
    if (pixels == nullptr)
        return;
    const CLineWalk walk = PlanLine(x0, y0, x1, y1, width, height);
    if (walk.count == 0)
        return;
    // The first pixel inside lies as many steps from (x0, y0) along the major
    // axis as its major coordinate is from x0 (or y0).
    const std::int64_t dx = std::int64_t{x1} - x0;
    const std::int64_t dy = std::int64_t{y1} - y0;
    const bool shallow = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t first = shallow ? walk.start % width - std::int64_t{x0} : walk.start / width - std::int64_t{y0};
    std::int64_t k = first < 0 ? -first : first;
    CColor* const out = pixels;
    walk.ForEach([out, color, style, &k](std::ptrdiff_t at) {
        if (style.Sets(k))
            out[at] = color;
        ++k;
    });
}
