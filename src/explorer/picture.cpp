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

void DrawPaths(const CScene& scene)
{
    // From 0 through each whole degree to the angle itself, within one turn;
    // the test also refuses NaN.
    if (!(scene.degrees > 0.0F))
        return;
    const float end = std::fmin(scene.degrees, 359.0F);
    Corners last = CornersAt(scene, 0.0F);
    for (std::int32_t degree = 1;; ++degree) {
        const float at = std::fmin(static_cast<float>(degree), end);
        const Corners next = CornersAt(scene, at);
        DrawStep(last.green, next.green, CExplorerPicture::kDimGreen);
        DrawStep(last.red, next.red, CExplorerPicture::kDimRed);
        if (at == end)
            return;
        last = next;
    }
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

}  // namespace

void CExplorerPicture::Draw() const
{
    g_screen.Canvas().Clear(CScene::kBackground);
    // The extras first, so that the scene's three outlines stay whole on top.
    if (path)
        DrawPaths(scene);
    if (halfWay)
        DrawHalfWay(scene);
    scene.Draw();
}
