#include "engine/ui/PointerInput.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIEvents.h"

namespace engine {

namespace {

struct State {
    Vector2 position{0.0f};
    Ref<Slider> sliding;
    Ref<Dropdown> open;
};

State& S() {
    static State state;
    return state;
}

template <class T>
T* InParents(SceneObject* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent())
        if (auto* c = t->object().GetComponent<T>(); c && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

void SlideTo(Vector2 point) {
    Slider* slider = S().sliding.Get();
    const auto* rect = slider ? slider->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    const RectTransform::Rect r = rect->ScreenRect();
    const float t = r.size.x > 0.0f ? std::clamp((point.x - r.min.x) / r.size.x, 0.0f, 1.0f) : 0.0f;
    slider->SetValue(slider->MinValue() + (slider->MaxValue() - slider->MinValue()) * t);
}

}  // namespace

void PointerInput::Reset() {
    S() = State{};
}

void PointerInput::Press(Vector2 point) {
    State& s = S();
    s.position = point;
    if (Dropdown* open = OpenDropdown()) {
        const int option = OptionAt(point);
        s.open.Reset();
        if (option >= 0) open->SetValue(option);
        return;
    }
    SceneObject* hit = UIEvents::Raycast(point);
    if (auto* dropdown = InParents<Dropdown>(hit); dropdown && dropdown->IsInteractable()) {
        s.open = Ref<Dropdown>(dropdown);
        return;
    }
    UIEvents::PointerDown(point);
    if (auto* slider = InParents<Slider>(hit); slider && slider->IsInteractable()) {
        s.sliding = Ref<Slider>(slider);
        SlideTo(point);
    }
}

void PointerInput::Move(Vector2 point) {
    S().position = point;
    UIEvents::PointerMove(point);
    if (S().sliding) SlideTo(point);
}

void PointerInput::Release() {
    S().sliding.Reset();
    UIEvents::PointerUp();
}

Vector2 PointerInput::Position() {
    return S().position;
}

Dropdown* PointerInput::OpenDropdown() {
    Dropdown* d = S().open.Get();
    if (d && !d->IsActiveAndEnabled()) {
        S().open.Reset();
        return nullptr;
    }
    return d;
}

RectTransform::Rect PointerInput::OptionRect(int index) {
    const Dropdown* d = OpenDropdown();
    const auto* rect = d ? d->GetComponent<RectTransform>() : nullptr;
    if (!rect) return {};
    const RectTransform::Rect r = rect->ScreenRect();
    return {{r.min.x, r.min.y - r.size.y * static_cast<float>(index + 1)}, r.size};
}

int PointerInput::OptionAt(Vector2 point) {
    const Dropdown* d = OpenDropdown();
    if (!d) return -1;
    for (int i = 0; i < static_cast<int>(d->options.size()); ++i)
        if (OptionRect(i).Contains(point)) return i;
    return -1;
}

Slider* PointerInput::Sliding() {
    return S().sliding.Get();
}

}  // namespace engine
