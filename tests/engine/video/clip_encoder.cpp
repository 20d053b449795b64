#include "tests/engine/video/clip_encoder.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine::Testing {
namespace {

// The bytes are copied at once, since libogg's page only points into the stream's own buffers.
void AppendPage(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), page.header_len);
  out.append(reinterpret_cast<const char*>(page.body), page.body_len);
}

// Flushing forces out a page even when it is not full, and repeats until the stream holds nothing
// more.
void Flush(ogg_stream_state& stream, std::string& out) {
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) > 0) AppendPage(out, page);
}

/// The page of `bytes` that starts at `at`, pointing into them.
ogg_page PageAt(std::string& bytes, size_t at) {
  auto* header = reinterpret_cast<unsigned char*>(bytes.data() + at);
  const int segments = header[26];
  long bodyLength = 0;
  for (int i = 0; i < segments; ++i) bodyLength += header[27 + i];
  return {header, 27 + segments, header + 27 + segments, bodyLength};
}

/// Writes the low `count` bytes of `value` at `out`, most significant first.
void PutBigEndian(unsigned char* out, uint64_t value, int count) {
  for (int i = count - 1; i >= 0; --i, value >>= 8) out[i] = static_cast<unsigned char>(value);
}

// Rounds before clamping; the bounds are long because lround returns long and clamp needs a single
// type.
unsigned char Byte(double value) { return static_cast<unsigned char>(std::clamp(std::lround(value), 0L, 255L)); }

}  // namespace

// With no frames the result holds the headers only.
std::string EncodeClip(const std::vector<ClipFrame>& frames, int framesPerSecond, Chroma chroma) {
  // Theora codes frames in multiples of 16 pixels, so the picture is a smaller window inside, at
  // the offset set below, and a player has to crop to it.
  constexpr int kFrameWidth = 48, kFrameHeight = 32;
  th_info info;
  th_info_init(&info);
  info.frame_width = kFrameWidth;
  info.frame_height = kFrameHeight;
  info.pic_width = kClipWidth;
  info.pic_height = kClipHeight;
  info.pic_x = 4;
  info.pic_y = 6;
  info.fps_numerator = framesPerSecond;
  info.fps_denominator = 1;
  info.aspect_numerator = info.aspect_denominator = 1;
  info.colorspace = TH_CS_UNSPECIFIED;
  info.pixel_fmt = chroma == Chroma::Half420 ? TH_PF_420 : chroma == Chroma::Half422 ? TH_PF_422 : TH_PF_444;
  // The top of libtheora's quality range, which keeps decoded colours close to the input.
  info.quality = 63;
  th_enc_ctx* encoder = th_encode_alloc(&info);
  th_info_clear(&info);

  std::string out;
  ogg_stream_state stream;
  ogg_stream_init(&stream, 7);
  th_comment comment;
  th_comment_init(&comment);
  ogg_packet packet;
  // The identification header alone on the first page, as Ogg requires of a stream's first page.
  for (bool first = true; th_encode_flushheader(encoder, &comment, &packet) > 0; first = false) {
    ogg_stream_packetin(&stream, &packet);
    if (first) Flush(stream, out);
  }
  // Frame data has to begin on a fresh page after the headers.
  Flush(stream, out);
  th_comment_clear(&comment);

  // 4:2:0 gives chroma planes of 24 x 16, 4:2:2 of 24 x 32, and 4:4:4 of the full 48 x 32.
  const int chromaWidth = chroma == Chroma::Full444 ? kFrameWidth : kFrameWidth / 2;
  const int chromaHeight = chroma == Chroma::Half420 ? kFrameHeight / 2 : kFrameHeight;
  std::vector<unsigned char> y(kFrameWidth * kFrameHeight), cb(chromaWidth * chromaHeight),
      cr(chromaWidth * chromaHeight);
  // Coded rows from the top: the picture's upper half ends on this row, in luma and in chroma.
  constexpr int kSplit = 6 + kClipHeight / 2;
  const int chromaSplit = chroma == Chroma::Half420 ? kSplit / 2 : kSplit;
  for (size_t i = 0; i < frames.size(); ++i) {
    for (const bool top : {true, false}) {
      // White comes out as Y 235 and Cb and Cr 128; pure red as Y 81, Cb 90 and Cr 240. The fills
      // also cover the margins around the picture.
      const Rgb c = top ? frames[i].top : frames[i].bottom;
      const auto lumaRows = top ? std::pair{0, kSplit} : std::pair{kSplit, kFrameHeight};
      const auto chromaRows = top ? std::pair{0, chromaSplit} : std::pair{chromaSplit, chromaHeight};
      // BT.601 video range, the inverse of the player's conversion.
      std::fill(y.begin() + lumaRows.first * kFrameWidth, y.begin() + lumaRows.second * kFrameWidth,
                Byte(16 + (65.481 * c.r + 128.553 * c.g + 24.966 * c.b) / 255));
      std::fill(cb.begin() + chromaRows.first * chromaWidth, cb.begin() + chromaRows.second * chromaWidth,
                Byte(128 + (-37.797 * c.r - 74.203 * c.g + 112.0 * c.b) / 255));
      std::fill(cr.begin() + chromaRows.first * chromaWidth, cr.begin() + chromaRows.second * chromaWidth,
                Byte(128 + (112.0 * c.r - 93.786 * c.g - 18.214 * c.b) / 255));
    }
    th_ycbcr_buffer planes = {{kFrameWidth, kFrameHeight, kFrameWidth, y.data()},
                              {chromaWidth, chromaHeight, chromaWidth, cb.data()},
                              {chromaWidth, chromaHeight, chromaWidth, cr.data()}};
    th_encode_ycbcr_in(encoder, planes);
    // Tells the encoder to mark the final packet as the end of the stream.
    const int last = i + 1 == frames.size() ? 1 : 0;
    while (th_encode_packetout(encoder, last, &packet) > 0) ogg_stream_packetin(&stream, &packet);
    Flush(stream, out);
  }
  ogg_stream_clear(&stream);
  th_encode_free(encoder);
  return out;
}

std::string EncodeOggWithoutVideo() {
  ogg_stream_state stream;
  ogg_stream_init(&stream, 3);
  // Not const, because ogg_packet holds a pointer to mutable bytes.
  unsigned char text[] = "not a video header";
  ogg_packet packet{};
  packet.packet = text;
  packet.bytes = sizeof text;
  // The only packet both begins and ends the stream.
  packet.b_o_s = 1;
  packet.e_o_s = 1;
  ogg_stream_packetin(&stream, &packet);
  std::string out;
  Flush(stream, out);
  ogg_stream_clear(&stream);
  return out;
}

std::string DeclareFormat(std::string clip, uint32_t width, uint32_t height, uint32_t fpsNumerator,
                          uint32_t fpsDenominator) {
  // The identification header alone fills the first page: 0x80 "theora", the version (3 bytes),
  // then the frame in 16-pixel blocks (16 bits each way), the picture (24 bits each way), its
  // offset (8 bits each way) and the frame rate (32 bits each of numerator and denominator).
  ogg_page page = PageAt(clip, 0);
  unsigned char* header = page.body;
  PutBigEndian(header + 10, (width + 15) / 16, 2);
  PutBigEndian(header + 12, (height + 15) / 16, 2);
  PutBigEndian(header + 14, width, 3);
  PutBigEndian(header + 17, height, 3);
  header[20] = header[21] = 0;
  PutBigEndian(header + 22, fpsNumerator, 4);
  PutBigEndian(header + 26, fpsDenominator, 4);
  ogg_page_checksum_set(&page);
  return clip;
}

std::string SetLastGranule(std::string clip, int64_t granule) {
  ogg_page page = PageAt(clip, clip.rfind("OggS"));
  for (int i = 0; i < 8; ++i)
    page.header[6 + i] = static_cast<unsigned char>(static_cast<uint64_t>(granule) >> (8 * i));
  ogg_page_checksum_set(&page);
  return clip;
}

}  // namespace Engine::Testing
