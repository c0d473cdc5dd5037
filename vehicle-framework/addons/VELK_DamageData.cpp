#include "vehicle-framework/addons/VELK_DamageData.h"

#include <cmath>
#include <iterator>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/Preferences.h"
#include "engine/tasks/AwaitTask.h"
#include "engine/tasks/TaskPool.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Light.h"

namespace {

using Data = VELK_Damage::DamageData;

VELK_Damage* DamageOf(VELK_CarController* carController) {
    if (!carController) return nullptr;
    VELK_Damage* damage = carController->Damage();
    if (!damage)
        engine::Log::Error(fmt::format("Damage component couldn't found on the vehicle named: {}!",
                                       carController->object().Name()));
    return damage;
}

void LogNoRecord(const std::string& vehicleName) {
    engine::Log::Error(
        fmt::format("Damage data couldn't found on the vehicle named: {}!", vehicleName));
}

// Writes the record by hand: a vertex list holds tens of thousands of small objects, which a
// JSON tree would allocate one by one, and the members keep the record's declared order.
class Writer {
public:
    bool ok = true;
    std::string out;

    void Raw(std::string_view text) { out += text; }
    void Number(float value) {
        if (!std::isfinite(value)) ok = false;
        fmt::format_to(std::back_inserter(out), "{}", value);
    }
    void Vector(const engine::Vector3& v) {
        Raw("{\"x\":");
        Number(v.x);
        Raw(",\"y\":");
        Number(v.y);
        Raw(",\"z\":");
        Number(v.z);
        Raw("}");
    }
    void Rotation(const engine::Quaternion& q) {
        Raw("{\"x\":");
        Number(q.x);
        Raw(",\"y\":");
        Number(q.y);
        Raw(",\"z\":");
        Number(q.z);
        Raw(",\"w\":");
        Number(q.w);
        Raw("}");
    }
    void Meshes(std::string_view name, const std::vector<VELK_Damage::OriginalMeshVerts>& meshes) {
        fmt::format_to(std::back_inserter(out), "\"{}\":[", name);
        for (std::size_t i = 0; i < meshes.size(); ++i) {
            if (i) Raw(",");
            Raw("{\"meshVerts\":[");
            const std::vector<engine::Vector3>& verts = meshes[i].meshVerts;
            for (std::size_t j = 0; j < verts.size(); ++j) {
                if (j) Raw(",");
                Vector(verts[j]);
            }
            Raw("]}");
        }
        Raw("]");
    }
    void Wheels(std::string_view name, const std::vector<VELK_Damage::OriginalWheelPos>& wheels) {
        fmt::format_to(std::back_inserter(out), "\"{}\":[", name);
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            if (i) Raw(",");
            Raw("{\"wheelPosition\":");
            Vector(wheels[i].wheelPosition);
            Raw(",\"wheelRotation\":");
            Rotation(wheels[i].wheelRotation);
            Raw("}");
        }
        Raw("]");
    }
};

}  // namespace

std::string VELK_DamageData::Key(std::string_view saveName) {
    std::string key(saveName);
    key += "_DamageData";
    return key;
}

std::optional<std::string> VELK_DamageData::ToJsonText(const Data& data) {
    Writer w;
    std::size_t vertices = 0;
    for (const auto& mesh : data.originalMeshData) vertices += mesh.meshVerts.size();
    w.out.reserve(vertices * 2 * 48 + 256);
    w.Raw("{");
    w.Meshes("originalMeshData", data.originalMeshData);
    w.Raw(",");
    w.Meshes("damagedMeshData", data.damagedMeshData);
    w.Raw(",");
    w.Wheels("originalWheelData", data.originalWheelData);
    w.Raw(",");
    w.Wheels("damagedWheelData", data.damagedWheelData);
    w.Raw(",\"lightData\":[");
    for (std::size_t i = 0; i < data.lightData.size(); ++i) {
        if (i) w.Raw(",");
        w.Raw(data.lightData[i] ? "true" : "false");
    }
    w.Raw("]}");
    if (!w.ok) return std::nullopt;
    return std::move(w.out);
}

std::optional<Data> VELK_DamageData::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    engine::JsonResult<Data> parsed = engine::FromJson<Data>(text);
    if (!parsed.Ok()) return std::nullopt;
    return std::move(parsed).Value();
}

std::string VELK_DamageData::Misfit(const Data& data, const VELK_Damage& damage) {
    const std::size_t meshes = damage.originalMeshData.size();
    if (data.originalMeshData.size() != meshes || data.damagedMeshData.size() != meshes)
        return fmt::format("the record holds {} and {} meshes, the vehicle {}",
                           data.originalMeshData.size(), data.damagedMeshData.size(), meshes);
    for (std::size_t i = 0; i < meshes; ++i) {
        const std::size_t count = damage.originalMeshData[i].meshVerts.size();
        const std::size_t original = data.originalMeshData[i].meshVerts.size();
        const std::size_t damaged = data.damagedMeshData[i].meshVerts.size();
        if (original != count || damaged != count)
            return fmt::format("mesh {} has {} vertices, the record {} and {}", i, count, original,
                               damaged);
    }
    const std::size_t wheels = damage.originalWheelData.size();
    if (data.originalWheelData.size() != wheels || data.damagedWheelData.size() != wheels)
        return fmt::format("the record holds {} and {} wheels, the vehicle {}",
                           data.originalWheelData.size(), data.damagedWheelData.size(), wheels);
    return {};
}

void VELK_DamageData::SaveDamageRaw(VELK_CarController* carController,
                                    const std::string& saveName) {
    VELK_Damage* damage = DamageOf(carController);
    if (!damage) return;
    damage->damageData.Initialize(*damage);
    std::optional<std::string> text = ToJsonText(damage->damageData);
    if (!text) {
        engine::Log::Error(fmt::format(
            "Damage of the vehicle named: {} holds a number that is not finite and was not saved!",
            carController->object().Name()));
        return;
    }
    engine::Preferences::SetString(Key(saveName), *text);
    engine::Log::Info(
        fmt::format("Damage Saved For {}", damage->transform().Root().object().Name()));
}

void VELK_DamageData::SaveDamage(VELK_CarController* carController, const std::string& saveName) {
    VELK_Damage* damage = DamageOf(carController);
    if (!damage) return;
    // A copy taken now: dents go on landing in the part's arrays while the task writes.
    Data snapshot;
    snapshot.Initialize(*damage);
    damage->StartRoutine(
        SaveAsync(engine::Ref<VELK_Damage>(damage), Key(saveName), std::move(snapshot)));
}

engine::Routine VELK_DamageData::SaveAsync(engine::Ref<VELK_Damage> damage, std::string key,
                                           Data snapshot) {
    struct Saved {
        std::optional<std::string> text;
        Data data;
    };
    engine::Task<Saved> task = engine::TaskPool::Run(
        [data = std::move(snapshot)](engine::CancellationToken) mutable {
            Saved saved;
            saved.text = ToJsonText(data);
            saved.data = std::move(data);
            return saved;
        },
        damage->cancellationTokenSource.Token());
    co_await engine::AwaitTask(task);

    VELK_Damage* part = damage.Get();
    if (!part || part->cancellationTokenSource.IsCancellationRequested()) co_return;
    if (task.IsFaulted() || task.IsCanceled()) co_return;
    Saved saved = task.Result();
    if (!saved.text) {
        engine::Log::Error(fmt::format(
            "Damage of the vehicle named: {} holds a number that is not finite and was not saved!",
            part->transform().Root().object().Name()));
        co_return;
    }
    part->damageData = std::move(saved.data);
    engine::Preferences::SetString(key, *saved.text);
    engine::Log::Info(fmt::format("Damage Saved For {}", part->transform().Root().object().Name()));
}

bool VELK_DamageData::Apply(VELK_Damage& damage, Data record, const std::string& vehicleName,
                            bool background) {
    if (std::string misfit = Misfit(record, damage); !misfit.empty()) {
        engine::Log::Error(fmt::format("Damage data doesn't fit the vehicle named: {}! ({})",
                                       vehicleName, misfit));
        return false;
    }
    damage.originalMeshData = std::move(record.originalMeshData);
    damage.originalWheelData = std::move(record.originalWheelData);
    damage.damagedMeshData = std::move(record.damagedMeshData);
    damage.damagedWheelData = std::move(record.damagedWheelData);
    const std::size_t lights = std::min(damage.lights.size(), record.lightData.size());
    for (std::size_t i = 0; i < lights; ++i) {
        if (VELK_Light* light = damage.lights[i].Get()) light->broken = record.lightData[i];
    }
    damage.repairNow = false;
    damage.repaired = false;
    damage.deformingNow = true;
    damage.deformed = false;
    if (background)
        damage.CheckDamage();
    else
        damage.CheckDamageRaw();
    return true;
}

void VELK_DamageData::LoadDamageRaw(VELK_CarController* carController,
                                    const std::string& saveName) {
    VELK_Damage* damage = DamageOf(carController);
    if (!damage) return;
    const std::string& name = carController->object().Name();
    std::optional<Data> record = Parse(engine::Preferences::GetString(Key(saveName)));
    if (!record) {
        LogNoRecord(name);
        return;
    }
    if (!Apply(*damage, std::move(*record), name, false)) return;
    engine::Log::Info(fmt::format("Damage data loaded on vehicle named: {}", name));
}

void VELK_DamageData::LoadDamage(VELK_CarController* carController, const std::string& saveName) {
    VELK_Damage* damage = DamageOf(carController);
    if (!damage) return;
    const std::string& name = carController->object().Name();
    std::string text = engine::Preferences::GetString(Key(saveName));
    if (text.empty()) {
        LogNoRecord(name);
        return;
    }
    damage->StartRoutine(LoadAsync(engine::Ref<VELK_Damage>(damage), name, std::move(text)));
}

engine::Routine VELK_DamageData::LoadAsync(engine::Ref<VELK_Damage> damage, std::string vehicleName,
                                           std::string text) {
    engine::Task<std::optional<Data>> task = engine::TaskPool::Run(
        [text = std::move(text)](engine::CancellationToken) { return Parse(text); },
        damage->cancellationTokenSource.Token());
    co_await engine::AwaitTask(task);

    VELK_Damage* part = damage.Get();
    if (!part || part->cancellationTokenSource.IsCancellationRequested()) co_return;
    if (task.IsFaulted() || task.IsCanceled()) co_return;
    if (!task.Result()) {
        LogNoRecord(vehicleName);
        co_return;
    }
    if (!Apply(*part, *task.Result(), vehicleName, true)) co_return;
    engine::Log::Info(fmt::format("Damage data loaded on vehicle named: {}", vehicleName));
}
