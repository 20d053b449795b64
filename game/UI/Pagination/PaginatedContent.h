#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/ref.h"
#include "engine/math/curve.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/UI/Pagination/AbstractPaginatedContentProvider.h"
#include "game/UI/Pagination/AbstractPaginatedItem.h"

/// A horizontally paged grid in the scroll view on its entity: each enabling rebuilds one page
/// entity per `itemPerPage` items under `container`, each as large as this entity's own rectangle
/// and a grid of `columnPerPage` columns whose cells split it, and fills them with copies of
/// `pageItemPrefab`. The container lays the pages side by side (a horizontal layout and a fitter).
/// GoToPage slides the scroll view there along `transitionCurve`, starting from wherever it is.
class PaginatedContent : public Engine::Component {
 public:
  enum class ContentProviderType { List = 0, ExternalProvider = 1 };

  ContentProviderType dataProvider = ContentProviderType::List;
  /// With List only their number counts.
  std::vector<Engine::Ref<Engine::Entity>> items;
  Engine::Ref<AbstractPaginatedContentProvider> provider;
  /// The scroll view's content.
  Engine::Ref<Engine::RectTransform> container;
  Engine::Ref<AbstractPaginatedItem> pageItemPrefab;
  int itemPerPage = 6;
  int columnPerPage = 2;
  float transitionDuration = 0.2f;
  Engine::AnimationCurve transitionCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

  int PageCount() const { return pageCount_; }
  /// `pageNumber` counts from 0 and is not checked: past the ends the view scrolls past them.
  void GoToPage(int pageNumber);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  int ItemCount() const;
  void BuildPages();

  Engine::Ref<Engine::ScrollRect> scrollRect_;
  int pageCount_ = 0;
  float scrollTarget_ = 0, previousScroll_ = 0, currentScroll_ = 0;
  double changePageTime_ = 0;
};
