// Persistent listeners: the ones level data sets on an inspector event, read, written, remapped
// into copies and called.

#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/base/log.h"
#include "engine/core/field_traits.h"

namespace Engine {

namespace {

/// One stored copy of each listener target name the level data has used. Names stay as long as
/// the process does: they are few (one per reference written in a level file), and every copy of
/// a prefab's listeners then costs no name of its own.
std::string_view InternedName(std::string name) {
  // The set and its lock are made on first use and shared by all callers, so the lock is held
  // until the insert has finished.
  static std::mutex mutex;
  static std::unordered_set<std::string> names;
  const std::lock_guard lock(mutex);
  // An unordered_set keeps its elements at their addresses when it rehashes, so the returned view
  // stays valid as more names arrive. Inserting a name already there yields the earlier copy.
  return *names.insert(std::move(name)).first;
}

// Vectors and rotations read as their fields do: arrays, rotations as Euler degrees.
template <class T>
bool ReadConstantLeaf(const Json& j, Value& out, ReadContext& c) {
  // Success is judged by comparing the error count before and after ReadLeaf, so an error reported
  // earlier in the same file does not fail this constant. `out` is set only on success.
  const size_t errors = c.ErrorCount();
  T value{};
  ReadLeaf(value, j, c);
  if (c.ErrorCount() != errors) return false;
  out = value;
  return true;
}

// Takes j only in a JSON form that suits the parameter's kind: an Int accepts 3 but not 3.0, a
// Float accepts both. A `break` leads to the error after the switch; the leaf readers return
// directly, since their false means that an error has already been counted.
bool ReadConstant(const Json& j, ValueKind kind, Value& out, ReadContext& c) {
  switch (kind) {
    case ValueKind::Bool:
      if (!j.is_boolean()) break;
      out = j.get<bool>();
      return true;
    case ValueKind::Int:
      if (!j.is_number_integer()) break;
      return ReadConstantLeaf<int>(j, out, c);
    case ValueKind::Float:
      if (!j.is_number()) break;
      return ReadConstantLeaf<float>(j, out, c);
    case ValueKind::String:
      if (!j.is_string()) break;
      out = j.get<std::string>();
      return true;
    case ValueKind::Object: {
      // JSON null is a valid constant and becomes an empty ObjectId; a non-null reference that
      // resolves to nothing fails.
      Object* target = j.is_null() ? nullptr : c.Resolve(j, TypeOf<Object>());
      if (!j.is_null() && !target) return false;
      out = ObjectArg{target ? target->GetId() : ObjectId{}};
      return true;
    }
    case ValueKind::Vector2:
      return ReadConstantLeaf<Vector2>(j, out, c);
    case ValueKind::Vector3:
      return ReadConstantLeaf<Vector3>(j, out, c);
    case ValueKind::Quaternion:
      return ReadConstantLeaf<Quaternion>(j, out, c);
    case ValueKind::None:
      break;
  }
  c.Expected(std::string("an argument of kind ") + ValueKindName(kind), j);
  return false;
}

std::string KindList(std::span<const ValueKind> kinds) {
  std::string text = "(";
  for (size_t i = 0; i < kinds.size(); ++i) text += (i ? ", " : "") + std::string(ValueKindName(kinds[i]));
  return text + ")";
}

}  // namespace

// Collects the listeners in a fresh list and replaces the caller's only at the end. A faulty entry
// is dropped while the others are kept; if j is no array, the old list stays as it was. Argument
// counts and kinds are matched here, because Raise passes arguments on without comparing them with
// the method's parameters.
void ReadListeners(PersistentListeners& listeners, std::span<const ValueKind> eventArguments, const Json& j,
                   ReadContext& c) {
  if (!j.is_array()) return c.Expected("a list of listeners", j);
  PersistentListeners read;
  for (size_t i = 0; i < j.size(); ++i) {
    PointerScope scope(c, i);
    const Json& entry = j[i];
    if (!entry.is_object() || !entry.contains("target") || !entry.contains("method")) {
      c.Expected("a listener {\"target\": ..., \"method\": ..., \"arg\"?: ...}", entry);
      continue;
    }
    // The loop goes on after an unknown member, and the target is still resolved, so one read
    // reports as many mistakes of an entry as it can.
    bool good = true;
    for (const auto& [name, value] : entry.items())
      if (name != "target" && name != "method" && name != "arg") {
        PointerScope member(c, name);
        c.Error("unknown member '" + name + "' of a listener (expected target, method, arg)");
        good = false;
      }
    Object* target = nullptr;
    {
      PointerScope member(c, "target");
      target = c.Resolve(entry["target"], TypeOf<Object>());
    }
    if (!target || !good) continue;
    PointerScope member(c, "method");
    if (!entry["method"].is_string()) {
      c.Expected("a method name", entry["method"]);
      continue;
    }
    const std::string methodName = entry["method"].get<std::string>();
    const MethodInfo* method = target->GetType().FindMethod(methodName);
    if (!method) {
      c.Error("the target " + target->GetType().Name() + " has no method '" + methodName +
              "' that level data may call");
      continue;
    }
    // The target's JSON text is kept beside its id, so that Raise can still name the target in the
    // log once the id no longer finds an object.
    PersistentListener listener{target->GetId(), InternedName(entry["target"].dump()), method, nullptr};
    if (entry.contains("arg")) {
      // A constant fills exactly one parameter, so a method taking none or two refuses "arg".
      if (method->parameters.size() != 1) {
        c.Error("the method " + target->GetType().Name() + "." + methodName + " takes " + KindList(method->parameters) +
                ", so a listener cannot give it one constant argument");
        continue;
      }
      Value value;
      c.Pop();  // the constant sits beside "method", not inside it
      c.Push("arg");
      const bool read = ReadConstant(entry["arg"], method->parameters[0], value, c);
      c.Pop();
      c.Push("method");  // the scope above pops it
      if (!read) continue;
      // Copies of a listener share this Value, so it is const: a change for one copy needs a new
      // Value, as RemapListeners makes.
      listener.argument = std::make_shared<const Value>(std::move(value));
    } else if (!method->parameters.empty()) {
      // Without a constant, the event's arguments must match in number and kind, except that an
      // Int may feed a Float, which FromValue converts. A method taking (Float) accepts an event
      // passing (Int), but not the reverse. A method without parameters skips this check and fits
      // any event.
      const bool same =
          std::equal(method->parameters.begin(), method->parameters.end(), eventArguments.begin(), eventArguments.end(),
                     [](ValueKind m, ValueKind e) { return m == e || (m == ValueKind::Float && e == ValueKind::Int); });
      if (!same) {
        c.Error("the method " + target->GetType().Name() + "." + methodName + " takes " + KindList(method->parameters) +
                " but the event passes " + KindList(eventArguments) + "; give a constant with \"arg\"");
        continue;
      }
    }
    read.Add(std::move(listener));
  }
  listeners = std::move(read);
}

// Writes the form that ReadListeners reads. Objects are held as ids, so the target and an object
// constant are looked up and named through the context.
void WriteListeners(const PersistentListeners& listeners, Json& j, WriteContext& c) {
  j = Json::array();
  listeners.ForEach([&](const PersistentListener& l) {
    Json entry{{"target", c.NameOf(FindObject(l.target))}, {"method", l.method->name}};
    if (l.argument) {
      // The Value's held type picks the JSON form: a reference name for an object, WriteLeaf for
      // vectors and rotations, the plain value for the rest. An empty Value writes no "arg".
      std::visit(
          [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, ObjectArg>)
              entry["arg"] = c.NameOf(FindObject(v.id));
            else if constexpr (std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3> ||
                               std::is_same_v<V, Quaternion>)
              WriteLeaf(v, entry["arg"]);
            else if constexpr (!std::is_same_v<V, std::monostate>)
              entry["arg"] = v;
          },
          *l.argument);
    }
    j.push_back(std::move(entry));
  });
}

// Points the listeners of a copy at the objects the context maps to. A target that is no longer
// found keeps its old id and name, so Raise still reports it.
void RemapListeners(PersistentListeners& listeners, const RemapContext& c) {
  PersistentListeners remapped;
  listeners.ForEach([&](PersistentListener l) {
    if (Object* target = FindObject(l.target)) l.target = c.Map(target)->GetId();
    // The constant may be shared with the listeners this list was copied from, so a remapped
    // object goes into a new Value.
    if (l.argument && std::holds_alternative<ObjectArg>(*l.argument))
      if (Object* o = FindObject(std::get<ObjectArg>(*l.argument).id))
        l.argument = std::make_shared<const Value>(ObjectArg{c.Map(o)->GetId()});
    remapped.Add(std::move(l));
  });
  listeners = remapped;
}

bool PersistentListeners::Raise(std::span<const Value> eventArguments) {
  return listeners_.ForEach([eventArguments](const PersistentListener& l) {
    Object* target = FindObject(l.target);
    if (!target) {
      Log::Error("An event listener's target " + std::string(l.targetName) + " is missing; " + l.method->name +
                 " was not called");
      return;
    }
    // A constant wins over whatever the event passes: with "arg" 5 the method gets just 5. A
    // method without parameters gets an empty span, and others get the event's arguments
    // unchanged.
    const std::span<const Value> arguments = l.argument                     ? std::span<const Value>(&*l.argument, 1)
                                             : l.method->parameters.empty() ? std::span<const Value>()
                                                                            : eventArguments;
    GuardedCall({*target, l.method->name}, [&] { l.method->invoke(*target, arguments); });
  });
}

}  // namespace Engine
