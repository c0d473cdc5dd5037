#pragma once

namespace content {

// Defines the named axes the framework reads when neither the mobile controls nor the action set
// are in use. A new Runtime resets the axes, so call this after creating one.
void DefineInputAxes();

}  // namespace content
