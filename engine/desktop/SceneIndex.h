#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class AudioListener;
class AudioSource;
class Camera;
class Canvas;
class DecalProjector;
class LensFlare;
class Light;
class MeshRenderer;
class ParticleSystem;
class PipelineLensFlare;
}  // namespace engine

namespace engine::desktop {

// What the front end draws and sizes, found in one walk of the loaded scenes and walked again
// only when their structure changed (an object or component added or gone, a new parent, an
// activation): the lists hold components of active objects, except the cameras and root canvases,
// which are sized whether active or not. Enabled flags are read where the lists are used.
class SceneIndex {
public:
    // Walks the scenes again when their structure changed since the last call; true when it did.
    bool Refresh();
    // The next Refresh walks whatever happened.
    void Invalidate() { version_ = 0; }

    std::vector<Camera*> cameras;       // active and inactive
    std::vector<Canvas*> rootCanvases;  // active and inactive, in hierarchy order
    std::vector<MeshRenderer*> meshRenderers;
    std::vector<Light*> lights;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<DecalProjector*> decalProjectors;
    std::vector<LensFlare*> lensFlares;
    std::vector<PipelineLensFlare*> pipelineLensFlares;
    std::vector<AudioSource*> audioSources;
    std::vector<AudioListener*> audioListeners;

    // Walks made, for tests and the benchmark.
    int Walks() const { return walks_; }

private:
    std::uint64_t version_ = 0;
    int walks_ = 0;
};

}  // namespace engine::desktop
