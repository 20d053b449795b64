/*
 * Finds an item identifier by a linear search of one list and returns the component at the same
 * position in the other.
 */
#include "game/CommonTools/Resolvers/ResolverFactory.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/errors.h"
#include "engine/core/reflect.h"

namespace Tarnwick::CommonTools::Resolvers {

AbstractResolver* ResolverFactory::GetResolver(std::string_view itemId) const {
  const auto found = std::find(itemsIds.begin(), itemsIds.end(), itemId);
  if (found == itemsIds.end()) return nullptr;
  const auto index = static_cast<size_t>(found - itemsIds.begin());
  // The lists can differ in length, so the index is checked before use: with three ids and two
  // resolvers, a match at index 2 gives null here, and the error below names entry 2.
  AbstractResolver* resolver = index < resolvers.size() ? resolvers[index].Get() : nullptr;
  if (!resolver)
    throw Engine::AuthoringError("ResolverFactory on '" + GetEntity().GetName() + "': itemsIds[" +
                                 std::to_string(index) + "] '" + std::string(itemId) +
                                 "' has no resolver at resolvers[" + std::to_string(index) + "]");
  return resolver;
}

}  // namespace Tarnwick::CommonTools::Resolvers

ENGINE_REFLECT(Tarnwick::CommonTools::Resolvers::ResolverFactory, Engine::Component) {
  type.Field("itemsIds", &Tarnwick::CommonTools::Resolvers::ResolverFactory::itemsIds);
  type.Field("resolvers", &Tarnwick::CommonTools::Resolvers::ResolverFactory::resolvers);
}
