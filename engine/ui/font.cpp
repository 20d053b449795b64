/*
 * Loads a font file's bytes, checks that FreeType can use them, then makes faces and glyphs from
 * them as text asks for sizes. LoadContent reads the file and hands the bytes to Open, which keeps
 * them. AtPixels builds a face and a HarfBuzz font for a size, and Glyph rasterises into the atlas
 * through that face. The library, the bytes and the sizes depend on each other, so the order of
 * teardown matters.
 */
#include "engine/ui/font.h"

#include <hb-ft.h>

#include "engine/core/asset_registry.h"
#include "engine/core/reflect.h"
#include "engine/ui/font_faces.h"
#include "engine/ui/glyph_atlas.h"

namespace Engine {

FontSize::FontSize(FT_Library library, const std::string& bytes, int pixelSize) : pixels(pixelSize) {
  // The bytes were opened once already, so a face of them opens again.
  FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()), static_cast<FT_Long>(bytes.size()), 0,
                     &face);
  // A width of 0 means the same as the height.
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
  shaper = hb_ft_font_create(face, nullptr);
  // FreeType gives these in 1/64 pixel: an ascender of 1216 is 19 pixels.
  const FT_Size_Metrics& metrics = face->size->metrics;
  ascender = static_cast<float>(metrics.ascender) / 64;
  descender = static_cast<float>(metrics.descender) / 64;
  lineHeight = static_cast<float>(metrics.height) / 64;
}

FontSize::~FontSize() {
  // The HarfBuzz font holds no reference to the face, so it goes first.
  hb_font_destroy(shaper);
  FT_Done_Face(face);
}

Font::Faces::Faces() : buffer(hb_buffer_create()) {}

Font::Faces::~Faces() {
  // The faces belong to the library, so they go before it; the member's own destruction would come
  // too late.
  sizes_.clear();
  hb_buffer_destroy(buffer);
  if (library_) FT_Done_FreeType(library_);
}

std::optional<std::string> Font::Faces::Open(std::string bytes) {
  if (!library_ && FT_Init_FreeType(&library_) != 0) return "FreeType could not start";
  FT_Face face = nullptr;
  const FT_Error error = FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                            static_cast<FT_Long>(bytes.size()), 0, &face);
  if (error != 0) return "not a font FreeType reads (FreeType error " + std::to_string(error) + ")";
  const bool scalable = FT_IS_SCALABLE(face);
  FT_Done_Face(face);
  if (!scalable) return std::string("a bitmap font; text needs an outline (TrueType or OpenType) font");
  // Faces read from `bytes_` without copying, so they must go before it is replaced.
  sizes_.clear();
  bytes_ = std::move(bytes);
  return std::nullopt;
}

FontSize& Font::Faces::AtPixels(int pixels) {
  for (const auto& size : sizes_)
    if (size->pixels == pixels) return *size;
  // Held by pointer, so a returned reference survives growth of the vector, until the next Open.
  return *sizes_.emplace_back(std::make_unique<FontSize>(library_, bytes_, pixels));
}

// The result is cached even when loading or placing fails, so an empty glyph is not tried again.
const FontGlyph& Font::Faces::Glyph(FontSize& size, uint32_t id, GlyphAtlas& atlas) {
  if (const auto found = size.glyphs.find(id); found != size.glyphs.end()) return found->second;
  FontGlyph glyph;
  if (FT_Load_Glyph(size.face, id, FT_LOAD_RENDER) == 0) {
    const FT_GlyphSlot slot = size.face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
      if (auto at =
              atlas.Add(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), bitmap.buffer, bitmap.pitch))
        glyph.atlas = *at;
    }
    glyph.left = static_cast<float>(slot->bitmap_left);
    glyph.top = static_cast<float>(slot->bitmap_top);
  }
  return size.glyphs.emplace(id, glyph).first->second;
}

Font::Font() : faces_(std::make_unique<Faces>()) {}

Font::~Font() = default;

std::optional<Asset::ContentProblem> Font::LoadContent(const AssetFiles& files) {
  auto path = AssetRegistry::Normalise(file);
  if (!path) return ContentProblem{"file", path.error().message};
  auto bytes = files.Read(path.value());
  if (!bytes) return ContentProblem{"file", bytes.error().message};
  if (auto problem = faces_->Open(std::move(bytes.value())))
    return ContentProblem{"file", path.value() + ": " + *problem};
  return std::nullopt;
}

ENGINE_REFLECT(Engine::Font, Engine::Asset) { type.ContentFile("file", &Font::file); }

}  // namespace Engine
