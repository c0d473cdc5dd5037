#pragma once

#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "vehicle-framework/core/VELK_LoadedAsset.h"

// The demo content and the render pipelines' shader packages ("VELK_DemoContent"), for
// authoring; nothing reads it while the game runs.
class VELK_DemoContent {
public:
    int instanceId = 0;
    bool dontAskDemoContent = false;
    std::vector<std::shared_ptr<engine::Template>> contents;
    std::shared_ptr<engine::Template> builtinShaders;
    std::shared_ptr<engine::Template> urpShaders;
    std::shared_ptr<engine::Template> hdrpShaders;
    std::shared_ptr<engine::Template> ignoreShaders;

    static std::shared_ptr<VELK_DemoContent> Instance() { return instance.Get(); }

private:
    static inline VELK_LoadedAsset<VELK_DemoContent> instance{"VELK_DemoContent"};
};
