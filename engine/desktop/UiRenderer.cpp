#include "engine/desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/desktop/SceneIndex.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIEvents.h"

namespace engine::desktop {

namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Widget parts the widgets do not carry as graphics of their own.
constexpr Color kTrack{0.12f, 0.13f, 0.15f, 0.85f};
constexpr Color kAccent{0.25f, 0.58f, 0.95f, 1.0f};
constexpr Color kKnob{0.95f, 0.95f, 0.97f, 1.0f};
constexpr Color kListBack{0.1f, 0.11f, 0.13f, 0.96f};
constexpr Color kListText{0.92f, 0.93f, 0.95f, 1.0f};

const Canvas* RootCanvasOf(const Transform& t) {
    const Canvas* root = nullptr;
    for (const Transform* p = &t; p; p = p->Parent())
        if (const auto* c = p->object().GetComponent<Canvas>()) root = c;
    return root;
}

Color Scaled(Color c, float rgb, float alpha) {
    return Color(c.r * rgb, c.g * rgb, c.b * rgb, c.a * alpha);
}

// The object itself or one of its parents.
bool Within(const SceneObject* object, const SceneObject& ancestor) {
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->Parent())
        if (&t->object() == &ancestor) return true;
    return false;
}

// Normal, highlighted under the pointer, pressed, and greyed when it cannot be used.
void StateTint(const Selectable& s, const SceneObject* hover, float& rgb, float& alpha) {
    if (!s.IsInteractable()) {
        rgb = 0.78f;
        alpha = 0.5f;
        return;
    }
    if (Within(UIEvents::PressedObject(), s.object())) {
        rgb = 0.72f;
    } else if (Within(hover, s.object())) {
        rgb = 0.88f;
    }
}

}  // namespace

UiRenderer::UiRenderer(TextCache& text) : text_(text), program_(kVertex, kFragment) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

UiRenderer::~UiRenderer() {
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::Draw(const SceneIndex& scene, int width, int height, Vector2 pointer) {
    quads_ = 0;
    hover_ = UIEvents::Raycast(pointer, scene.rootCanvases);
    std::vector<Canvas*> roots;
    for (Canvas* c : scene.rootCanvases)
        if (c->IsActiveAndEnabled()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    const Matrix4 projection =
        glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    glUniformMatrix4fv(program_.Location("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(program_.Location("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    batchTexture_ = white_;

    for (Canvas* canvas : roots) Visit(canvas->transform(), 1.0f, canvas->scaleFactor);

    DrawOpenList(pointer);
    Flush();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    text_.EndFrame();
    textures_.EndFrame();
}

void UiRenderer::DrawOpenList(Vector2 pointer) {
    const Dropdown* d = PointerInput::OpenDropdown();
    if (!d) return;
    const int hovered = PointerInput::OptionAt(pointer);
    const Canvas* canvas = RootCanvasOf(d->transform());
    const float scale = canvas ? canvas->scaleFactor : 1.0f;
    for (int i = 0; i < static_cast<int>(d->options.size()); ++i) {
        const RectTransform::Rect row = PointerInput::OptionRect(i);
        Quad(row, i == hovered ? kAccent : kListBack);
        Label({{row.min.x + 10.0f * scale, row.min.y}, {row.size.x - 10.0f * scale, row.size.y}},
              d->options[static_cast<std::size_t>(i)].text, 14, scale, kListText, true);
    }
}

void UiRenderer::Visit(const Transform& t, float alpha, float scale) {
    const SceneObject& o = t.object();
    if (!o.ActiveInHierarchy()) return;
    for (const CanvasGroup* g : o.GetComponents<CanvasGroup>())
        if (g->enabled()) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    const auto* rect = o.GetComponent<RectTransform>();
    if (rect && alpha > 0.0f) {
        const RectTransform::Rect r = rect->ScreenRect();
        const Vector3 x = t.Rotation() * Vector3(1.0f, 0.0f, 0.0f);
        const float angle = std::atan2(x.y, x.x);
        const Vector2 pivot = r.min + r.size * rect->pivot;
        float rgb = 1.0f;
        float stateAlpha = 1.0f;
        if (const auto* s = o.GetComponent<Selectable>(); s && s->enabled())
            StateTint(*s, hover_, rgb, stateAlpha);

        for (const auto& component : o.Components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (!graphic || !graphic->enabled()) continue;
            const Color c = Scaled(graphic->color, rgb, alpha * stateAlpha);
            if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                RectTransform::Rect filled = r;
                filled.size.x *= image->FillAmount();
                const GLuint picture =
                    image->sprite ? textures_.Get(image->sprite->texture) : GLuint{0};
                Quad(filled, c, angle, pivot, picture, image->FillAmount());
            } else if (const auto* label = dynamic_cast<const Text*>(graphic)) {
                Label(r, label->text, label->fontSize, scale, c);
            }
        }

        const float widgetAlpha = alpha * stateAlpha;
        if (const auto* slider = o.GetComponent<Slider>(); slider && slider->enabled()) {
            const float span = slider->MaxValue() - slider->MinValue();
            const float t01 =
                span > 0.0f ? std::clamp((slider->Value() - slider->MinValue()) / span, 0.0f, 1.0f)
                            : 0.0f;
            const float band = std::max(4.0f, r.size.y * 0.3f);
            const float y = r.min.y + (r.size.y - band) * 0.5f;
            Quad({{r.min.x, y}, {r.size.x, band}}, Scaled(kTrack, 1.0f, widgetAlpha));
            Quad({{r.min.x, y}, {r.size.x * t01, band}}, Scaled(kAccent, rgb, widgetAlpha));
            const float knob = r.size.y;
            Quad({{r.min.x + (r.size.x - knob * 0.6f) * t01, r.min.y}, {knob * 0.6f, knob}},
                 Scaled(kKnob, rgb, widgetAlpha));
        }
        if (const auto* toggle = o.GetComponent<Toggle>(); toggle && toggle->enabled()) {
            const float box = std::min(r.size.y, 28.0f * scale);
            const RectTransform::Rect outer{{r.min.x, r.min.y + (r.size.y - box) * 0.5f},
                                            {box, box}};
            Quad(outer, Scaled(kTrack, 1.0f, widgetAlpha));
            if (toggle->IsOn()) {
                const float inset = box * 0.2f;
                Quad({outer.min + Vector2(inset), outer.size - Vector2(2.0f * inset)},
                     Scaled(kAccent, rgb, widgetAlpha));
            }
        }
        if (const auto* dropdown = o.GetComponent<Dropdown>(); dropdown && dropdown->enabled()) {
            const int v = dropdown->Value();
            if (v >= 0 && v < static_cast<int>(dropdown->options.size()))
                Label({{r.min.x + 10.0f * scale, r.min.y}, {r.size.x - 40.0f * scale, r.size.y}},
                      dropdown->options[static_cast<std::size_t>(v)].text, 14, scale,
                      Scaled(kListText, rgb, widgetAlpha), true);
            Label({{r.Max().x - 30.0f * scale, r.min.y}, {24.0f * scale, r.size.y}},
                  PointerInput::OpenDropdown() == dropdown ? "\u25B2" : "\u25BC", 12, scale,
                  Scaled(kListText, rgb, widgetAlpha));
        }
    }
    for (const Transform* child : t.Children()) Visit(*child, alpha, scale);
}

void UiRenderer::Quad(const RectTransform::Rect& rect, const Color& color, float angle,
                      Vector2 pivot, GLuint texture, float uRight) {
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f || color.a <= 0.0f) return;
    if (!texture) texture = white_;
    if (texture != batchTexture_) {
        Flush();
        batchTexture_ = texture;
    }
    Vector2 p[4] = {rect.min, {rect.min.x, rect.Max().y}, rect.Max(), {rect.Max().x, rect.min.y}};
    if (angle != 0.0f) {
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        for (Vector2& q : p) {
            const Vector2 d = q - pivot;
            q = pivot + Vector2(d.x * c - d.y * s, d.x * s + d.y * c);
        }
    }
    // Texture rows run from the top down.
    const float uv[4][2] = {{0, 1}, {0, 0}, {uRight, 0}, {uRight, 1}};
    for (int k : {0, 1, 2, 0, 2, 3})
        batch_.push_back({p[k].x, p[k].y, uv[k][0], uv[k][1], color.r, color.g, color.b, color.a});
    ++quads_;
}

void UiRenderer::Label(const RectTransform::Rect& rect, std::string_view text, int fontSize,
                       float scale, const Color& color, bool leftAligned) {
    const int pixels = static_cast<int>(std::lround(static_cast<float>(fontSize) * scale));
    const int wrap = static_cast<int>(rect.size.x);
    const TextCache::Texture* texture = text_.Get(text, pixels, wrap > 0 ? wrap : 0);
    if (!texture) return;
    const Vector2 size(static_cast<float>(texture->width), static_cast<float>(texture->height));
    Vector2 at = rect.min + (rect.size - size) * 0.5f;
    if (leftAligned) at.x = rect.min.x;
    at = glm::floor(at);
    Quad({at, size}, color, 0.0f, Vector2(0.0f), texture->id);
}

void UiRenderer::Flush() {
    if (batch_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)),
                 batch_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    batch_.clear();
}

}  // namespace engine::desktop
