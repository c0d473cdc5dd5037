#pragma once

#include <epoxy/gl.h>

#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/desktop/GlProgram.h"
#include "engine/desktop/MeshCache.h"
#include "engine/math/Types.h"

namespace engine {
class Camera;
class ParticleSystem;
}  // namespace engine

namespace engine::desktop {

// What the last frame drew, for tests and the benchmark.
struct SceneStats {
    int meshDraws = 0;
    int shadowDraws = 0;
    int culled = 0;
    int lamps = 0;
    int particles = 0;
    bool sun = false;
};

// Draws the loaded scenes as the main camera sees them: every active mesh renderer with its
// materials' colour and emission, one directional light with a shadow map, up to kMaxLamps point
// and spot lights nearest the camera, and particle systems as camera-facing quads.
class SceneRenderer {
public:
    static constexpr int kMaxLamps = 8;
    // 8 cm texels over the 80 m the shadows cover: enough for cars, cheap to fill in software.
    static constexpr int kShadowMapSize = 1024;

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Into the bound framebuffer; `seconds` drives the particles' motion.
    void Draw(int width, int height, double seconds);

    MeshCache& Meshes() { return meshes_; }
    const SceneStats& Stats() const { return stats_; }

    // The camera the picture is taken from: the main camera, else the first enabled one.
    static Camera* ViewCamera();

private:
    struct Burst {
        Ref<ParticleSystem> system;
        int lastCount = 0;
        double startedAt = -1.0;
    };

    void DrawParticles(const Matrix4& viewProj, const Vector3& right, const Vector3& up,
                       double seconds);

    MeshCache meshes_;
    GlProgram lit_;
    GlProgram depth_;
    GlProgram particle_;
    GLuint shadowFbo_ = 0;
    GLuint shadowMap_ = 0;
    GLuint particleVao_ = 0;
    GLuint particleBuffer_ = 0;
    std::vector<float> particleVertices_;
    std::unordered_map<const ParticleSystem*, Burst> bursts_;
    SceneStats stats_;
};

}  // namespace engine::desktop
