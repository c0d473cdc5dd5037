// One dent pass on the main thread (the contact's dent worked into the damaged copies, then the
// frame's write of the copies into the meshes with normals and bounds recalculated, as the
// content's cars do) on the reference car's body and, beside it, on a vehicle whose one panel
// has 20,000 vertices, the size the goal is set for (under 2 ms, a physics step's budget); then
// a full main-thread damage save of each (filling the record and writing its JSON text into the
// preferences). Medians over the rounds, all in one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchRuntime.h"
#include "bench/Timing.h"
#include "content/Assets.h"
#include "content/ReferenceCar.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/math/Conventions.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "vehicle-framework/addons/VELK_Damage.h"
#include "vehicle-framework/addons/VELK_DamageData.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

using engine::Vector3;

constexpr int kRounds = 200;

// A 2 m by 4 m panel of 100 by 200 vertices with its triangles, lying in the xz plane.
std::shared_ptr<engine::Mesh> Panel() {
    constexpr int kColumns = 100, kRows = 200;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            vertices.emplace_back(2.0f * c / (kColumns - 1) - 1.0f, 0.0f,
                                  4.0f * r / (kRows - 1) - 2.0f);
    for (int r = 0; r + 1 < kRows; ++r) {
        for (int c = 0; c + 1 < kColumns; ++c) {
            const int p = r * kColumns + c, q = p + kColumns;
            triangles.insert(triangles.end(), {p, q, q + 1, p, q + 1, p + 1});
        }
    }
    auto mesh = std::make_shared<engine::Mesh>("Panel");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

struct Sample {
    double dent = 0.0;
    double save = 0.0;
    int vertices = 0;
};

Sample Measure(VELK_Damage& damage, engine::SceneObject& wall, Vector3 point) {
    engine::Contact contact;
    contact.otherObject = &wall;
    contact.impulse = Vector3(0.0f, 0.0f, -3.0f * 7500.0f);
    contact.contacts.push_back({point, Vector3(0.0f, 0.0f, -1.0f)});
    std::vector<double> dents, saves;
    for (int r = 0; r < kRounds; ++r) {
        damage.damagedMeshData = damage.originalMeshData;
        dents.push_back(bench::Microseconds([&] {
            damage.OnCollision(contact);
            damage.CheckDamageRaw();
        }));
    }
    for (int r = 0; r < kRounds / 10; ++r)
        saves.push_back(bench::Microseconds(
            [&] { VELK_DamageData::SaveDamageRaw(damage.CarController(), "Bench"); }));
    Sample sample{bench::Median(dents), bench::Median(saves), 0};
    for (const auto& mesh : damage.originalMeshData)
        sample.vertices += static_cast<int>(mesh.meshVerts.size());
    return sample;
}

void BM_DamageDentAndSave(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt(bench::HeadlessOptions());
    content::RegisterAssets();
    engine::SceneObject* wall = engine::SceneObject::Create("Wall");

    const auto source = engine::Resources::Load<engine::Template>(content::kReferenceCarPath);
    auto* car = engine::Instantiate(*source, Vector3(0.0f), engine::IdentityRotation())
                    ->GetComponent<VELK_CarController>();

    rt.BeginBatch();
    engine::SceneObject* root = engine::SceneObject::Create("PanelCar");
    auto* panelCar = root->AddComponent<VELK_CarController>();
    panelCar->Rigid()->SetIsKinematic(true);
    engine::SceneObject* body = engine::SceneObject::Create("Body");
    body->transform().SetParent(&root->transform(), false);
    body->transform().SetLocalPosition(Vector3(0.0f, 0.5f, 0.0f));
    body->AddComponent<engine::MeshFilter>()->SetSharedMesh(Panel());
    engine::SceneObject* damageObject = engine::SceneObject::Create("Damage");
    damageObject->transform().SetParent(&root->transform(), false);
    auto* panelDamage = damageObject->AddComponent<VELK_Damage>();
    panelDamage->recalculateNormals = true;
    panelDamage->recalculateBounds = true;
    rt.EndBatch();
    rt.Tick(0.02f);

    Sample reference, panel;
    for (auto _ : state) {
        reference = Measure(*car->Damage(), *wall, Vector3(0.3f, 0.6f, 2.3f));
        panel = Measure(*panelDamage, *wall, Vector3(0.0f, 0.5f, 2.0f));
    }
    state.counters["reference_dent_us"] = reference.dent;
    state.counters["panel_dent_us"] = panel.dent;
    state.counters["reference_save_ms"] = reference.save / 1000.0;
    state.counters["panel_save_ms"] = panel.save / 1000.0;
    std::printf(
        "dent pass (contact's dent and the frame's mesh write, normals and bounds recalculated), "
        "median: reference car (%d vertices) %.1f us; 20,000-vertex panel %.1f us (goal < 2000 "
        "us)\nfull damage save (record and JSON text into the preferences), median: reference car "
        "%.2f ms; panel %.2f ms\n",
        reference.vertices, reference.dent, panel.dent, reference.save / 1000.0,
        panel.save / 1000.0);
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_DamageDentAndSave)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
