#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"

class VELK_Camera;
class VELK_CarController;

// The vehicle-selection screen: every demo vehicle waits parked at the spawn point, one shown
// at a time; the chosen one becomes the player vehicle and its index is kept in the
// preferences ("SelectedVELKVehicle").
class VELK_CarSelectionExample : public VELK_GenericComponent {
public:
    std::vector<engine::Ref<VELK_CarController>> spawnedVehicles;
    engine::Ref<engine::Transform> spawnPosition;
    int selectedIndex = 0;
    engine::Ref<VELK_Camera> ObrelCamera;
    std::string nextScene;

    void CreateVehicles();
    void SpawnVehicle();
    void NextVehicle();
    void PreviousVehicle();
    void SelectVehicle();
    void DeSelectVehicle();
    void OpenScene();

    static void DeclareMethods(engine::MethodTable& table);
    void OnStart() override;

private:
    // The selected vehicle, the index first kept within the list; none when it is empty.
    VELK_CarController* Selected();
    void SetSelectionCamera(bool enabled);
};
