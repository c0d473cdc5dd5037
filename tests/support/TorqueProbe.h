#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "vehicle-framework/core/VELK_Output.h"

namespace testing_support {

// A drivetrain listener that records every torque it is handed, bound by method name like a
// stage.
class TorqueProbe : public engine::Component {
public:
    static void DeclareMethods(engine::MethodTable& table);
    void ReceiveOutput(const VELK_Output& output) { received.push_back(output.NM); }

    std::vector<float> received;
};

}  // namespace testing_support
