#include "tests/support/TorqueProbe.h"

namespace testing_support {

void TorqueProbe::DeclareMethods(engine::MethodTable& table) {
    table.Add("ReceiveOutput", &TorqueProbe::ReceiveOutput);
}

}  // namespace testing_support
