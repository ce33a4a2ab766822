/*
 * Works out the world rectangle to show from the window's shape, then sets the camera to it and
 * arranges the scenery around it. ViewFor does the arithmetic without touching the scene; Fit
 * applies its result, and PlaceSky and the spawn point use that same rectangle, so they agree with
 * the camera in the same frame.
 */
#include "minigames/runner/RP_CameraFit.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"

RP_CameraFit::View RP_CameraFit::ViewFor(int pixelWidth, int pixelHeight) const {
    const float aspect = float(pixelWidth) / float(std::max(pixelHeight, 1));
    const bool upright = aspect < 1;
    View view;
    view.left = upright ? uprightLeft : wideLeft;
    view.right = upright ? uprightRight : wideRight;
    // The larger height wins. By default an aspect of 0.5 needs 8.3 / 0.5 = 16.6 units; an aspect
    // of 3 needs only 4.5 and is raised to 6.
    const float height = std::max((view.right - view.left) / aspect, 2 * minHalfHeight);
    view.bottom = groundY - height * groundShare;
    view.top = view.bottom + height;
    // A window so wide that the minimum height rules shows more on both sides, evenly.
    const float extra = (height * aspect - (view.right - view.left)) / 2;
    view.left -= extra;
    view.right += extra;
    return view;
}

void RP_CameraFit::Fit() {
    auto* camera = GetComponent<engine::Camera>();
    // Without a real window size there is no shape to fit, so everything stays where it is.
    if (!camera || camera->pixelWidth() <= 0 || camera->pixelHeight() <= 0) return;
    const View view = ViewFor(camera->pixelWidth(), camera->pixelHeight());
    camera->orthographicSize = (view.top - view.bottom) / 2;
    transform().SetPosition({(view.left + view.right) / 2, (view.bottom + view.top) / 2});
    PlaceSky(view);
    if (spawnPoint) {
        engine::Vector2 at = spawnPoint->transform().position();
        spawnPoint->transform().SetPosition({view.right + spawnMargin, at.y});
    }
}

void RP_CameraFit::PlaceSky(const View& view) const {
    const float width = view.right - view.left, height = view.top - view.bottom;
    if (sky) {
        // Scaled to the view from the picture's own size, so it covers it exactly.
        auto* picture = sky->GetComponent<engine::SpriteRenderer>();
        if (picture && picture->sprite && picture->sprite->pixelsPerUnit > 0) {
            // The picture's size in world units at scale 1.
            const engine::Vector2 natural =
                picture->sprite->pixelSize() / picture->sprite->pixelsPerUnit;
            sky->transform().SetPosition({(view.left + view.right) / 2, view.bottom + height / 2});
            sky->transform().localScale = {width / natural.x, height / natural.y};
        }
    }
    if (sun) {
        // Taken from the shorter side, so the margin stays in proportion in both orientations.
        const float inset = std::min(width, height) * 0.16f;
        sun->transform().SetPosition({view.right - inset * 1.2f, view.top - inset * 2});
    }
}
