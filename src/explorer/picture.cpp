#include "explorer/picture.h"

#include "geometry/points.h"

#include <cmath>
#include <cstdint>

namespace {

// The corner of a copy at `degrees`, moved exactly as the copy's steps move it.
CVec2 CornerAt(const CScene& scene, const CCopies& copies, const CCopies::Copy& copy, float degrees)
{
    return copies.chain.Map(copy.order, scene.model[CExplorerPicture::kCorner], CScene::Radians(degrees));
}

// One step of a path, as a two-point outline: the line there and back, which
// differ at most where a line's half-way places round.
void DrawStep(const CCanvas& target, CVec2 from, CVec2 to, CColor color)
{
    const CVec2 step[2] = {from, to};
    DrawPolygon(target, step, 2, color);
}

// Calls step(from, to) for each step of the turn from 0 through each whole
// degree to the angle itself, within one turn; none for an angle of 0 or
// less (the test also refuses NaN). The paths and the arc share it, so that
// they span the same degrees.
template <typename Step>
void ForEachDegree(float degrees, const Step& step)
{
    if (!(degrees > 0.0F))
        return;
    const float end = std::fmin(degrees, 359.0F);
    float last = 0.0F;
    for (std::int32_t degree = 1;; ++degree) {
        const float at = std::fmin(static_cast<float>(degree), end);
        step(last, at);
        if (at == end)
            return;
        last = at;
    }
}

void DrawPaths(const CCanvas& target, const CScene& scene, const CCopies& copies)
{
    ForEachDegree(scene.degrees, [&target, &scene, &copies](float from, float to) {
        for (std::int32_t i = 0; i < copies.count; ++i) {
            const CCopies::Copy& copy = copies.copies[static_cast<std::size_t>(i)];
            DrawStep(target, CornerAt(scene, copies, copy, from), CornerAt(scene, copies, copy, to), copy.colors.dim);
        }
    });
}

// Each copy (or the one `only` names) after each of its steps but the last:
// for the scene's, green turned at the centre before its move, red moved
// before its turn.
void DrawHalfWay(const CCanvas& target, const CScene& scene, const CCopies& copies, std::optional<std::int32_t> only)
{
    const float radians = CScene::Radians(scene.degrees);
    const std::int32_t steps = copies.chain.count;
    for (std::int32_t i = 0; i < copies.count; ++i) {
        if (only && *only != i)
            continue;
        const CCopies::Copy& copy = copies.copies[static_cast<std::size_t>(i)];
        for (std::int32_t taken = 1; taken < steps; ++taken) {
            CVec2 part[3];
            for (std::size_t k = 0; k < 3; ++k)
                part[k] = copies.chain.MapPart(copy.order, scene.model[k], radians, steps - taken, steps);
            DrawPolygon(target, part, 3, copy.colors.dim);
        }
    }
}

// The corner of the pixel `point` lies in, so that a cross or a mark about it
// has whole-pixel ends and the same size wherever it is. A point not finite
// stays so, and DrawPolygon leaves its lines out.
CVec2 PixelOf(CVec2 point) { return {std::floor(point.x), std::floor(point.y)}; }

void DrawCross(const CCanvas& target, CVec2 point, CColor guide)
{
    const CVec2 at = PixelOf(point);
    const auto arm = static_cast<float>(CExplorerPicture::kCrossArm);
    DrawStep(target, {at.x - arm, at.y}, {at.x + arm, at.y}, guide);
    DrawStep(target, {at.x, at.y - arm}, {at.x, at.y + arm}, guide);
}

// Each turn by the angle turns about its point as the steps after it carry
// it: for the scene's copies, red's about the centre, green's about the
// moved centre.
void DrawPivots(const CCanvas& target, const CScene& scene, const CCopies& copies, CColor guide)
{
    const float radians = CScene::Radians(scene.degrees);
    for (std::int32_t i = 0; i < copies.count; ++i) {
        const CCopies::Copy& copy = copies.copies[static_cast<std::size_t>(i)];
        for (std::int32_t place = 0; place < copies.chain.count; ++place) {
            const CChainStep& step =
                copies.chain.steps[static_cast<std::size_t>(copy.order[static_cast<std::size_t>(place)])];
            if (step.kind == CChainStep::Kind::Rotate && step.animated)
                DrawCross(target, copies.chain.MapPart(copy.order, step.values, radians, 0, place), guide);
        }
    }
}

CVec2 ArcPoint(float degrees)
{
    CVec2 point(CExplorerPicture::kArcRadius, 0.0F);
    RotatePoints(&point, 1, CScene::Radians(degrees));
    return point;
}

void DrawArc(const CCanvas& target, const CScene& scene, CColor guide)
{
    ForEachDegree(scene.degrees,
                  [&target, guide](float from, float to) { DrawStep(target, ArcPoint(from), ArcPoint(to), guide); });
}

void DrawMark(const CCanvas& target, CVec2 corner, CColor guide)
{
    const CVec2 at = PixelOf(corner);
    const auto reach = static_cast<float>(CExplorerPicture::kMarkReach);
    const CVec2 square[4] = {{at.x - reach, at.y - reach},
                             {at.x + reach, at.y - reach},
                             {at.x + reach, at.y + reach},
                             {at.x - reach, at.y + reach}};
    DrawPolygon(target, square, 4, guide);
}

// The corner the paths follow, on the model and on each copy at the angle.
void DrawMarks(const CCanvas& target, const CScene& scene, const CCopies& copies, CColor guide)
{
    DrawMark(target, scene.model[CExplorerPicture::kCorner], guide);
    for (std::int32_t i = 0; i < copies.count; ++i)
        DrawMark(target, CornerAt(scene, copies, copies.copies[static_cast<std::size_t>(i)], scene.degrees), guide);
}

// The grid's lines through the centre and every kGridStep pixels from it,
// across the whole canvas.
void DrawGrid(const CCanvas& target)
{
    const std::int32_t step = CExplorerPicture::kGridStep;
    const std::int32_t cx = target.width / 2;
    const std::int32_t cy = target.height / 2;
    for (std::int32_t x = cx % step; x < target.width; x += step)
        target.DrawLine(x, 0, x, target.height - 1, CExplorerPicture::kPaperGrid);
    for (std::int32_t y = cy % step; y < target.height; y += step)
        target.DrawLine(0, y, target.width - 1, y, CExplorerPicture::kPaperGrid);
}

// The scene's two copies on paper: green dashed, red dotted, in paper's
// inks; a chain's further copies keep their colours, solid.
CLineStyle PaperStyle(std::int32_t copy)
{
    if (copy == 0)
        return CExplorerPicture::kDashed;
    return copy == 1 ? CExplorerPicture::kDotted : CLineStyle{};
}

void InkForPaper(CCopies& copies)
{
    copies.copies[0].colors = {CExplorerPicture::kPaperGreen, CExplorerPicture::kPaperDimGreen};
    copies.copies[1].colors = {CExplorerPicture::kPaperRed, CExplorerPicture::kPaperDimRed};
}

}  // namespace

void CExplorerPicture::Draw(const CCanvas& target) const
{
    target.Clear(paper ? kPaper : CScene::kBackground);
    if (grid)
        DrawGrid(target);
    // The extras first, so that the scene's three outlines stay whole on top;
    // the guides after the dim outlines and paths, so that what they point at
    // is not broken by a path crossing them.
    CCopies copies = chain ? CCopies::OfChain(*chain) : CCopies::OfScene(scene);
    if (paper)
        InkForPaper(copies);
    const CColor guide = paper ? kPaperGuide : kGuide;
    if (path)
        DrawPaths(target, scene, copies);
    if (halfWay)
        DrawHalfWay(target, scene, copies, halfWayCopy);
    if (pivot)
        DrawPivots(target, scene, copies, guide);
    if (arc)
        DrawArc(target, scene, guide);
    if (path)
        DrawMarks(target, scene, copies, guide);
    // The outlines: the model, then the copies, as the scene draws its frame.
    DrawPolygon(target, scene.model, 3, paper ? kPaperModel : CScene::kModelColor);
    if (modelOnly)
        return;
    const float radians = CScene::Radians(scene.degrees);
    for (std::int32_t i = 0; i < copies.count; ++i) {
        const CCopies::Copy& copy = copies.copies[static_cast<std::size_t>(i)];
        if (!paper) {
            scene.DrawCopy(target, copies.chain, copy.order, radians, copy.colors.line);
            continue;
        }
        CVec2 points[3] = {scene.model[0], scene.model[1], scene.model[2]};
        copies.chain.MapPoints(copy.order, points, 3, radians);
        DrawPolygon(target, points, 3, copy.colors.line, PaperStyle(i));
    }
}
