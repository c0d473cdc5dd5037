#pragma once

class VELK_Customizer;

// What the customization widgets act on: the player vehicle's customizer, none when there is no
// player vehicle or it has no customizer.
class VELK_UICustomizationAccess {
public:
    static VELK_Customizer* PlayerCustomizer();
};
