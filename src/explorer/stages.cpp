/*
 * Draws one frame of a two-step movement, starting again from the model's points on every call, so
 * nothing carries over between frames. A finished step is applied whole and the current one by the
 * held fraction. Later outlines cover earlier ones: the dim green result, the model, then the
 * moving copy.
 */
#include "explorer/stages.h"

#include "explorer/picture.h"
#include "geometry/points.h"

namespace {

// The fraction held in [0, 1]; the first test also refuses NaN.
float Held(float fraction)
{
    if (!(fraction > 0.0F))
        return 0.0F;
    return fraction < 1.0F ? fraction : 1.0F;
}

struct Triangle {
    CVec2 points[3];
};

Triangle Model(const CScene& scene) { return {{scene.model[0], scene.model[1], scene.model[2]}}; }

void Turn(Triangle& t, float degrees) { RotatePoints(t.points, 3, CScene::Radians(degrees)); }
void Slide(Triangle& t, CVec2 move) { TranslatePoints(t.points, 3, move); }

}  // namespace

void CExplorerStage::Draw(const CCanvas& target) const
{
    target.Clear(CScene::kBackground);
    const float f = Held(fraction);
    // At 90 degrees and fraction 0.25 this is 22.5 degrees.
    const float turned = scene.degrees * f;
    const CVec2 moved(scene.move.x * f, scene.move.y * f);

    // Green's result, dim and beneath, once its stages are over.
    if (stage >= kRedSlides) {
        Triangle green = Model(scene);
        Turn(green, scene.degrees);
        Slide(green, scene.move);
        DrawPolygon(target, green.points, 3, CExplorerPicture::kDimGreen);
    }
    DrawPolygon(target, scene.model, 3, CScene::kModelColor);

    Triangle copy = Model(scene);
    // Turn and Slide do not commute, so each case must keep its copy's order.
    switch (stage) {
    case kGreenTurns:
        Turn(copy, turned);
        break;
    case kGreenSlides:
        Turn(copy, scene.degrees);
        Slide(copy, moved);
        break;
    case kRedSlides:
        Slide(copy, moved);
        break;
    case kRedSwings:
        Slide(copy, scene.move);
        Turn(copy, turned);
        break;
    }
    // Relies on the enumerators' order: both green stages come before the red ones.
    const bool green = stage <= kGreenSlides;
    DrawPolygon(target, copy.points, 3, green ? CScene::kRotatedThenMovedColor : CScene::kMovedThenRotatedColor);
}
