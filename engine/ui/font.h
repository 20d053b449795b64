#pragma once
// Font: a TrueType font as a data asset naming its file under the assets folder, e.g.
// fonts/dejavu_sans.asset.json: {"type": "Font", "fields": {"file": "fonts/DejaVuSans.ttf"}}.
// The file is read and opened with FreeType when the asset loads (a missing or unreadable file
// refuses the asset, naming the field); faces at each pixel size and their glyphs are made on
// first use.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/asset.h"

namespace Engine {

class Font : public Asset {
 public:
  Font();
  ~Font() override;

  /// The font file's path under the assets folder.
  std::string file;

  std::optional<ContentProblem> LoadContent(const AssetFiles& files) override;

  /// The FreeType and HarfBuzz state (faces by pixel size, glyph cache); see font.cpp.
  struct Faces;
  Faces& GetFaces() const { return *faces_; }

 private:
  std::unique_ptr<Faces> faces_;
};

}  // namespace Engine
