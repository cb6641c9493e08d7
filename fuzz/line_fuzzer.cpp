#include "geometry/points.h"
#include "support/guarded_canvas.h"
#include "support/reference_line.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

// Drives DrawLine and DrawPolygon with arbitrary input: any 32-bit
// coordinates, any float (non-finite and huge ones too). Each draw goes into a
// buffer fenced by guard words; nothing outside may change, and the pixels
// inside must be exactly the closed-form line's pixels there.

namespace {

constexpr std::uint32_t kInk = 0xFF00FF00U;

using Lines = std::vector<std::array<std::int64_t, 4>>;

void Check(const qtest::GuardedCanvas& buffer, std::int32_t width, std::int32_t height, const Lines& lines)
{
    if (!buffer.GuardsIntact()) {
        std::fprintf(stderr, "wrote outside the buffer\n");
        std::abort();
    }
    std::vector<std::uint32_t> expected(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                        qtest::GuardedCanvas::kBlank);
    for (const auto& l : lines)
        for (const qtest::Point& p : qtest::ReferenceLineInside(l[0], l[1], l[2], l[3], width, height))
            expected[static_cast<std::size_t>(p.y * width + p.x)] = kInk;
    if (buffer.Words() != expected) {
        std::fprintf(stderr, "pixels differ from the reference line\n");
        std::abort();
    }
}

void FuzzLine(FuzzedDataProvider& data)
{
    const auto width = data.ConsumeIntegralInRange<std::int32_t>(1, 48);
    const auto height = data.ConsumeIntegralInRange<std::int32_t>(1, 48);
    const auto x0 = data.ConsumeIntegral<std::int32_t>();
    const auto y0 = data.ConsumeIntegral<std::int32_t>();
    const auto x1 = data.ConsumeIntegral<std::int32_t>();
    const auto y1 = data.ConsumeIntegral<std::int32_t>();
    qtest::GuardedCanvas buffer(width, height);
    buffer.Canvas().DrawLine(x0, y0, x1, y1, CColor(kInk));
    Check(buffer, width, height, {{x0, y0, x1, y1}});
}

// The polygon's pixel coordinate: the double sum truncated, if it has one.
std::optional<std::int64_t> Pixel(float v, double offset)
{
    const double sum = static_cast<double>(v) + offset;
    if (!std::isfinite(sum) || std::trunc(sum) < -2147483648.0 || std::trunc(sum) > 2147483647.0)
        return std::nullopt;
    return static_cast<std::int64_t>(std::trunc(sum));
}

// Polygons land on a small canvas, so that an input costs what it draws, not
// a whole window to compare: DrawPolygon maps shape (0, 0) to the canvas's
// centre pixel (width / 2, height / 2), and the "near" coordinates lie about
// the canvas, a margin beyond its edges.
void FuzzPolygon(FuzzedDataProvider& data)
{
    const auto width = data.ConsumeIntegralInRange<std::int32_t>(1, 48);
    const auto height = data.ConsumeIntegralInRange<std::int32_t>(1, 48);
    const auto count = data.ConsumeIntegralInRange<std::int32_t>(0, 6);
    std::vector<CVec2> points;
    // Either any float at all, or one near the screen, so that lines get drawn.
    const auto coordinate = [&data](std::int32_t size) {
        const std::int32_t half = size / 2;
        const auto centre = static_cast<float>(half);
        const float margin = 16.0F;
        return data.ConsumeBool()
                   ? data.ConsumeFloatingPoint<float>()
                   : data.ConsumeFloatingPointInRange(-centre - margin, -centre + static_cast<float>(size) + margin);
    };
    for (std::int32_t i = 0; i < count; ++i) {
        const float x = coordinate(width);
        const float y = coordinate(height);
        points.emplace_back(x, y);
    }
    qtest::GuardedCanvas buffer(width, height);
    DrawPolygon(buffer.Canvas(), points.data(), count, CColor(kInk));
    const std::int32_t originX = width / 2;
    const std::int32_t originY = height / 2;
    Lines lines;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const CVec2& a = points[i];
        const CVec2& b = points[(i + 1) % points.size()];
        const auto ax = Pixel(a.x, originX);
        const auto ay = Pixel(a.y, originY);
        const auto bx = Pixel(b.x, originX);
        const auto by = Pixel(b.y, originY);
        if (ax && ay && bx && by)
            lines.push_back({*ax, *ay, *bx, *by});
    }
    Check(buffer, width, height, lines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    if (data.ConsumeBool())
        FuzzPolygon(data);
    else
        FuzzLine(data);
    return 0;
}
