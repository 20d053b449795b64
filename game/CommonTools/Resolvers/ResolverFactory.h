#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/CommonTools/Resolvers/AbstractResolver.h"

namespace Tarnwick::CommonTools::Resolvers {

/// Item identifiers and their resolvers, as two parallel lists: resolvers[i] belongs to
/// itemsIds[i].
class ResolverFactory : public Engine::Component {
 public:
  std::vector<std::string> itemsIds;
  std::vector<Engine::Ref<AbstractResolver>> resolvers;

  /// The resolver of the first entry equal to `itemId` (case-sensitive); null when none is. An
  /// entry without its resolver (the lists of unequal lengths, or a reference left empty) is an
  /// authoring error naming the entry.
  AbstractResolver* GetResolver(std::string_view itemId) const;
};

}  // namespace Tarnwick::CommonTools::Resolvers
