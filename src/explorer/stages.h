#pragma once

#include "app/scene.h"

#include <cstdint>

// Each copy's two steps, played one at a time: green turns at the centre,
// then slides by the move; red slides by the move, then swings about the
// centre. A stage's frame shows the model, and the copy of that stage part
// of the way through it, drawn with the scene's point arrays and line on
// a canvas. During red's stages green's end place stays, dim, beside it, so
// that the two results can be compared; during green's, red is not drawn yet.
struct CExplorerStage {
    enum Stage : std::int32_t { kGreenTurns, kGreenSlides, kRedSlides, kRedSwings };
    static constexpr std::int32_t kCount = 4;

    // Clears `target` to the background and draws the stage on it.
    void Draw(const CCanvas& target) const;

    // The angle and move the steps end at: at fraction 1 of a copy's last
    // stage the copy is where the scene draws it.
    CScene scene;
    Stage stage = kGreenTurns;
    // How far through its stage, from 0 to 1: the share of the angle turned
    // or of the move made. Outside that range (or NaN) it is held in it.
    float fraction = 1.0F;
};
