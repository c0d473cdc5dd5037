#pragma once

#include <cstdint>
#include <mutex>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"
#include "vehicle-framework/core/VELK_PartLookup.h"

// Base of the scene-wide managers: `T::Instance()` returns the known T, else an active T found
// in the loaded scenes, else a new object named after T carrying a new T; `T::Existing()` the
// same without creating. Duplicates are left
// alone; the instance does not survive its scene. The lock is per T and re-entrant, so a
// manager's own creation work may read Instance() (it finds the new, already attached T).
template <class T>
class VELK_Singleton : public VELK_GenericComponent {
public:
    static T* Instance() {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        if (!m_Instance) {
            m_Instance = engine::FindObjectOfType<T>();
            if (!m_Instance) {
                engine::SceneObject* object = engine::SceneObject::Create(engine::TypeName<T>());
                m_Instance = object->AddComponent<T>();
            }
        }
        return m_Instance.Get();
    }

    // The known T, else an active one in the loaded scenes; never creates one. For readers that
    // only consult the manager and must not bring one (and its settings) into a scene.
    // A scene without one is searched again only after its structure changed.
    static T* Existing() {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        return VELK_PartLookup::Cached(m_Instance, m_AbsentAt,
                                       [] { return engine::FindObjectOfType<T>(); });
    }

private:
    static inline engine::Ref<T> m_Instance;
    static inline std::uint64_t m_AbsentAt = 0;
    static inline std::recursive_mutex m_Lock;
};
