/*
 * Keeps the current page number and brings the content, the label and the two buttons into line
 * with it. Each change of page ends in UpdatePagination, the one place that writes to them.
 * currentPage_ outlives a disabling, so enabling again returns to the same page.
 */
#include "game/UI/Pagination/Pagination.h"

#include <string>

#include "engine/core/reflect.h"
#include "game/CommonTools/Utils/ExecuteAfterAttribute.h"

void Pagination::OnEnable() {
  UpdatePagination();
  // Must follow UpdatePagination, which has just written a number into the label.
  if (paginatedContent->PageCount() <= 1) currentPageTextMesh->SetText("");
}

void Pagination::LoadPage(int page) {
  currentPage_ = page;
  UpdatePagination();
}

void Pagination::GoToNextPage() {
  // With no pages the limit is -1, so page 0 stays put.
  if (currentPage_ >= paginatedContent->PageCount() - 1) return;
  ++currentPage_;
  UpdatePagination();
}

void Pagination::GoToPreviousPage() {
  if (currentPage_ == 0) return;
  --currentPage_;
  UpdatePagination();
}

void Pagination::UpdatePagination() {
  PaginatedContent& content = *paginatedContent;
  content.GoToPage(currentPage_);
  currentPageTextMesh->SetText(std::to_string(currentPage_ + 1));
  previousPageButton->SetActive(currentPage_ > 0);
  // Of 3 pages, the first shows only the next button, the second both, the last only the previous
  // one.
  nextPageButton->SetActive(currentPage_ < content.PageCount() - 1);
}

ENGINE_REFLECT(Pagination, Engine::Component) {
  Tarnwick::Utils::ExecuteAfterAttribute::Of<PaginatedContent>().ApplyTo(type);
  type.Field("paginatedContent", &Pagination::paginatedContent);
  type.Field("currentPageTextMesh", &Pagination::currentPageTextMesh);
  type.Field("previousPageButton", &Pagination::previousPageButton);
  type.Field("nextPageButton", &Pagination::nextPageButton);
  type.Method("LoadPage", &Pagination::LoadPage);
  type.Method("GoToNextPage", &Pagination::GoToNextPage);
  type.Method("GoToPreviousPage", &Pagination::GoToPreviousPage);
}
