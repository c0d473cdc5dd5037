#pragma once

#include <epoxy/gl.h>

#include <array>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/desktop/GlProgram.h"
#include "engine/desktop/MeshCache.h"
#include "engine/desktop/TextureCache.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {
class Camera;
class Light;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace engine::desktop {

class SceneIndex;

// What the last frame drew, for tests and the benchmark.
struct SceneStats {
    int meshDraws = 0;
    int shadowDraws = 0;
    int culled = 0;
    int lamps = 0;
    int particles = 0;
    int decalDraws = 0;
    int flares = 0;
    bool sun = false;
};

// Draws the loaded scenes as the main camera sees them, pass by pass: the shadow map of the sun,
// the opaque surfaces near to far, the decal projectors over the surfaces inside their boxes,
// the see-through surfaces far to near, the particles, and a glow at every lens flare. Lighting
// is one directional light with a shadow map and up to kMaxLamps point and spot lights nearest
// the camera.
class SceneRenderer {
public:
    static constexpr int kMaxLamps = 8;
    // 8 cm texels over the 80 m the shadows cover: enough for cars, cheap to fill in software.
    static constexpr int kShadowMapSize = 1024;

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Into the bound framebuffer, what `scene` lists; `seconds` drives the particles' motion.
    void Draw(const SceneIndex& scene, int width, int height, double seconds);

    MeshCache& Meshes() { return meshes_; }
    const SceneStats& Stats() const { return stats_; }

    // The camera the picture is taken from: the main camera, else the first enabled one.
    static Camera* ViewCamera(const SceneIndex& scene);

    struct DrawItem {
        const GpuMesh* mesh = nullptr;
        int subMesh = 0;
        Matrix4 model{1.0f};
        Color color = Color::White();
        Vector3 emission{0.0f};
        GLuint texture = 0;  // the material's main texture; 0 for none
        bool receiveShadows = true;
        bool castShadows = true;
        bool visible = true;
        float distance = 0.0f;
        Bounds bounds;
    };

private:
    struct Burst {
        Ref<ParticleSystem> system;
        int lastCount = 0;
        double startedAt = -1.0;
    };
    struct View {
        int width = 0;
        int height = 0;
        Vector3 eye{0.0f};
        Vector3 right{1, 0, 0};
        Vector3 up{0, 1, 0};
        Vector3 forward{0, 0, 1};
        Matrix4 viewProj{1.0f};
        std::array<Vector4, 6> planes{};
    };
    // Uniform locations of the lit program, looked up once.
    struct LitUniforms {
        GLint model, normalMatrix, viewProj, shadowViewProj, color, emission, cameraPosition,
            sunDirection, sunColor, skyAmbient, groundAmbient, shadowMap, shadows, shadowTexel,
            lampCount, lampPosition, lampColor, lampDirection, fogColor, fogDensity, worldToDecal,
            decalForward, decalFade, decalTextured, decalTexture, mainTexture;
    };
    struct LitProgram {
        GlProgram program;
        LitUniforms u{};
    };
    static LitProgram MakeLit(const char* defines);
    struct Lighting {
        const Light* sun = nullptr;
        std::vector<const Light*> lamps;
        float daylight = 0.0f;
        Vector3 sky{0.0f};
    };

    void ChooseLights(const SceneIndex& scene, const Vector3& eye);
    void GatherSurfaces(const SceneIndex& scene, const View& view);
    Matrix4 DrawShadowMap(const View& view, GLint target);
    void SetLighting(const LitProgram& p, const View& view, const Matrix4& shadowViewProj);
    static void DrawSurface(const LitProgram& p, const DrawItem& d, bool shadows);
    // The program a surface draws with, its lighting set once a frame.
    const LitProgram& SurfaceProgram(const DrawItem& d, const View& view,
                                     const Matrix4& shadowViewProj);
    void DrawSurfaces(const View& view, const Matrix4& shadowViewProj, bool shadows);
    void DrawDecals(const SceneIndex& scene, const View& view, const Matrix4& shadowViewProj);
    void DrawBlended(const View& view, const Matrix4& shadowViewProj, bool shadows);
    void DrawParticles(const SceneIndex& scene, const View& view, double seconds);
    void DrawFlares(const SceneIndex& scene, const View& view);
    void Billboard(const Vector3& centre, float size, const Color& c, const View& view);
    void FlushBillboards(const View& view, bool glow);

    MeshCache meshes_;
    TextureCache textures_;
    LitProgram lit_;
    LitProgram textured_;
    LitProgram decal_;
    LitProgram glow_;
    GlProgram depth_;
    GlProgram billboard_;
    GLuint shadowFbo_ = 0;
    GLuint shadowMap_ = 0;
    GLuint billboardVao_ = 0;
    GLuint billboardBuffer_ = 0;
    std::vector<float> billboardVertices_;
    std::unordered_map<const ParticleSystem*, Burst> bursts_;
    Lighting lighting_;
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> blended_;
    bool texturedReady_ = false;
    SceneStats stats_;
};

}  // namespace engine::desktop
