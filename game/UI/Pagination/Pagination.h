#pragma once

#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/UI/Pagination/PaginatedContent.h"

/// The page number and the previous and next buttons of a PaginatedContent. It runs after the
/// content, so that on enabling the pages it counts are already built.
class Pagination : public Engine::Component {
 public:
  Engine::Ref<PaginatedContent> paginatedContent;
  Engine::Ref<Engine::Text> currentPageTextMesh;
  Engine::Ref<Engine::Entity> previousPageButton;
  Engine::Ref<Engine::Entity> nextPageButton;

  /// `page` counts from 0 and is not checked.
  void LoadPage(int page);
  void GoToNextPage();
  void GoToPreviousPage();
  int CurrentPage() const { return currentPage_; }

  void OnEnable() override;

 private:
  void UpdatePagination();

  int currentPage_ = 0;
};
