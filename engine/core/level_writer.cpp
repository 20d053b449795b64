/*
 * Turns live entity trees into JSON in two passes. The first walks the trees and gives each entity
 * an id; the second recurses through them again, writing fields by reflection and asking the
 * shared context to name whatever object a field points at. The ids must all exist before the
 * first field is written, since a field may refer to an entity that comes later in the output.
 */
#include "engine/core/level_writer.h"

#include <set>
#include <unordered_map>

#include "engine/base/file_io.h"
#include "engine/core/asset.h"
#include "engine/core/entity.h"
#include "engine/core/field_traits.h"
#include "engine/core/scene.h"

namespace Engine {
namespace {

class TreeWriteContext : public WriteContext {
 public:
  explicit TreeWriteContext(const std::vector<Entity*>& roots) {
    std::set<std::string> taken;
    std::vector<Entity*> all;
    // Roots and children are pushed in reverse so that they pop in their original order, parents
    // before children; this order decides who keeps a duplicated id and how new ones are numbered.
    std::vector<Entity*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
      Entity* e = stack.back();
      stack.pop_back();
      all.push_back(e);
      const auto& children = e->GetTransform().Children();
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->GetEntity());
    }
    // File ids are claimed before any id is generated, so a new id can't take one that a later
    // entity already has. Of several entities sharing a file id, the first keeps it.
    for (Entity* e : all)
      if (!e->FileId().empty() && taken.insert(e->FileId()).second) ids_[e] = e->FileId();
    int next = 0;
    for (Entity* e : all) {
      if (ids_.contains(e)) continue;
      std::string id;
      // If a file id "entity-1" is already taken, the insert fails and the loop moves on to
      // "entity-2".
      do id = "entity-" + std::to_string(++next);
      while (!taken.insert(id).second);
      ids_[e] = id;
    }
  }

  const std::string& IdOf(const Entity& e) const { return ids_.at(&e); }

  Json NameOf(const Object* object) override {
    if (!object) return nullptr;
    switch (object->GetType().Kind()) {
      case TypeKind::Asset: {
        const std::string& path = static_cast<const Asset*>(object)->GetPath();
        return path.empty() ? Json() : Json(path);
      }
      case TypeKind::Entity: {
        auto it = ids_.find(static_cast<const Entity*>(object));
        return it == ids_.end() ? Json() : Json(it->second);
      }
      case TypeKind::Component: {
        const auto* c = static_cast<const Component*>(object);
        auto it = ids_.find(&c->GetEntity());
        if (it == ids_.end()) return nullptr;
        // The reader counts the components of the entity that are of this type or derive from it.
        size_t index = 0;
        for (const auto& other : c->GetEntity().Components()) {
          if (other.get() == c) break;
          if (other->GetType().IsA(c->GetType())) ++index;
        }
        // The first match gets no suffix: with two matching components ahead of it, the name ends
        // in ":2".
        std::string name = it->second + "#" + c->GetType().Name();
        if (index > 0) name += ":" + std::to_string(index);
        return name;
      }
      default:
        return nullptr;
    }
  }

 private:
  std::unordered_map<const Entity*, std::string> ids_;
};

Json WriteEntity(const Entity& e, TreeWriteContext& context) {
  const Transform& t = e.GetTransform();
  Json transform;
  WriteLeaf(t.GetLocalPosition(), transform["position"]);
  WriteLeaf(t.GetLocalRotation(), transform["rotation"]);
  WriteLeaf(t.GetLocalScale(), transform["scale"]);
  Json components = Json::array();
  // Starts at 1 because the transform is written separately above.
  for (size_t i = 1; i < e.Components().size(); ++i) {
    const Component& c = *e.Components()[i];
    Json fields = Json::object();
    for (const FieldInfo& field : c.GetType().Fields())
      field.ops->write(field.address(const_cast<Component*>(&c)), fields[field.name], context);
    components.push_back({{"type", c.GetType().Name()}, {"enabled", c.IsEnabled()}, {"fields", fields}});
  }
  Json children = Json::array();
  for (const Transform* child : t.Children()) children.push_back(WriteEntity(child->GetEntity(), context));
  return {{"id", context.IdOf(e)},  {"name", e.GetName()},      {"layer", e.GetLayer()}, {"active", e.IsActiveSelf()},
          {"transform", transform}, {"components", components}, {"children", children}};
}

}  // namespace

// The context is built from the same roots that are then written, so the id lookup in WriteEntity
// finds every entity it visits.
Json WriteEntities(const std::vector<Entity*>& roots) {
  TreeWriteContext context(roots);
  Json entities = Json::array();
  for (const Entity* root : roots) entities.push_back(WriteEntity(*root, context));
  return {{"entities", entities}};
}

Json WriteScene(const Scene& scene) {
  Json json = WriteEntities(scene.GetRootEntities());
  json["scene"] = scene.GetName();
  return json;
}

// The whole text is built in memory before the file write begins.
Status SaveScene(const Scene& scene, const std::filesystem::path& file) {
  return WriteFileAtomically(file, WriteScene(scene).dump(2) + "\n");
}

}  // namespace Engine
