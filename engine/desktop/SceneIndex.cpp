#include "engine/desktop/SceneIndex.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PipelineLensFlare.h"
#include "engine/ui/Canvas.h"

namespace engine::desktop {

namespace {

template <class T>
bool Take(Component* c, std::vector<T*>& into) {
    if (auto* t = dynamic_cast<T*>(c)) {
        into.push_back(t);
        return true;
    }
    return false;
}

struct Walker {
    SceneIndex& index;

    void Visit(SceneObject& o, bool active, bool underCanvas) {
        active = active && o.ActiveSelf();
        bool canvasHere = false;
        for (const auto& component : o.Components()) {
            Component* c = component.get();
            if (Take(c, index.cameras)) continue;
            if (auto* canvas = dynamic_cast<Canvas*>(c)) {
                if (!underCanvas) index.rootCanvases.push_back(canvas);
                canvasHere = true;
                continue;
            }
            if (!active) continue;
            Take(c, index.meshRenderers) || Take(c, index.lights) ||
                Take(c, index.particleSystems) || Take(c, index.decalProjectors) ||
                Take(c, index.lensFlares) || Take(c, index.pipelineLensFlares) ||
                Take(c, index.audioSources) || Take(c, index.audioListeners);
        }
        for (Transform* child : o.transform().Children())
            Visit(child->object(), active, underCanvas || canvasHere);
    }
};

}  // namespace

bool SceneIndex::Refresh() {
    const std::uint64_t now = Runtime::StructureVersion();
    if (now == version_) return false;
    version_ = now;
    ++walks_;
    cameras.clear();
    rootCanvases.clear();
    meshRenderers.clear();
    lights.clear();
    particleSystems.clear();
    decalProjectors.clear();
    lensFlares.clear();
    pipelineLensFlares.clear();
    audioSources.clear();
    audioListeners.clear();
    if (!Runtime::Current()) return true;
    Walker walker{*this};
    for (SceneObject* root : Runtime::Get().AllRoots()) walker.Visit(*root, true, false);
    return true;
}

}  // namespace engine::desktop
