#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

// A screen-space canvas covering an 800 × 600 screen at scale 1, so canvas pixels are screen
// pixels.
inline engine::SceneObject* MakeCanvas(const std::string& name = "Canvas") {
    engine::SceneObject* canvas = engine::SceneObject::Create(name);
    canvas->AddComponent<engine::Canvas>()->size = {800.0f, 600.0f};
    canvas->AddComponent<engine::RectTransform>();
    return canvas;
}

// An image widget under the parent, its centre at the given screen point.
inline engine::SceneObject* MakeWidget(engine::SceneObject& canvas, const std::string& name,
                                       engine::Vector2 centre,
                                       engine::Vector2 size = {100.0f, 100.0f}) {
    engine::SceneObject* widget = engine::SceneObject::Create(name);
    widget->transform().SetParent(&canvas.transform());
    auto* rect = widget->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = centre - engine::Vector2(400.0f, 300.0f);
    rect->sizeDelta = size;
    widget->AddComponent<engine::Image>();
    return widget;
}

}  // namespace testing_support
