/*
 * Shows a long item list as sliding pages while keeping only those in view alive. OnEnable runs
 * BuildPages, which counts the items and fixes the layout numbers that MakePage uses later.
 * GoToPage records a slide's start, target and time, and Update turns them into a position each
 * frame. ShowPages, called by both BuildPages and Update, makes, destroys and places pages to
 * match that position. A rebuild keeps the position, so enabling again does not return to the
 * first page.
 */
#include "game/UI/Pagination/PaginatedContent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/grid_layout_group.h"
#include "game/CommonTools/Extensions/EngineExtensions.h"
#include "game/UI/Pagination/PageLayout.h"

void PaginatedContent::OnEnable() { BuildPages(); }

int PaginatedContent::ItemCount() const {
  if (dataProvider == ContentProviderType::ExternalProvider) return provider->ItemCount();
  return static_cast<int>(items.size());
}

// The count, the rectangle and the layout are checked before the container is cleared and the new
// counts are stored.
void PaginatedContent::BuildPages() {
  // A build that fails shows no page: the next frame takes away those of an earlier build.
  pageCount_ = 0;
  Engine::RectTransform& content = *container;
  const int count = ItemCount();
  auto* own = GetEntity().GetComponent<Engine::RectTransform>();
  if (!own) throw Engine::AuthoringError("a PaginatedContent needs a RectTransform on its entity to size its cells");
  pageSize_ = own->rect().Size();
  const PageLayout layout = LayOutPages(count, itemPerPage, columnPerPage, pageSize_);
  // A missing template is reported here, once, rather than by every frame that would make a page.
  if (count > 0) static_cast<void>(*pageItemPrefab);
  Tarnwick::CommonTools::Extensions::EngineExtensions::ClearChildren(content.GetTransform());
  // The records go with the cleared children, so ShowPages makes the pages in view afresh with the
  // new layout.
  shown_.clear();
  pageCount_ = layout.pageCount;
  // A provider's negative count is taken as 0, as LayOutPages does.
  itemCount_ = std::max(count, 0);
  pageItems_ = itemPerPage;
  pageColumns_ = columnPerPage;
  cellSize_ = layout.cellSize;
  ShowPages();
}

void PaginatedContent::ShowPages() {
  if (pageCount_ == 0 && shown_.empty()) return;
  // The view shows the page at the whole part of the position and, while it slides, the next.
  const double first = std::floor(position_);
  // At position 2 only page 2 is in view, at 2.3 pages 2 and 3; at -0.4 `first` is -1, so only
  // page 0 is.
  const auto inView = [&](int page) {
    return page >= 0 && page < pageCount_ && (page == first || (page == first + 1 && position_ > first));
  };
  Engine::World& world = GetWorld();
  // A page whose entity was destroyed elsewhere loses its record too, and is made again below if
  // it is in view.
  std::erase_if(shown_, [&](ShownPage& shown) {
    Engine::Entity* entity = shown.entity.Get();
    if (entity && inView(shown.page)) return false;
    if (entity) world.DestroyImmediate(*entity);
    return true;
  });
  // Checked against the range as doubles before the cast, since one page past the largest int
  // would not fit in an int.
  for (const double candidate : {first, first + 1}) {
    if (candidate < 0 || candidate >= pageCount_) continue;
    const int page = static_cast<int>(candidate);
    if (!inView(page)) continue;
    if (std::none_of(shown_.begin(), shown_.end(), [page](const ShownPage& shown) { return shown.page == page; }))
      shown_.push_back({page, MakePage(page)});
  }
  // At position 2.25 with pages 400 wide, page 2 stands at -100 and page 3 at 300. The subtraction
  // is done in double and narrowed afterwards, so high page numbers keep their fraction.
  for (const ShownPage& shown : shown_) {
    auto* rect = shown.entity->GetComponent<Engine::RectTransform>();
    rect->anchoredPosition = {static_cast<float>((shown.page - position_) * pageSize_.x), 0};
  }
}

Engine::Entity& PaginatedContent::MakePage(int pageIndex) {
  Engine::World& world = GetWorld();
  Engine::Entity& page = world.CreateEntity("Page " + std::to_string(pageIndex + 1LL), GetEntity().GetScene());
  page.GetTransform().SetParent(&container->GetTransform(), false);
  auto& rect = page.AddComponent<Engine::RectTransform>();
  // Pinned to the middle of the container's left edge; ShowPages moves it along.
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0.5f};
  rect.sizeDelta = pageSize_;
  page.GetTransform().SetLocalScale({1, 1, 1});
  auto& grid = page.AddComponent<Engine::GridLayoutGroup>();
  grid.cellSize = cellSize_;
  grid.childAlignment = Engine::TextAnchor::UpperLeft;
  grid.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = pageColumns_;
  // In 64 bits: the item after the last page's would be past the largest int.
  const long long begin = static_cast<long long>(pageIndex) * pageItems_;
  // The last page may be short: with 13 items at 6 a page, page 2 runs from 12 up to 13 and gets
  // one item.
  const long long end = std::min<long long>(begin + pageItems_, itemCount_);
  for (long long index = begin; index < end; ++index) {
    AbstractPaginatedItem& item = world.Instantiate(*pageItemPrefab, &page.GetTransform());
    item.GetEntity().SetName("Item " + std::to_string(index + 1));
    item.Init(static_cast<int>(index));
  }
  return page;
}

// Moves nothing itself; the next Update does. Called during a slide, it takes the position reached
// so far as the new start.
void PaginatedContent::GoToPage(int pageNumber) {
  previousPosition_ = position_;
  targetPage_ = pageNumber;
  changePageTime_ = Engine::Time::GetTime();
}

void PaginatedContent::Update() {
  const double elapsed = Engine::Time::GetTime() - changePageTime_;
  // A duration of 0 or less skips the slide and its division. Going from page 1 to page 3, a curve
  // value of 0.5 gives 1 + 0.5 * 2 = 2.
  if (transitionDuration > 0 && elapsed <= transitionDuration) {
    const float share = transitionCurve.Evaluate(static_cast<float>(elapsed / transitionDuration));
    position_ = previousPosition_ + share * (targetPage_ - previousPosition_);
  } else {
    // Lands exactly on the whole page whatever the curve ends on, so the neighbouring page leaves
    // the view.
    position_ = targetPage_;
  }
  ShowPages();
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
