#pragma once

#include "engine/core/component.h"

/// The template of a PaginatedContent's cells: each copy is told once which item of the whole
/// list it shows.
class AbstractPaginatedItem : public Engine::Component {
 public:
  /// `index` counts from 0 over every page.
  virtual void Init(int index) = 0;
};
