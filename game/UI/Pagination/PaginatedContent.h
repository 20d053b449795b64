#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/ref.h"
#include "engine/math/curve.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"
#include "game/UI/Pagination/AbstractPaginatedContentProvider.h"
#include "game/UI/Pagination/AbstractPaginatedItem.h"

/// A horizontally paged grid: pages of `itemPerPage` items in `columnPerPage` columns, each as
/// large as this entity's own rectangle, side by side under `container` (a rectangle at the
/// view's left edge, inside a mask). Only the pages in view exist: one at rest, two while it
/// slides from one to the next. A page is made, with its copies of `pageItemPrefab`, as it comes
/// into view and destroyed as it leaves, so a list of millions of items makes a page's worth at a
/// time. Each enabling counts the items again and rebuilds. GoToPage slides there along
/// `transitionCurve`, starting from wherever it is.
class PaginatedContent : public Engine::Component {
 public:
  enum class ContentProviderType { List = 0, ExternalProvider = 1 };

  ContentProviderType dataProvider = ContentProviderType::List;
  /// With List only their number counts.
  std::vector<Engine::Ref<Engine::Entity>> items;
  Engine::Ref<AbstractPaginatedContentProvider> provider;
  /// Where the pages are made.
  Engine::Ref<Engine::RectTransform> container;
  Engine::Ref<AbstractPaginatedItem> pageItemPrefab;
  int itemPerPage = 6;
  int columnPerPage = 2;
  float transitionDuration = 0.2f;
  Engine::AnimationCurve transitionCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

  int PageCount() const { return pageCount_; }
  /// `pageNumber` counts from 0 and is not checked: past the ends the view slides off the pages
  /// and shows none.
  void GoToPage(int pageNumber);

  void OnEnable() override;
  void Update() override;

 private:
  struct ShownPage {
    int page = 0;
    Engine::Ref<Engine::Entity> entity;
  };

  int ItemCount() const;
  void BuildPages();
  /// Makes the pages that the scroll position puts in view and destroys those it took out, and
  /// places each at its distance from that position.
  void ShowPages();
  Engine::Entity& MakePage(int page);

  int pageCount_ = 0;
  // Counted and laid out when the pages are built, so later changes to the fields wait for the
  // next enabling.
  int itemCount_ = 0, pageItems_ = 0, pageColumns_ = 0;
  Engine::Vector2 pageSize_, cellSize_;
  std::vector<ShownPage> shown_;
  // In pages, from 0 at the first page: a double, so the page a position names stays exact past
  // the millions of pages that float positions could not tell apart.
  double targetPage_ = 0, previousPosition_ = 0, position_ = 0;
  double changePageTime_ = 0;
};
