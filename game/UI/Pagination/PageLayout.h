#pragma once

#include "engine/math/vector2.h"

/// How a number of items falls into pages of a grid inside a rectangle of `size`.
struct PageLayout {
  int pageCount = 0;
  Engine::Vector2 cellSize;
};

/// Throws an AuthoringError naming the field when `columnPerPage` is below 1 or `itemPerPage` is
/// below `columnPerPage`: such a page has no row to size its cells by.
PageLayout LayOutPages(int itemCount, int itemPerPage, int columnPerPage, Engine::Vector2 size);
