#pragma once
// FieldTraits<T>: how a serialised field of C++ type T meets level data. Leaf types have plain
// functions in field_traits.cpp; lists, references, records and events are templates here.
//
// Level data shapes: numbers and booleans as JSON scalars; enumerations as their int value;
// vectors as arrays ([x, y, z]); rotations as Euler angles in degrees ([x, y, z]); colours as
// [r, g, b, a] or "#RRGGBB(AA)"; layer masks as an int or a list of layers; curves as
// {"keys": [[time, value, inTangent?, outTangent?], ...]}; gradients as
// {"colorKeys": [[time, r, g, b], ...], "alphaKeys": [[time, alpha], ...], "mode": 0|1};
// references as an entity id, "id#Type", "id#Type:N" or an asset path; records as an object of
// their fields.

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/serialization_context.h"
#include "engine/core/type_info.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/gradient.h"
#include "engine/math/layer_mask.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Engine {

#define ENGINE_LEAF_FIELD(T)                                 \
  void ReadLeaf(T& value, const Json& json, ReadContext& c); \
  void WriteLeaf(const T& value, Json& json);                \
  std::string DescribeLeaf(const T*);

ENGINE_LEAF_FIELD(bool)
ENGINE_LEAF_FIELD(int)
ENGINE_LEAF_FIELD(unsigned)
ENGINE_LEAF_FIELD(float)
ENGINE_LEAF_FIELD(double)
ENGINE_LEAF_FIELD(std::string)
ENGINE_LEAF_FIELD(Vector2)
ENGINE_LEAF_FIELD(Vector3)
ENGINE_LEAF_FIELD(Quaternion)
ENGINE_LEAF_FIELD(Color)
ENGINE_LEAF_FIELD(Rect)
ENGINE_LEAF_FIELD(LayerMask)
ENGINE_LEAF_FIELD(AnimationCurve)
ENGINE_LEAF_FIELD(Gradient)
#undef ENGINE_LEAF_FIELD

template <class T>
concept LeafField = requires(T& value, const Json& json, ReadContext& c) {
  ReadLeaf(value, json, c);
};

/// Reads a record's fields from a JSON object (unknown names are errors).
void ReadRecord(const TypeInfo& type, void* record, const Json& json, ReadContext& c);
void WriteRecord(const TypeInfo& type, const void* record, Json& json, WriteContext& c);
void RemapRecord(const TypeInfo& type, void* record, const RemapContext& c);
bool LocateInRecord(const TypeInfo& type, const void* record, const void* reference, std::string& path);
void CopyRecord(const TypeInfo& type, void* destination, const void* source);

template <class T, class = void>
struct FieldTraits;

template <LeafField T>
struct FieldTraits<T> {
  static std::string Describe() { return DescribeLeaf(static_cast<const T*>(nullptr)); }
  static void Read(T& v, const Json& j, ReadContext& c) { ReadLeaf(v, j, c); }
  static void Write(const T& v, Json& j, WriteContext&) { WriteLeaf(v, j); }
  static void Remap(T&, const RemapContext&) {}
  static bool Locate(const T&, const void*, std::string&) { return false; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string Describe() { return "an enumeration value (int)"; }
  static void Read(E& v, const Json& j, ReadContext& c) {
    int raw = static_cast<int>(v);
    ReadLeaf(raw, j, c);
    v = static_cast<E>(raw);
  }
  static void Write(const E& v, Json& j, WriteContext&) { WriteLeaf(static_cast<int>(v), j); }
  static void Remap(E&, const RemapContext&) {}
  static bool Locate(const E&, const void*, std::string&) { return false; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static std::string Describe() { return "a list of " + FieldTraits<T>::Describe(); }
  static void Read(std::vector<T>& v, const Json& j, ReadContext& c) {
    if (!j.is_array()) return c.Expected(Describe(), j);
    std::vector<T> items(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      PointerScope scope(c, i);
      FieldTraits<T>::Read(items[i], j[i], c);
    }
    v = std::move(items);
  }
  static void Write(const std::vector<T>& v, Json& j, WriteContext& c) {
    j = Json::array();
    for (const T& item : v) FieldTraits<T>::Write(item, j.emplace_back(), c);
  }
  static void Remap(std::vector<T>& v, const RemapContext& c) {
    for (T& item : v) FieldTraits<T>::Remap(item, c);
  }
  static bool Locate(const std::vector<T>& v, const void* reference, std::string& path) {
    for (size_t i = 0; i < v.size(); ++i) {
      std::string inner = "[" + std::to_string(i) + "]";
      if (FieldTraits<T>::Locate(v[i], reference, inner)) return path += inner, true;
    }
    return false;
  }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static std::string Describe() { return "a reference to " + TypeOf<T>().Name(); }
  static void Read(Ref<T>& v, const Json& j, ReadContext& c) {
    if (j.is_null()) return v.Reset();
    v = static_cast<T*>(c.Resolve(j, TypeOf<T>()));
  }
  static void Write(const Ref<T>& v, Json& j, WriteContext& c) { j = c.NameOf(v.Get()); }
  static void Remap(Ref<T>& v, const RemapContext& c) {
    if (T* target = v.Get()) v = static_cast<T*>(c.Map(target));
  }
  static bool Locate(const Ref<T>& v, const void* reference, std::string&) { return &v == reference; }
};

/// Plain records (references, tuning structs) reflected with ENGINE_REFLECT_RECORD.
template <class T>
    struct FieldTraits < T,
    std::enable_if_t < std::is_class_v<T> && !LeafField<T> && requires {
  T::kReflectedRecord;
} >> {static std::string Describe(){return "an object (" + TypeOf<T>().Name() + ")";
}  // namespace Engine
static void Read(T& v, const Json& j, ReadContext& c) { ReadRecord(TypeOf<T>(), &v, j, c); }
static void Write(const T& v, Json& j, WriteContext& c) { WriteRecord(TypeOf<T>(), &v, j, c); }
static void Remap(T& v, const RemapContext& c) { RemapRecord(TypeOf<T>(), &v, c); }
static bool Locate(const T& v, const void* reference, std::string& path) {
  return LocateInRecord(TypeOf<T>(), &v, reference, path);
}
}
;

/// The shared operations table of field type T.
template <class T>
const FieldOps& OpsFor() {
  static const FieldOps ops{
      &FieldTraits<T>::Describe,
      [](void* f, const Json& j, ReadContext& c) { FieldTraits<T>::Read(*static_cast<T*>(f), j, c); },
      [](const void* f, Json& j, WriteContext& c) { FieldTraits<T>::Write(*static_cast<const T*>(f), j, c); },
      [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); },
      [](void* f, const RemapContext& c) { FieldTraits<T>::Remap(*static_cast<T*>(f), c); },
      [](const void* f, const void* r, std::string& p) {
        return FieldTraits<T>::Locate(*static_cast<const T*>(f), r, p);
      },
  };
  return ops;
}

}  // namespace Engine

#include "engine/core/inspector_event.h"

namespace Engine {

void ReadListeners(PersistentListeners& listeners, std::span<const ValueKind> eventArguments, const Json& json,
                   ReadContext& c);
void WriteListeners(const PersistentListeners& listeners, Json& json, WriteContext& c);
void RemapListeners(PersistentListeners& listeners, const RemapContext& c);

/// An event's listeners: [{"target": "id#Type", "method": "Run", "arg": 2}, ...].
template <class... Args>
struct FieldTraits<InspectorEvent<Args...>> {
  using Event = InspectorEvent<Args...>;
  static std::string Describe() { return "a list of listeners"; }
  static void Read(Event& v, const Json& j, ReadContext& c) {
    ReadListeners(v.Persistent(), std::span<const ValueKind>(Event::kArgumentKinds, sizeof...(Args)), j, c);
  }
  static void Write(const Event& v, Json& j, WriteContext& c) { WriteListeners(v.Persistent(), j, c); }
  static void Remap(Event& v, const RemapContext& c) { RemapListeners(v.Persistent(), c); }
  static bool Locate(const Event&, const void*, std::string&) { return false; }
};

}  // namespace Engine
