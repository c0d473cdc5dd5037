#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/core/Ref.h"
#include "engine/desktop/GlProgram.h"
#include "engine/desktop/TextCache.h"
#include "engine/desktop/TextureCache.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::desktop {

class SceneIndex;

// Draws the active canvases over the picture in screen pixels (lower-left origin, y up, as the
// UI computes its rectangles): canvases by sorting order, each in hierarchy pre-order, so what
// is drawn later lies on top, as pointer hits see it. Images fill their rectangle with their
// colour times their sprite's pixels (fill amount from the left), labels are centred in theirs,
// and sliders, toggles and drop-downs draw their state over their own rectangle; the open
// drop-down list (`PointerInput`) lies over everything.
class UiRenderer {
public:
    explicit UiRenderer(TextCache& text);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // The root canvases `scene` lists; `pointer` is the mouse in screen pixels, for the hover
    // tint.
    void Draw(const SceneIndex& scene, int width, int height, Vector2 pointer);

    int QuadCount() const { return quads_; }

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };

    void Visit(const Transform& t, float alpha, float scale);
    // `uRight` is how much of the texture's width the quad shows, from the left.
    void Quad(const RectTransform::Rect& rect, const Color& color, float angle = 0.0f,
              Vector2 pivot = Vector2(0.0f), GLuint texture = 0, float uRight = 1.0f);
    void Label(const RectTransform::Rect& rect, std::string_view text, int fontSize, float scale,
               const Color& color, bool leftAligned = false);
    void Flush();
    void DrawOpenList(Vector2 pointer);

    TextCache& text_;
    TextureCache textures_;
    GlProgram program_;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    GLuint white_ = 0;
    GLuint batchTexture_ = 0;
    std::vector<Vertex> batch_;
    const SceneObject* hover_ = nullptr;
    int quads_ = 0;
};

}  // namespace engine::desktop
