/*
 * Reads, writes and describes the leaf field types as JSON, and walks reflected records field by
 * field through each field's operations table. The leaf readers check the JSON before they assign,
 * so a refused value is reported to the context and the field keeps what it held. ReadRecord
 * reaches them through those tables, and a nested record leads back to ReadRecord. RemapRecord and
 * LocateInRecord take the same walk to redirect references and to find the path of one.
 */
#include "engine/core/field_traits.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/base/log.h"

namespace Engine {
namespace {

/// The integer `j` holds, or nothing when it holds none or one beyond 64 signed bits.
std::optional<int64_t> IntegerOf(const Json& j) {
  // Unsigned comes first because is_number_integer is true for unsigned numbers too, and
  // 9223372036854775808 read as int64_t would turn negative.
  if (j.is_number_unsigned()) {
    const auto raw = j.get<uint64_t>();
    if (raw > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(raw);
  }
  if (j.is_number_integer()) return j.get<int64_t>();
  return std::nullopt;
}

/// Narrowing a double beyond float's range is undefined, so such numbers are refused, not read.
bool FitsFloat(const Json& j) {
  // Integers pass untested: even the largest 64-bit one, about 1.8e19, is far below float's limit
  // of about 3.4e38.
  return !j.is_number_float() || std::abs(j.get<double>()) <= std::numeric_limits<float>::max();
}

// Entries of `out` past the array's end keep the caller's values, which is how callers supply
// defaults. On failure the first entries may already be overwritten, so callers read into a local
// array and use it only when this returns true.
bool ReadFloats(const Json& j, ReadContext& c, std::string_view expected, size_t minCount, size_t maxCount,
                float* out) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
    c.Expected(expected, j);
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number() || !FitsFloat(j[i])) {
      c.Expected(expected, j);
      return false;
    }
    out[i] = j[i].get<float>();
  }
  return true;
}

Json Floats(std::initializer_list<float> values) {
  Json j = Json::array();
  for (float v : values) j.push_back(v);
  return j;
}

}  // namespace

void ReadLeaf(bool& v, const Json& j, ReadContext& c) {
  if (!j.is_boolean()) return c.Expected("a boolean", j);
  v = j.get<bool>();
}
void WriteLeaf(const bool& v, Json& j) { j = v; }
std::string DescribeLeaf(const bool*) { return "a boolean"; }

void ReadLeaf(int& v, const Json& j, ReadContext& c) {
  if (!j.is_number_integer()) return c.Expected("an integer", j);
  // The test above has already turned away 1.5, so what fails here is a whole number out of range,
  // such as 3000000000, and it gets its own message.
  const auto raw = IntegerOf(j);
  if (!raw || *raw < std::numeric_limits<int>::min() || *raw > std::numeric_limits<int>::max())
    return c.Expected("an integer that fits 32 bits", j);
  v = static_cast<int>(*raw);
}
void WriteLeaf(const int& v, Json& j) { j = v; }
std::string DescribeLeaf(const int*) { return "an integer"; }

void ReadLeaf(unsigned& v, const Json& j, ReadContext& c) {
  const auto raw = IntegerOf(j);
  // Compared as 64-bit values, so 4294967295 is accepted and 4294967296 is refused before the cast
  // could wrap it to 0.
  if (!raw || *raw < 0 || *raw > std::numeric_limits<unsigned>::max())
    return c.Expected("a non-negative integer that fits 32 bits", j);
  v = static_cast<unsigned>(*raw);
}
void WriteLeaf(const unsigned& v, Json& j) { j = v; }
std::string DescribeLeaf(const unsigned*) { return "a non-negative integer"; }

void ReadLeaf(float& v, const Json& j, ReadContext& c) {
  if (!j.is_number()) return c.Expected("a number", j);
  if (!FitsFloat(j)) return c.Expected("a number that fits 32 bits (at most 3.4e38)", j);
  v = j.get<float>();
}
void WriteLeaf(const float& v, Json& j) { j = v; }
std::string DescribeLeaf(const float*) { return "a number"; }

void ReadLeaf(double& v, const Json& j, ReadContext& c) {
  if (!j.is_number()) return c.Expected("a number", j);
  v = j.get<double>();
}
void WriteLeaf(const double& v, Json& j) { j = v; }
std::string DescribeLeaf(const double*) { return "a number"; }

void ReadLeaf(std::string& v, const Json& j, ReadContext& c) {
  if (!j.is_string()) return c.Expected("a string", j);
  v = j.get<std::string>();
}
void WriteLeaf(const std::string& v, Json& j) { j = v; }
std::string DescribeLeaf(const std::string*) { return "a string"; }

void ReadLeaf(Vector2& v, const Json& j, ReadContext& c) {
  float f[2];
  if (ReadFloats(j, c, DescribeLeaf(&v), 2, 2, f)) v = {f[0], f[1]};
}
void WriteLeaf(const Vector2& v, Json& j) { j = Floats({v.x, v.y}); }
std::string DescribeLeaf(const Vector2*) { return "a 2-vector [x, y]"; }

void ReadLeaf(Vector3& v, const Json& j, ReadContext& c) {
  float f[3];
  if (ReadFloats(j, c, DescribeLeaf(&v), 3, 3, f)) v = {f[0], f[1], f[2]};
}
void WriteLeaf(const Vector3& v, Json& j) { j = Floats({v.x, v.y, v.z}); }
std::string DescribeLeaf(const Vector3*) { return "a 3-vector [x, y, z]"; }

void ReadLeaf(Quaternion& v, const Json& j, ReadContext& c) {
  float f[3];
  // Exactly three angles are taken, so the four components of a quaternion are refused.
  if (ReadFloats(j, c, DescribeLeaf(&v), 3, 3, f)) v = Quaternion::Euler(f[0], f[1], f[2]);
}
void WriteLeaf(const Quaternion& v, Json& j) {
  const Vector3 e = v.EulerAngles();
  j = Floats({e.x, e.y, e.z});
}
std::string DescribeLeaf(const Quaternion*) { return "Euler angles in degrees [x, y, z]"; }

void ReadLeaf(Color& v, const Json& j, ReadContext& c) {
  if (j.is_string()) {
    if (auto parsed = ColorFromHex(j.get<std::string>()))
      v = *parsed;
    else
      c.Expected(DescribeLeaf(&v), j);
    return;
  }
  // Alpha starts at 1, so [1, 0, 0] reads as opaque red, while a fourth number replaces the
  // default.
  float f[4] = {0, 0, 0, 1};
  if (ReadFloats(j, c, DescribeLeaf(&v), 3, 4, f)) v = {f[0], f[1], f[2], f[3]};
}
void WriteLeaf(const Color& v, Json& j) { j = Floats({v.r, v.g, v.b, v.a}); }
std::string DescribeLeaf(const Color*) { return "a colour [r, g, b, a] or \"#RRGGBB(AA)\""; }

void ReadLeaf(Rect& v, const Json& j, ReadContext& c) {
  float f[4];
  if (ReadFloats(j, c, DescribeLeaf(&v), 4, 4, f)) v = {f[0], f[1], f[2], f[3]};
}
void WriteLeaf(const Rect& v, Json& j) { j = Floats({v.x, v.y, v.width, v.height}); }
std::string DescribeLeaf(const Rect*) { return "a rectangle [x, y, width, height]"; }

void ReadLeaf(LayerMask& v, const Json& j, ReadContext& c) {
  // A bare integer is the mask itself, a list holds layer numbers: 5 means layers 0 and 2, while
  // [5] sets bit 5, value 32.
  if (j.is_number_integer()) {
    const auto raw = IntegerOf(j);
    if (!raw || *raw < 0 || *raw > 0xFFFFFFFFll) return c.Expected(DescribeLeaf(&v), j);
    v.value = static_cast<uint32_t>(*raw);
    return;
  }
  if (!j.is_array()) return c.Expected(DescribeLeaf(&v), j);
  // Gathered in a local mask so that a bad layer late in the list leaves the field unchanged; the
  // OR below makes a repeated layer harmless.
  LayerMask mask;
  for (const Json& layer : j) {
    const auto raw = IntegerOf(layer);
    if (!raw || *raw < 0 || *raw > 31) return c.Expected(DescribeLeaf(&v), j);
    mask.value |= 1u << *raw;
  }
  v = mask;
}
void WriteLeaf(const LayerMask& v, Json& j) { j = v.value; }
std::string DescribeLeaf(const LayerMask*) { return "a layer mask (an integer or a list of layers 0..31)"; }

void ReadLeaf(AnimationCurve& v, const Json& j, ReadContext& c) {
  // The test for "keys" must come before j["keys"], which on a const Json needs the member to
  // exist. The size test refuses any additional member.
  if (!j.is_object() || !j.contains("keys") || j.size() != 1) return c.Expected(DescribeLeaf(&v), j);
  PointerScope keysScope(c, "keys");
  const Json& keys = j["keys"];
  if (!keys.is_array()) return c.Expected("a list of keys", keys);
  std::vector<Keyframe> frames;
  for (size_t i = 0; i < keys.size(); ++i) {
    PointerScope scope(c, i);
    float f[4] = {0, 0, 0, 0};
    if (!ReadFloats(keys[i], c, "a key [time, value] or [time, value, inTangent, outTangent]", 2, 4, f)) return;
    // The range of 2 to 4 lets three numbers through, which would give an inTangent without its
    // outTangent; with two, both tangents stay 0.
    if (keys[i].size() == 3) return c.Expected("a key [time, value] or [time, value, inTangent, outTangent]", keys[i]);
    frames.push_back({f[0], f[1], f[2], f[3]});
  }
  v = AnimationCurve(std::move(frames));
}
void WriteLeaf(const AnimationCurve& v, Json& j) {
  Json keys = Json::array();
  for (const Keyframe& k : v.Keys()) keys.push_back(Floats({k.time, k.value, k.inTangent, k.outTangent}));
  j = Json{{"keys", keys}};
}
std::string DescribeLeaf(const AnimationCurve*) { return "a curve {\"keys\": [[time, value], ...]}"; }

void ReadLeaf(Gradient& v, const Json& j, ReadContext& c) {
  if (!j.is_object()) return c.Expected(DescribeLeaf(&v), j);
  // Collected afresh and applied only after the whole object has been read, so an error keeps the
  // old gradient. Members left out are not merged with the old ones: without alphaKeys an empty
  // list is passed on, and without mode it is Blend.
  std::vector<GradientColorKey> colors;
  std::vector<GradientAlphaKey> alphas;
  GradientMode mode = GradientMode::Blend;
  for (const auto& [name, value] : j.items()) {
    PointerScope scope(c, name);
    if (name == "colorKeys" || name == "alphaKeys") {
      const bool isColor = name == "colorKeys";
      if (!value.is_array()) return c.Expected("a list of keys", value);
      for (size_t i = 0; i < value.size(); ++i) {
        PointerScope keyScope(c, i);
        float f[4];
        if (isColor) {
          if (!ReadFloats(value[i], c, "a colour key [time, r, g, b]", 4, 4, f)) return;
          // Level data puts the time first, the key structs put it last: [0.5, 1, 0, 0] becomes
          // red at time 0.5. Alpha is fixed at 1 because it has keys of its own.
          colors.push_back({Color{f[1], f[2], f[3], 1}, f[0]});
        } else {
          if (!ReadFloats(value[i], c, "an alpha key [time, alpha]", 2, 2, f)) return;
          alphas.push_back({f[1], f[0]});
        }
      }
    } else if (name == "mode") {
      const auto raw = IntegerOf(value);
      if (!raw || *raw < 0 || *raw > 1) return c.Expected("a mode: 0 (blend) or 1 (fixed)", value);
      mode = static_cast<GradientMode>(*raw);
    } else {
      return c.Error("unknown member '" + name + "' of a gradient (expected colorKeys, alphaKeys, mode)");
    }
  }
  v.SetKeys(std::move(colors), std::move(alphas));
  v.SetMode(mode);
}
void WriteLeaf(const Gradient& v, Json& j) {
  Json colors = Json::array(), alphas = Json::array();
  for (const auto& k : v.ColorKeys()) colors.push_back(Floats({k.time, k.color.r, k.color.g, k.color.b}));
  for (const auto& k : v.AlphaKeys()) alphas.push_back(Floats({k.time, k.alpha}));
  j = Json{{"colorKeys", colors}, {"alphaKeys", alphas}, {"mode", static_cast<int>(v.Mode())}};
}
std::string DescribeLeaf(const Gradient*) { return "a gradient {\"colorKeys\": [...], \"alphaKeys\": [...]}"; }

void ReadRecord(const TypeInfo& type, void* record, const Json& j, ReadContext& c) {
  if (!j.is_object()) return c.Expected("an object (" + type.Name() + ")", j);
  // An unknown name is reported and the loop goes on, so one pass can report several mistakes.
  // Fields the object does not name keep their values.
  for (const auto& [name, value] : j.items()) {
    PointerScope scope(c, name);
    const FieldInfo* field = type.FindField(name);
    if (!field) {
      c.Error("unknown field '" + name + "' of " + type.Name());
      continue;
    }
    field->ops->read(field->address(record), value, c);
  }
}

void WriteRecord(const TypeInfo& type, const void* record, Json& j, WriteContext& c) {
  // Members that j held before are dropped; j[field.name] then creates each member for its field's
  // writer to fill.
  j = Json::object();
  for (const FieldInfo& field : type.Fields())
    field.ops->write(field.address(const_cast<void*>(record)), j[field.name], c);
}

void RemapRecord(const TypeInfo& type, void* record, const RemapContext& c) {
  // Does nothing for plain values; a reference that has a target is replaced by what the context
  // maps that target to, also inside lists and nested records.
  for (const FieldInfo& field : type.Fields()) field.ops->remap(field.address(record), c);
}

// Compares addresses, not targets: `reference` is the handle itself. For the third element of a
// list field `slots`, inner grows from ".slots" to ".slots[2]" and is then appended to path.
// Without a match path stays as it was.
bool LocateInRecord(const TypeInfo& type, const void* record, const void* reference, std::string& path) {
  for (const FieldInfo& field : type.Fields()) {
    std::string inner = "." + field.name;
    if (field.ops->locate(field.address(const_cast<void*>(record)), reference, inner)) return path += inner, true;
  }
  return false;
}

}  // namespace Engine
