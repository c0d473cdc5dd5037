#include "game-scripts/UIManager.h"

#include <algorithm>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/core/ReferenceMap.h"
#include "game-scripts/MapsVarianPanel.h"

void UIManager::DeclareMethods(engine::MethodTable& table) {
    table.Add("ShowPreviousPage", &UIManager::ShowPreviousPage);
}

void UIManager::OnStart() {
    if (pages.empty()) {
        engine::LogError(*this, "No pages assigned to UIManager.");
        return;
    }
    ShowPage(pages.front().Get());
}

bool UIManager::InHistory(const UIPage* page) const {
    return std::any_of(pageHistory.begin(), pageHistory.end(),
                       [page](const engine::Ref<UIPage>& entry) { return entry.Get() == page; });
}

void UIManager::ShowPage(UIPage* page) {
    if (!page) return;
    if (UIPage* shown = currentPage.Get()) {
        shown->Hide();
        if (!InHistory(shown)) pageHistory.emplace_back(shown);
    }
    currentPage = page;
    page->Show();
    std::erase_if(pageHistory,
                  [page](const engine::Ref<UIPage>& entry) { return entry.Get() == page; });
}

void UIManager::ShowPreviousPage() {
    // Pages destroyed since they were left cannot be gone back to.
    std::erase_if(pageHistory, [](const engine::Ref<UIPage>& entry) { return !entry; });
    if (pageHistory.empty()) {
        engine::LogWarning(*this, "No previous pages in history.");
        return;
    }
    UIPage* previous = pageHistory.back().Get();
    pageHistory.pop_back();
    ShowPage(previous);
}

void UIManager::RemapReferences(const engine::ReferenceMap& map) {
    for (engine::Ref<UIPage>& page : pages) map.Remap(page);
    map.Remap(currentPage);
    map.Remap(MapVariantsPanel);
    for (engine::Ref<UIPage>& page : pageHistory) map.Remap(page);
}
