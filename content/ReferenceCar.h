#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Template.h"

namespace content {

// The resource path of the reference car's template.
inline constexpr std::string_view kReferenceCarPath = "Vehicles/ReferenceCar";

// A mid-size front-wheel-drive saloon of 1,400 kg with the whole framework chain: a 230 N·m
// engine peaking near 125 kW, an automatic clutch, six gears and a 4.0 final drive, two axles
// with anti-roll bars and four wheel parts on 0.31 m tyres. Box colliders, generated meshes, and
// a bonnet on a joint that hits loosen and tear off.
// The root sits on the ground plane at rest: wheels touch y = 0 with the suspension at its
// target.
// Body styles on the same chassis: the shape round the colliders, never the colliders.
enum class BodyStyle { Saloon, Hatch, Coupe, Estate };

std::shared_ptr<engine::Template> ReferenceCarTemplate(BodyStyle style = BodyStyle::Saloon);

}  // namespace content
