/*
 * Builds the pages when enabled and then drives the scroll view's horizontal position every frame.
 * BuildPages takes the count from ItemCount and the sizes from LayOutPages, and stores pageCount_,
 * which GoToPage needs to turn a page number into a scroll target. GoToPage only records the
 * start, target and time of a slide; Update does the moving.
 */
#include "game/UI/Pagination/PaginatedContent.h"

#include <algorithm>
#include <string>

#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/grid_layout_group.h"
#include "game/CommonTools/Extensions/EngineExtensions.h"
#include "game/UI/Pagination/PageLayout.h"

void PaginatedContent::Awake() { scrollRect_ = GetEntity().GetComponent<Engine::ScrollRect>(); }

void PaginatedContent::OnEnable() { BuildPages(); }

int PaginatedContent::ItemCount() const {
  // The provider is only dereferenced in this mode, so with List it may stay unset.
  if (dataProvider == ContentProviderType::ExternalProvider) return provider->ItemCount();
  return static_cast<int>(items.size());
}

void PaginatedContent::BuildPages() {
  Engine::RectTransform& content = *container;
  const int count = ItemCount();
  auto* own = GetEntity().GetComponent<Engine::RectTransform>();
  if (!own) throw Engine::AuthoringError("a PaginatedContent needs a RectTransform on its entity to size its cells");
  const Engine::Vector2 pageSize = own->rect().Size();
  const PageLayout layout = LayOutPages(count, itemPerPage, columnPerPage, pageSize);
  pageCount_ = layout.pageCount;
  // Pages of an earlier enabling are removed here, or each enabling would add another set. The
  // layout is computed before this, so a rejected setting throws while the old pages still stand.
  Tarnwick::CommonTools::Extensions::EngineExtensions::ClearChildren(content.GetTransform());
  Engine::World& world = Engine::World::Current();
  int placed = 0;
  for (int k = 1; k <= pageCount_; ++k) {
    Engine::Entity& page = world.CreateEntity("Page " + std::to_string(k), GetEntity().GetScene());
    page.GetTransform().SetParent(&content.GetTransform(), false);
    page.AddComponent<Engine::RectTransform>().sizeDelta = pageSize;
    page.GetTransform().SetLocalScale({1, 1, 1});
    auto& grid = page.AddComponent<Engine::GridLayoutGroup>();
    grid.cellSize = layout.cellSize;
    grid.childAlignment = Engine::TextAnchor::UpperLeft;
    grid.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = columnPerPage;
    // The last page takes what is left: with 13 items at 6 per page, page 3 gets min(6, 13 - 12) =
    // 1.
    const int onPage = std::min(itemPerPage, count - placed);
    // placed runs on across pages, so it is the item's index in the whole list.
    for (int i = 0; i < onPage; ++i, ++placed) {
      AbstractPaginatedItem& item = world.Instantiate(*pageItemPrefab, &page.GetTransform());
      item.GetEntity().SetName("Item " + std::to_string(placed + 1));
      item.Init(placed);
    }
  }
}

void PaginatedContent::GoToPage(int pageNumber) {
  // Starting from the current position lets a call during a slide change its direction without a
  // jump.
  previousScroll_ = currentScroll_;
  scrollTarget_ = ScrollPositionOfPage(pageNumber, pageCount_);
  changePageTime_ = Engine::Time::GetTime();
}

void PaginatedContent::Update() {
  const double elapsed = Engine::Time::GetTime() - changePageTime_;
  if (elapsed <= transitionDuration) {
    // Sliding from 0 to 0.5 over 0.2 s, the curve is read at 0.5 after 0.1 s; a share of 0.5 then
    // gives 0.25.
    const float share = transitionCurve.Evaluate(static_cast<float>(elapsed / transitionDuration));
    currentScroll_ = previousScroll_ + share * (scrollTarget_ - previousScroll_);
  } else {
    // Lands exactly on the target, whatever value the curve ends at.
    currentScroll_ = scrollTarget_;
  }
  Engine::ScrollRect& view = *scrollRect_;
  // Written on every frame, so a horizontal position set elsewhere does not last; the vertical one
  // is handed back as it was.
  view.SetNormalizedPosition({currentScroll_, view.verticalNormalizedPosition});
}

ENGINE_REFLECT(PaginatedContent, Engine::Component) {
  type.Field("dataProvider", &PaginatedContent::dataProvider);
  type.Field("items", &PaginatedContent::items);
  type.Field("provider", &PaginatedContent::provider);
  type.Field("container", &PaginatedContent::container);
  type.Field("pageItemPrefab", &PaginatedContent::pageItemPrefab);
  type.Field("itemPerPage", &PaginatedContent::itemPerPage);
  type.Field("columnPerPage", &PaginatedContent::columnPerPage);
  type.Field("transitionDuration", &PaginatedContent::transitionDuration);
  type.Field("transitionCurve", &PaginatedContent::transitionCurve);
  type.Method("GoToPage", &PaginatedContent::GoToPage);
}
