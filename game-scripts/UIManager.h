#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game-scripts/UIPage.h"
#include "vehicle-framework/core/VELK_Singleton.h"

class MapsVarianPanel;

// Shows one menu page at a time and remembers the pages left, so a back action returns to them.
class UIManager : public VELK_Singleton<UIManager> {
public:
    // The first is shown when the menu starts.
    std::vector<engine::Ref<UIPage>> pages;
    engine::Ref<UIPage> currentPage;
    engine::Ref<MapsVarianPanel> MapVariantsPanel;
    // Oldest first, each page at most once.
    std::vector<engine::Ref<UIPage>> pageHistory;

    void ShowPage(UIPage* page);
    void ShowPreviousPage();

    static void DeclareMethods(engine::MethodTable& table);

    void OnStart() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    bool InHistory(const UIPage* page) const;
};
