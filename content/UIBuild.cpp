#include "content/UIBuild.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

engine::SceneObject* MakeCanvas(const std::string& name, int sortingOrder) {
    engine::SceneObject* canvas = engine::SceneObject::Create(name);
    canvas->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    canvas->AddComponent<engine::RectTransform>();
    return canvas;
}

engine::SceneObject* MakeCanvas(const std::string& name, int sortingOrder,
                                engine::Vector2 reference) {
    engine::SceneObject* root = engine::SceneObject::Create(name);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->size = reference;
    canvas->sortingOrder = sortingOrder;
    root->AddComponent<engine::RectTransform>()->sizeDelta = reference;
    return root;
}

engine::SceneObject* MakeRect(engine::SceneObject& parent, const std::string& name,
                              engine::Vector2 anchor, engine::Vector2 offset,
                              engine::Vector2 size) {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    object->transform().SetParent(&parent.transform(), false);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = offset;
    rect->sizeDelta = size;
    return object;
}

engine::SceneObject* MakePanel(engine::SceneObject& parent, const std::string& name,
                               bool backdrop) {
    engine::SceneObject* panel = engine::SceneObject::Create(name);
    panel->transform().SetParent(&parent.transform(), false);
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->anchorMin = engine::Vector2(0.0f);
    rect->anchorMax = engine::Vector2(1.0f);
    rect->sizeDelta = engine::Vector2(0.0f);
    if (backdrop)
        panel->AddComponent<engine::Image>()->color = engine::Color(0.0f, 0.0f, 0.0f, 0.6f);
    return panel;
}

engine::Text* MakeLabel(engine::SceneObject& parent, const std::string& name,
                        const std::string& text, engine::Vector2 anchor, engine::Vector2 offset,
                        engine::Vector2 size, int fontSize) {
    auto* label = MakeRect(parent, name, anchor, offset, size)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->raycastTarget = false;
    return label;
}

engine::Button* MakeButton(engine::SceneObject& parent, const std::string& name,
                           const std::string& label, engine::Vector2 anchor, engine::Vector2 offset,
                           engine::Vector2 size) {
    engine::SceneObject* object = MakeRect(parent, name, anchor, offset, size);
    object->AddComponent<engine::Image>()->color = engine::Color(0.15f, 0.15f, 0.18f, 0.9f);
    auto* button = object->AddComponent<engine::Button>();
    engine::Text* text =
        MakeLabel(*object, "Label", label, engine::Vector2(0.5f), engine::Vector2(0.0f), size, 36);
    (void)text;
    return button;
}

}  // namespace content
