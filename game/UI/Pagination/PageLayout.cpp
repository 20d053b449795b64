/*
 * Computes the page count and cell size of a paged grid, after rejecting values that would divide
 * by zero.
 */
#include "game/UI/Pagination/PageLayout.h"

#include <string>

#include "engine/core/errors.h"

PageLayout LayOutPages(int itemCount, int itemPerPage, int columnPerPage, Engine::Vector2 size) {
  if (columnPerPage < 1)
    throw Engine::AuthoringError("columnPerPage is " + std::to_string(columnPerPage) + ": a page needs a column");
  if (itemPerPage < columnPerPage)
    throw Engine::AuthoringError("itemPerPage is " + std::to_string(itemPerPage) + ", fewer than the " +
                                 std::to_string(columnPerPage) + " columnPerPage: a page needs a whole row");
  PageLayout layout;
  const int count = itemCount > 0 ? itemCount : 0;
  // Rounds up without a sum that could overflow: 13 items at 6 a page give 2 + 1 = 3 pages.
  layout.pageCount = count / itemPerPage + (count % itemPerPage != 0 ? 1 : 0);
  // At least 1 after the checks; 6 items in 2 columns give 3 rows.
  const int rows = itemPerPage / columnPerPage;
  layout.cellSize = {size.x / static_cast<float>(columnPerPage), size.y / static_cast<float>(rows)};
  return layout;
}
