/*
 * Each frame, Refresh turns the element tree below a canvas into one list of vertices, indices and
 * draw commands. It walks a flat node array in which a parent stands before its children, so one
 * forward pass can read the parent's finished matrix, alpha and clip. The array is collected again
 * when the world's hierarchy version differs from the one last seen; otherwise nodes keep what
 * they saw last frame, and the pass compares against that to find what moved. Graphics hold a
 * local mesh and a placed copy of it, so a move or fade redoes the copy without building the mesh
 * again. Rebatch then joins the placed meshes, when anything drawn or clipped has changed.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/guarded_call.h"
#include "engine/core/reflect.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine {
namespace {

// Rectangles that do not overlap give a zero size, not a negative one: spans 0 to 10 and 20 to 30
// give x0 = 20 and x1 = 10, so the width is max(0, -10) = 0.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

/// The canvas-space bounds of a rectangle of an element's space.
Rect BoundsInCanvas(const UiMatrix& toCanvas, const Rect& r) {
  // All four corners are transformed because a rotation can make any of them the extreme one. The
  // result is axis-aligned, so a 100 x 100 square turned by 45 degrees yields a box about 141
  // wide.
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (Vector2 corner : {r.Min(), Vector2{r.x, r.y + r.height}, r.Max(), Vector2{r.x + r.width, r.y}}) {
    const Vector3 p = toCanvas.Apply({corner.x, corner.y, 0});
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The comparisons are inclusive: rectangles that share just an edge count as touching, so a
// graphic at the very border of its clip is still drawn.
bool Touches(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

}  // namespace

void Canvas::Awake() {
  Entity& entity = GetEntity();
  RectTransform* rect = entity.GetComponent<RectTransform>();
  if (!rect) rect = &entity.AddComponent<RectTransform>();
  rect->SetDrivenByCanvas(true);
  // Children created from now on (the rest of this scene) find the root's rectangle valid.
  PlaceRoot();
}

// The sentinel makes the next Refresh flatten even if the hierarchy has not changed since the last
// time, which it must because OnDisable emptied the nodes.
void Canvas::OnEnable() {
  GetWorld().GetService<UiSystem>().Add(*this);
  flattenedAt_ = ~uint64_t{0};
}

void Canvas::OnDisable() {
  GetWorld().GetService<UiSystem>().Remove(*this);
  // Nodes hold raw pointers to components, and a disabled canvas no longer refreshes them, so they
  // are dropped here.
  nodes_.clear();
}

// Null stands both for overlay mode and for a camera that is missing or not live, so PlaceRoot
// handles the two alike.
Camera* Canvas::CameraInUse() const {
  if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
  Camera* camera = worldCamera.Get();
  return camera && camera->IsLive() ? camera : nullptr;
}

void Canvas::PlaceRoot() {
  const Screen& screen = GetWorld().GetService<Screen>();
  const auto width = static_cast<float>(screen.width), height = static_cast<float>(screen.height);
  const CanvasScaler* scaler = GetEntity().GetComponent<CanvasScaler>();
  scaleFactor_ = scaler ? scaler->ScaleFor(width, height) : 1;
  // The rectangle is measured in canvas units: a 1920 x 1080 screen at a scale of 2 gives 960 x
  // 540.
  size_ = {width / scaleFactor_, height / scaleFactor_};
  RectTransform* rect = GetEntity().GetComponent<RectTransform>();
  if (rect) {
    rect->pivot = {0.5f, 0.5f};
    rect->SetCanvasRect(size_);
  }
  Transform& transform = GetTransform();
  if (const Camera* camera = CameraInUse()) {
    const Transform& eye = camera->GetTransform();
    // The height the camera sees at that distance, from half the vertical field of view in
    // radians. At 60 degrees and a distance of 100 it is 2 * 100 * tan(30°), about 115.5, so a
    // canvas 1920 units high gets a scale of about 0.06. A canvas of no height takes 1 to avoid
    // dividing by zero.
    const float viewHeight = 2 * planeDistance * std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180);
    const float s = size_.y > 0 ? viewHeight / size_.y : 1;
    transform.SetPositionAndRotation(eye.GetPosition() + eye.Forward() * planeDistance, eye.GetRotation());
    transform.SetLocalScale({s, s, s});
  } else {
    transform.SetPositionAndRotation({width / 2, height / 2, 0}, Quaternion::Identity());
    transform.SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
  }
}

// Uses the scale of the last PlaceRoot. On a 1920 x 1080 screen at a scale of 2, the top-right
// pixel corner (1920, 1080) maps to (480, 270).
Vector2 Canvas::ScreenToCanvas(Vector2 pixel) const {
  const Screen& screen = GetWorld().GetService<Screen>();
  return {(pixel.x - screen.width * 0.5f) / scaleFactor_, (pixel.y - screen.height * 0.5f) / scaleFactor_};
}

// The nodes start from default values here, so the Refresh that calls this must treat them all as
// moved; it does so by setting its changed flag.
void Canvas::Flatten() {
  nodes_.clear();
  controllers_.clear();
  if (RectTransform* root = GetEntity().GetComponent<RectTransform>()) Collect(*root, -1);
  flattenedAt_ = GetWorld().HierarchyVersion();
}

// Adds the element, then its children depth first, which gives the drawing order and keeps each
// parent's index below those of its children. Inactive children are left out with everything below
// them.
void Canvas::Collect(RectTransform& rect, int parent) {
  Entity& entity = rect.GetEntity();
  UiNode node;
  node.rect = &rect;
  node.parent = parent;
  // The element's controllers occupy one contiguous range of controllers_. The range has to be
  // closed before the recursion below, since children append to the same vector.
  node.firstController = static_cast<uint32_t>(controllers_.size());
  for (const auto& component : entity.Components()) {
    if (!component->IsLive()) continue;
    const TypeInfo& type = component->GetType();
    if (type.IsA(TypeOf<Graphic>())) {
      // The first live graphic of an entity is the one drawn; for groups and masks the last one
      // found is kept.
      if (!node.graphic) node.graphic = static_cast<Graphic*>(component.get());
    } else if (type.IsA(TypeOf<CanvasGroup>())) {
      node.group = static_cast<CanvasGroup*>(component.get());
    } else if (type.IsA(TypeOf<RectMask>())) {
      node.mask = static_cast<RectMask*>(component.get());
    } else if (type.IsA(TypeOf<LayoutController>())) {
      controllers_.push_back(static_cast<LayoutController*>(component.get()));
    }
  }
  node.controllerCount = static_cast<uint32_t>(controllers_.size()) - node.firstController;
  // Children refer to their parent by index, because a pointer into nodes_ would dangle when the
  // vector grows during the recursion.
  const int index = static_cast<int>(nodes_.size());
  nodes_.push_back(node);
  for (Transform* child : rect.GetTransform().Children()) {
    Entity& childEntity = child->GetEntity();
    if (!childEntity.IsActiveInHierarchy()) continue;
    // A live nested canvas flattens its own tree. If it is disabled, its elements are collected
    // into this canvas instead.
    if (const Canvas* nested = childEntity.GetComponent<Canvas>(); nested && nested->IsLive()) continue;
    if (RectTransform* childRect = childEntity.GetComponent<RectTransform>()) {
      Collect(*childRect, index);
    } else if (!reportedMissingRect_) {
      reportedMissingRect_ = true;
      Log::Error("Canvas on '" + GetEntity().GetName() + "': '" + childEntity.GetName() +
                     "' has no RectTransform; it and what is below it are not laid out or drawn",
                 childEntity.GetName());
    }
  }
}

// Copies the local mesh into canvas space, coloured and with its bounds. The tint is stored so
// that Refresh can tell later whether colour or group alpha changed.
bool Canvas::Place(Graphic& graphic, const UiNode& node) {
  const Color tint{graphic.color.r, graphic.color.g, graphic.color.b, graphic.color.a * node.alpha};
  graphic.placedTint_ = tint;
  UiMesh& placed = graphic.placed_;
  placed.vertices.resize(graphic.local_.vertices.size());
  placed.indices.assign(graphic.local_.indices.begin(), graphic.local_.indices.end());
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (size_t i = 0; i < placed.vertices.size(); ++i) {
    const UiVertex& from = graphic.local_.vertices[i];
    UiVertex& to = placed.vertices[i];
    to = from;
    to.position = node.toCanvas.Apply(from.position);
    // The local tint is premultiplied already; the graphic's colour and the groups' alpha scale it.
    const float a = std::clamp(tint.a, 0.0f, 1.0f);
    const float rgb[3] = {std::clamp(tint.r, 0.0f, 1.0f) * a, std::clamp(tint.g, 0.0f, 1.0f) * a,
                          std::clamp(tint.b, 0.0f, 1.0f) * a};
    // With a tint of white at alpha 0.5, a channel of 255 becomes 127.5 and rounds to 128.
    // Clamping the tint to 0..1 keeps the product within a byte.
    for (int c = 0; c < 3; ++c) to.rgba[c] = static_cast<uint8_t>(std::lround(from.rgba[c] * rgb[c]));
    to.rgba[3] = static_cast<uint8_t>(std::lround(from.rgba[3] * a));
    x0 = std::min(x0, to.position.x), y0 = std::min(y0, to.position.y);
    x1 = std::max(x1, to.position.x), y1 = std::max(y1, to.position.y);
  }
  // Without vertices the limits are still infinite, so an empty rectangle is stored instead.
  graphic.bounds_ = placed.vertices.empty() ? Rect{} : Rect{x0, y0, x1 - x0, y1 - y0};
  return true;
}

void Canvas::Refresh() {
  PlaceRoot();
  bool changed = false;
  if (flattenedAt_ != GetWorld().HierarchyVersion()) {
    Flatten();
    changed = true;
  }
  clips_.clear();
  for (size_t i = 0; i < nodes_.size(); ++i) {
    UiNode& node = nodes_[i];
    const UiNode* parent = node.parent >= 0 ? &nodes_[static_cast<size_t>(node.parent)] : nullptr;
    RectTransform& rect = *node.rect;
    for (uint32_t k = 0; k < node.controllerCount; ++k) {
      LayoutController* controller = controllers_[node.firstController + k];
      // Runs before the rectangle is computed, so a size that the controller sets on its own
      // element counts in this same pass.
      GuardedCall(*controller, [&] { controller->LayoutSelf(rect); });
    }
    bool moved = parent ? rect.Refresh(parent->rect->CurrentRect()) : false;
    const Transform& transform = rect.GetTransform();
    if (parent) {
      const Vector3 p = transform.GetLocalPosition(), s = transform.GetLocalScale();
      const Quaternion q = transform.GetLocalRotation();
      const bool sameRotation = q.x == node.localRotation.x && q.y == node.localRotation.y &&
                                q.z == node.localRotation.z && q.w == node.localRotation.w;
      // Compared exactly, so that even the slightest movement is noticed; a tolerance could let
      // slow motion go unseen.
      if (!Vector3::ExactlyEqual(p, node.localPosition) || !Vector3::ExactlyEqual(s, node.localScale) || !sameRotation)
        moved = true;
      // A parent's movement carries down to its children, since their matrices are built on the
      // parent's.
      moved = moved || parent->moved || changed;
      if (moved) {
        node.localPosition = p, node.localScale = s, node.localRotation = q;
        node.toCanvas = parent->toCanvas * UiMatrix::FromTrs(p, q, s);
      }
    } else {
      // Canvas space is the root's own space, so its matrix stays the identity and a change of
      // size is what counts as movement. Moving the whole canvas in the world therefore leaves the
      // batches as they are.
      moved = changed || node.sizeSeen != rect.SizeVersion();
      node.sizeSeen = rect.SizeVersion();
      node.toCanvas = UiMatrix::Identity();
    }
    node.moved = moved;

    const CanvasGroup* group = node.group;
    // A group that ignores its parents starts again from 1 and true: under a parent alpha of 0.5,
    // a group of 0.5 gives 0.5 instead of 0.25.
    const bool fresh = group && group->ignoreParentGroups;
    node.alpha = (parent && !fresh ? parent->alpha : 1) * (group ? group->alpha : 1);
    node.interactable = (parent && !fresh ? parent->interactable : true) && (!group || group->interactable);
    node.blocksRaycasts = (parent && !fresh ? parent->blocksRaycasts : true) && (!group || group->blocksRaycasts);

    node.clip = parent ? parent->clip : -1;
    if (node.mask) {
      // Intersecting with the inherited clip lets one rectangle stand for a whole chain of nested
      // masks. The mask's own graphic is clipped by it as well.
      Rect clip = BoundsInCanvas(node.toCanvas, rect.CurrentRect());
      if (node.clip >= 0) clip = Intersect(clip, clips_[static_cast<size_t>(node.clip)]);
      node.clip = static_cast<int>(clips_.size());
      clips_.push_back(clip);
    }

    // Runs once this rectangle is current and before the children's nodes are reached, so what it
    // sets on them is picked up later in this pass.
    for (uint32_t k = 0; k < node.controllerCount; ++k) {
      LayoutController* controller = controllers_[node.firstController + k];
      GuardedCall(*controller, [&] { controller->LayoutChildren(rect); });
    }

    if (Graphic* graphic = node.graphic) {
      graphic->canvasScale_ = scaleFactor_;
      bool rebuilt = false;
      const bool content = graphic->ContentChanged();
      if (content || graphic->rebuild_ || graphic->builtSize_ != rect.SizeVersion()) {
        graphic->local_.Clear();
        GuardedCall(*graphic, [&] { graphic->Populate(graphic->local_, rect.CurrentRect()); });
        graphic->builtSize_ = rect.SizeVersion();
        graphic->rebuild_ = false;
        rebuilt = true;
      }
      const Color tint{graphic->color.r, graphic->color.g, graphic->color.b, graphic->color.a * node.alpha};
      // A fade or move without new content comes here with the local mesh untouched, so Populate
      // is not called for it.
      if (rebuilt || moved || tint != graphic->placedTint_) changed = Place(*graphic, node);
    }
  }
  // A mask can move while its graphics stay still; culling and the draw data depend on the clips,
  // so that needs a rebuild too.
  if (clips_ != draw_.clips) changed = true;
  if (changed) Rebatch();
}

void Canvas::Rebatch() {
  draw_.vertices.clear();
  draw_.indices.clear();
  draw_.commands.clear();
  draw_.clips.assign(clips_.begin(), clips_.end());
  for (const UiNode& node : nodes_) {
    const Graphic* graphic = node.graphic;
    if (!graphic || graphic->placed_.indices.empty()) continue;
    if (node.clip >= 0 && !Touches(graphic->bounds_, draw_.clips[static_cast<size_t>(node.clip)])) continue;
    const Texture* texture = graphic->MainTexture();
    UiDrawCommand* last = draw_.commands.empty() ? nullptr : &draw_.commands.back();
    // A run breaks where the clip changes or where two different textures meet. Under one clip,
    // text, sprite A, text, sprite B gives two commands: the first three together, then B.
    if (!last || last->clip != node.clip || (texture && last->texture && last->texture != texture)) {
      draw_.commands.push_back({texture, node.clip, static_cast<uint32_t>(draw_.indices.size()), 0});
      last = &draw_.commands.back();
    }
    // A run that began without a texture takes on the first one that joins it.
    if (texture) last->texture = texture;
    // Each mesh counts its indices from 0, so they are shifted by the vertices already present:
    // after a first quad of 4 vertices, indices 0 to 3 become 4 to 7.
    const auto base = static_cast<uint32_t>(draw_.vertices.size());
    draw_.vertices.insert(draw_.vertices.end(), graphic->placed_.vertices.begin(), graphic->placed_.vertices.end());
    for (uint32_t index : graphic->placed_.indices) draw_.indices.push_back(base + index);
    last->indexCount += static_cast<uint32_t>(graphic->placed_.indices.size());
  }
  ++draw_.version;
}

ENGINE_REFLECT(Engine::Canvas, Engine::UiBehaviour) {
  type.Field("renderMode", &Canvas::renderMode);
  type.Field("worldCamera", &Canvas::worldCamera);
  type.Field("planeDistance", &Canvas::planeDistance);
  type.Field("sortingOrder", &Canvas::sortingOrder);
  // Before the components of its tree wake, so that their rectangles are valid in Awake.
  type.ExecutionOrder(-1000);
}

}  // namespace Engine
