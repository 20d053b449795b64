/*
 * Turns a sprite, or a plain colour, into the quads and triangles that cover an element's
 * rectangle. Populate picks the area and hands it to one of the builders; Filled passes its radial
 * case on to Radial, and the other shapes end in AddRect. MainTexture decides whether there is a
 * picture to sample, and the builders get that answer as `textured`, so an image without a usable
 * texture keeps its shape and is drawn plain. ContentChanged compares a snapshot of the inputs
 * with the last one, which tells the caller when the mesh is out of date.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

// The vertex lies in the element's own plane (z 0), and its colour is left at the vertex's
// default.
UiVertex Corner(float x, float y, float u, float v, bool textured) {
  UiVertex vertex;
  vertex.position = {x, y, 0};
  vertex.uv = {u, v};
  vertex.shading = textured ? UiShading::Sprite : UiShading::Plain;
  return vertex;
}

/// A rectangle of positions with the matching rectangle of texture coordinates.
void AddRect(UiMesh& mesh, const Rect& at, const Rect& uv, bool textured) {
  // The corners go round from bottom-left by top-left and top-right to bottom-right; positions and
  // texture coordinates have to keep the same order or the picture is turned or torn.
  const UiVertex corners[4] = {Corner(at.x, at.y, uv.x, uv.y, textured),
                               Corner(at.x, at.y + at.height, uv.x, uv.y + uv.height, textured),
                               Corner(at.x + at.width, at.y + at.height, uv.x + uv.width, uv.y + uv.height, textured),
                               Corner(at.x + at.width, at.y, uv.x + uv.width, uv.y, textured)};
  mesh.AddQuad(corners);
}

constexpr float kPi = 3.14159265358979f;

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

// Works through the current anchors, so a stretched element also comes out at the sprite's size:
// sizeDelta takes up what the anchors' span does not give.
void Image::SetNativeSize() {
  const Sprite* picture = sprite.Get();
  if (!picture) return;
  RectTransform& rect = GetRectTransform();
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, picture->Size().x);
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, picture->Size().y);
}

// A texture of width 0 counts as none. Current and Populate both ask here, so the snapshot and the
// mesh agree on whether there is a picture.
const Texture* Image::MainTexture() const {
  const Sprite* picture = sprite.Get();
  return picture && picture->GetTexture().width > 0 ? &picture->GetTexture() : nullptr;
}

// Everything compared to detect a change. The texture's version is part of it, so new pixels under
// the same id count as a change too.
Image::Inputs Image::Current() const {
  const Texture* texture = MainTexture();
  return {sprite.Id(),
          texture ? texture->id : 0,
          texture ? texture->version : 0,
          type,
          fillMethod,
          fillOrigin,
          fillClockwise,
          fillAmount,
          preserveAspect};
}

// Stores the new snapshot as it reports it, so a second call without a further change returns
// false; a caller has to act on the first true.
bool Image::ContentChanged() {
  const Inputs now = Current();
  if (now == last_) return false;
  last_ = now;
  return true;
}

void Image::Populate(UiMesh& mesh, const Rect& rect) {
  const Sprite* picture = MainTexture() ? sprite.Get() : nullptr;
  // Sliced ignores preserveAspect and takes the full rectangle, also when it falls back to Simple
  // for want of a border.
  const Rect area = picture && preserveAspect && type != Type::Sliced ? FitAspect(rect, picture->Size()) : rect;
  switch (type) {
    case Type::Simple:
      return Simple(mesh, area, picture != nullptr);
    case Type::Sliced:
      if (picture && !picture->border.IsZero()) return Sliced(mesh, area, *picture);
      return Simple(mesh, area, picture != nullptr);
    case Type::Filled:
      return Filled(mesh, area, picture != nullptr, std::clamp(fillAmount, 0.0f, 1.0f));
  }
}

void Image::Simple(UiMesh& mesh, const Rect& rect, bool textured) const { AddRect(mesh, rect, {0, 0, 1, 1}, textured); }

void Image::Sliced(UiMesh& mesh, const Rect& rect, const Sprite& picture) const {
  const Vector2 size = picture.Size();
  const SpriteBorder& b = picture.border;
  // Borders wider than the rectangle shrink together, so the slices never overlap.
  const float sx = b.left + b.right > rect.width ? rect.width / (b.left + b.right) : 1;
  // With left and right borders of 20 in a rectangle 30 wide, the horizontal scale is 30 / 40 =
  // 0.75: both borders become 15, and the middle column has no width left. The two axes scale
  // separately.
  const float sy = b.bottom + b.top > rect.height ? rect.height / (b.bottom + b.top) : 1;
  const float xs[4] = {rect.x, rect.x + b.left * sx, rect.x + rect.width - b.right * sx, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + b.bottom * sy, rect.y + rect.height - b.top * sy, rect.y + rect.height};
  // The texture cuts use the unscaled borders, so a shrunk border still shows its whole strip of
  // the sprite, squeezed.
  const float us[4] = {0, b.left / size.x, 1 - b.right / size.x, 1};
  const float vs[4] = {0, b.bottom / size.y, 1 - b.top / size.y, 1};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect at{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      // Leaves out empty slices, such as the side of a border of 0 or a middle that the borders
      // have used up.
      if (at.width <= 0 || at.height <= 0) continue;
      AddRect(mesh, at, {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}, true);
    }
  }
}

// Cuts positions and texture coordinates by the same fraction, so the picture is uncovered rather
// than squeezed. With Horizontal, origin 1, amount 0.25 and a width of 200, the quad is 50 wide,
// starts 150 in, and samples u from 0.75 to 1. For the two straight methods an origin other than 1
// acts as 0.
void Image::Filled(UiMesh& mesh, const Rect& rect, bool textured, float amount) const {
  if (amount <= 0) return;
  if (fillMethod == FillMethod::Radial360) return Radial(mesh, rect, textured, amount);
  Rect at = rect, uv{0, 0, 1, 1};
  if (fillMethod == FillMethod::Horizontal) {
    at.width = rect.width * amount;
    uv.width = amount;
    if (fillOrigin == 1) at.x = rect.x + rect.width - at.width, uv.x = 1 - amount;
  } else {
    at.height = rect.height * amount;
    uv.height = amount;
    if (fillOrigin == 1) at.y = rect.y + rect.height - at.height, uv.y = 1 - amount;
  }
  AddRect(mesh, at, uv, textured);
}

void Image::Radial(UiMesh& mesh, const Rect& rect, bool textured, float amount) const {
  // A fan about the centre, in the rectangle's normalised square: angles are those of the square,
  // so a quarter of the fill is a quarter of the picture whatever the aspect.
  const float origins[4] = {-90, 0, 90, 180};
  // Degrees run counter-clockwise from the right, so -90 is the bottom edge's middle. An origin
  // out of range takes the nearest end of the table.
  const float start = origins[std::clamp(fillOrigin, 0, 3)];
  const float direction = fillClockwise ? -1.0f : 1.0f;
  const float sweep = amount * 360;
  const auto pointAt = [&](float degrees) {
    const float a = degrees * kPi / 180;
    const float c = std::cos(a), s = std::sin(a);
    // Pushes the point from the unit circle out to the square's edge by making the larger of the
    // two components 1. At 45 degrees both are about 0.707, the scale is about 1.414, and the
    // point is the top-right corner (1, 1).
    const float scale = 1 / std::max(std::fabs(c), std::fabs(s));
    const float u = 0.5f + 0.5f * c * scale, v = 0.5f + 0.5f * s * scale;
    return Corner(rect.x + rect.width * u, rect.y + rect.height * v, u, v, textured);
  };
  const UiVertex centre = Corner(rect.x + rect.width / 2, rect.y + rect.height / 2, 0.5f, 0.5f, textured);
  // The sweep's stops: its start, every corner of the square it passes, its end.
  float angles[7];
  // At most six stops are stored: the start, four corners and the end. A quarter clockwise from
  // the bottom has the stops -90, -135 and -180, which make two triangles over the bottom-left
  // quarter.
  int count = 0;
  angles[count++] = start;
  for (float corner = 45; corner < 405; corner += 90) {
    // How far along the sweep this corner lies.
    float along = std::fmod((corner - start) * direction + 720, 360.0f);
    // A corner exactly at the sweep's end is left out, since the end is added as a stop of its own
    // and the triangle between them would be empty.
    if (along > 0 && along < sweep) angles[count++] = along;
  }
  // The start stays out of the sort: it is already an angle, while the corners are still distances
  // along the sweep. They are sorted as distances, which gives the right order in both directions,
  // and turned into angles afterwards.
  std::sort(angles + 1, angles + count);
  for (int i = 1; i < count; ++i) angles[i] = start + direction * angles[i];
  angles[count++] = start + direction * sweep;
  for (int i = 0; i + 1 < count; ++i) mesh.AddTriangle(centre, pointAt(angles[i]), pointAt(angles[i + 1]));
}

ENGINE_REFLECT(Engine::Image, Engine::Graphic) {
  type.Field("sprite", &Image::sprite);
  type.Field("type", &Image::type);
  type.Field("fillMethod", &Image::fillMethod);
  type.Field("fillOrigin", &Image::fillOrigin);
  type.Field("fillClockwise", &Image::fillClockwise);
  type.Field("fillAmount", &Image::fillAmount);
  type.Field("preserveAspect", &Image::preserveAspect);
  type.Method("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace Engine
