#include "explorer/picture.h"

#include "display/screen.h"
#include "geometry/points.h"

#include <cmath>
#include <cstdint>

namespace {

// The corner of each copy at `degrees`, turned exactly as the scene turns it.
struct Corners {
    CVec2 green;
    CVec2 red;
};

Corners CornersAt(const CScene& scene, float degrees)
{
    const float radians = CScene::Radians(degrees);
    CVec2 green = scene.model[CExplorerPicture::kCorner];
    RotatePoints(&green, 1, radians);
    TranslatePoints(&green, 1, scene.move);
    CVec2 red = scene.model[CExplorerPicture::kCorner];
    TranslatePoints(&red, 1, scene.move);
    RotatePoints(&red, 1, radians);
    return {green, red};
}

// One step of a path, as a two-point outline: the line there and back, which
// differ at most where a line's half-way places round.
void DrawStep(CVec2 from, CVec2 to, CColor color)
{
    const CVec2 step[2] = {from, to};
    DrawPolygon(step, 2, color);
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

void DrawPaths(const CScene& scene)
{
    ForEachDegree(scene.degrees, [&scene](float from, float to) {
        const Corners last = CornersAt(scene, from);
        const Corners next = CornersAt(scene, to);
        DrawStep(last.green, next.green, CExplorerPicture::kDimGreen);
        DrawStep(last.red, next.red, CExplorerPicture::kDimRed);
    });
}

void DrawHalfWay(const CScene& scene)
{
    CVec2 turned[3] = {scene.model[0], scene.model[1], scene.model[2]};
    RotatePoints(turned, 3, CScene::Radians(scene.degrees));
    DrawPolygon(turned, 3, CExplorerPicture::kDimGreen);

    CVec2 moved[3] = {scene.model[0], scene.model[1], scene.model[2]};
    TranslatePoints(moved, 3, scene.move);
    DrawPolygon(moved, 3, CExplorerPicture::kDimRed);
}

// The corner of the pixel `point` lies in, so that a cross or a mark about it
// has whole-pixel ends and the same size wherever it is. A point not finite
// stays so, and DrawPolygon leaves its lines out.
CVec2 PixelOf(CVec2 point) { return {std::floor(point.x), std::floor(point.y)}; }

void DrawCross(CVec2 point)
{
    const CVec2 at = PixelOf(point);
    const auto arm = static_cast<float>(CExplorerPicture::kCrossArm);
    DrawStep({at.x - arm, at.y}, {at.x + arm, at.y}, CExplorerPicture::kGuide);
    DrawStep({at.x, at.y - arm}, {at.x, at.y + arm}, CExplorerPicture::kGuide);
}

void DrawPivots(const CScene& scene)
{
    DrawCross({0.0F, 0.0F});
    DrawCross(scene.move);
}

CVec2 ArcPoint(float degrees)
{
    CVec2 point(CExplorerPicture::kArcRadius, 0.0F);
    RotatePoints(&point, 1, CScene::Radians(degrees));
    return point;
}

void DrawArc(const CScene& scene)
{
    ForEachDegree(scene.degrees,
                  [](float from, float to) { DrawStep(ArcPoint(from), ArcPoint(to), CExplorerPicture::kGuide); });
}

void DrawMark(CVec2 corner)
{
    const CVec2 at = PixelOf(corner);
    const auto reach = static_cast<float>(CExplorerPicture::kMarkReach);
    const CVec2 square[4] = {{at.x - reach, at.y - reach},
                             {at.x + reach, at.y - reach},
                             {at.x + reach, at.y + reach},
                             {at.x - reach, at.y + reach}};
    DrawPolygon(square, 4, CExplorerPicture::kGuide);
}

// The corner the paths follow, on the model and on each copy at the angle.
void DrawMarks(const CScene& scene)
{
    const Corners now = CornersAt(scene, scene.degrees);
    DrawMark(scene.model[CExplorerPicture::kCorner]);
    DrawMark(now.green);
    DrawMark(now.red);
}

}  // namespace

void CExplorerPicture::Draw() const
{
    g_screen.Canvas().Clear(CScene::kBackground);
    // The extras first, so that the scene's three outlines stay whole on top;
    // the guides after the dim outlines and paths, so that what they point at
    // is not broken by a path crossing them.
    if (path)
        DrawPaths(scene);
    if (halfWay)
        DrawHalfWay(scene);
    if (pivot)
        DrawPivots(scene);
    if (arc)
        DrawArc(scene);
    if (path)
        DrawMarks(scene);
    scene.Draw();
}
