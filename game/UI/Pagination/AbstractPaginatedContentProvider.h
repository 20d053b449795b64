#pragma once

#include "engine/core/component.h"

/// Where a PaginatedContent with an external provider gets its number of items.
class AbstractPaginatedContentProvider : public Engine::Component {
 public:
  virtual int ItemCount() const = 0;
};
