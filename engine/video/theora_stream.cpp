/*
 * Finds the first Theora stream in an Ogg file and decodes it packet by packet. Open walks the
 * whole file once, taking the headers and the last granule position, checks the declared limits
 * before it allocates a decoder, then rewinds. After that Next pulls packets out of pages and
 * pages out of the bytes that Feed supplies, and WriteFrame converts the picture the decoder
 * holds. All of them share the libogg and libtheora state in Codec, with fed_ as the read
 * position.
 */
#include "engine/video/theora_stream.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/ui/texture.h"
#include "engine/video/ycbcr.h"

namespace Engine {
namespace {

// Small enough that a clip is read as it plays, large enough for a few pages at a time.
constexpr size_t kPiece = 16 * 1024;

// Theora sets the top bit of a header packet's first byte and clears it for video data. An empty
// packet is not a header: it stands for a repeated frame and must reach the decoder.
bool IsHeader(const ogg_packet& packet) { return packet.bytes > 0 && (packet.packet[0] & 0x80) != 0; }

Error NotTheora(const std::string& what) { return Error{"not an Ogg Theora video: " + what}; }

/// `value` as a message shows it: whole numbers without a fraction, others to 4 significant digits.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, value == std::floor(value) && value < 1e15 ? "%.0f" : "%.4g", value);
  return text;
}

}  // namespace

// Owns the C libraries' state, so that every early return in Open releases it.
struct TheoraStream::Codec {
  ogg_sync_state sync{};
  ogg_stream_state stream{};
  // Set once `stream` is known to carry Theora; the destructor clears `stream` only then, as Open
  // clears a rejected candidate itself.
  bool streamOpen = false;
  th_info info{};
  th_comment comment{};
  th_setup_info* setup = nullptr;
  th_dec_ctx* decoder = nullptr;

  Codec() {
    ogg_sync_init(&sync);
    th_info_init(&info);
    th_comment_init(&comment);
  }
  ~Codec() {
    if (decoder) th_decode_free(decoder);
    th_setup_free(setup);
    th_comment_clear(&comment);
    th_info_clear(&info);
    if (streamOpen) ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
  }
};

TheoraStream::TheoraStream(std::string_view bytes) : bytes_(bytes), codec_(std::make_unique<Codec>()) {}
TheoraStream::~TheoraStream() = default;

bool TheoraStream::Feed() {
  if (fed_ >= bytes_.size()) return false;
  const size_t size = std::min(kPiece, bytes_.size() - fed_);
  // libogg may move its storage here, which invalidates a page it returned earlier. Callers feed
  // only after ogg_sync_pageout has returned 0, when no page is in use.
  char* buffer = ogg_sync_buffer(&codec_->sync, static_cast<long>(size));
  std::copy_n(bytes_.data() + fed_, size, buffer);
  ogg_sync_wrote(&codec_->sync, static_cast<long>(size));
  fed_ += size;
  return true;
}

Expected<std::unique_ptr<TheoraStream>> TheoraStream::Open(std::string_view bytes) {
  if (bytes.empty()) return NotTheora("the file is empty");
  std::unique_ptr<TheoraStream> self(new TheoraStream(bytes));
  Codec& codec = *self->codec_;
  bool sawPage = false;
  int headers = 0;  // the three Theora headers: identification, comment, setup
  ogg_int64_t lastGranule = -1;
  ogg_page page;
  for (;;) {
    const int got = ogg_sync_pageout(&codec.sync, &page);
    if (got == 0) {
      if (!self->Feed()) break;
      continue;
    }
    if (got < 0) continue;  // bytes before a page, or a damaged one: counting goes on past it
    sawPage = true;
    if (!codec.streamOpen) {
      // A logical stream can be recognised only from its first page, which holds its
      // identification header; other pages are skipped until one is accepted.
      if (!ogg_page_bos(&page)) continue;
      ogg_stream_init(&codec.stream, ogg_page_serialno(&page));
      ogg_stream_pagein(&codec.stream, &page);
      ogg_packet packet;
      if (ogg_stream_packetout(&codec.stream, &packet) == 1 &&
          th_decode_headerin(&codec.info, &codec.comment, &codec.setup, &packet) > 0) {
        codec.streamOpen = true;
        headers = 1;
      } else {
        ogg_stream_clear(&codec.stream);
      }
      continue;
    }
    if (ogg_page_serialno(&page) != codec.stream.serialno) continue;
    // Once the headers are in, pages are no longer queued: the rest of the scan needs only their
    // granule positions.
    if (headers < 3) {
      ogg_stream_pagein(&codec.stream, &page);
      ogg_packet packet;
      while (headers < 3 && ogg_stream_packetout(&codec.stream, &packet) == 1) {
        // Zero means video data arrived before all three headers, which is refused like a damaged
        // header.
        if (th_decode_headerin(&codec.info, &codec.comment, &codec.setup, &packet) <= 0)
          return NotTheora("its Theora headers are damaged");
        ++headers;
      }
    }
    // A page on which no packet ends has granule position -1; taking the maximum keeps it from
    // hiding an earlier one.
    lastGranule = std::max<ogg_int64_t>(lastGranule, ogg_page_granulepos(&page));
  }
  if (!sawPage) return NotTheora("not an Ogg file");
  if (!codec.streamOpen) return NotTheora("an Ogg file with no Theora video in it");
  if (headers < 3) return NotTheora("its Theora headers are cut short");
  const th_info& info = codec.info;
  if (info.fps_numerator == 0 || info.fps_denominator == 0) return Error{"its frame rate is not set"};
  const double framesPerSecond = static_cast<double>(info.fps_numerator) / info.fps_denominator;
  if (!(framesPerSecond >= kMinFramesPerSecond && framesPerSecond <= kMaxFramesPerSecond))
    return Error{"its frame rate is " + std::to_string(info.fps_numerator) + "/" +
                 std::to_string(info.fps_denominator) + " frames a second, outside the " + Number(kMinFramesPerSecond) +
                 " to " + Number(kMaxFramesPerSecond) + " a clip may have"};
  const std::string size = std::to_string(info.frame_width) + " x " + std::to_string(info.frame_height);
  if (info.frame_width > kMaxSide || info.frame_height > kMaxSide)
    return Error{"its frames are " + size + " pixels, larger than the " + std::to_string(kMaxSide) + " x " +
                 std::to_string(kMaxSide) + " a clip may have"};
  // Bounds the rate as well as the sides: 4096 x 4096 passes both side checks, but at 30 a second
  // it makes 503,316,480 pixels, over the limit of 497,664,000; at 24 it passes.
  const double pixelsPerSecond = static_cast<double>(info.frame_width) * info.frame_height * framesPerSecond;
  if (pixelsPerSecond > kMaxPixelsPerSecond)
    return Error{"its " + size + " frames at " + Number(framesPerSecond) + " a second are " + Number(pixelsPerSecond) +
                 " pixels a second to decode, more than the " + Number(kMaxPixelsPerSecond) +
                 " (3840 x 2160 at 60) a clip may have"};
  codec.decoder = th_decode_alloc(&codec.info, codec.setup);
  if (!codec.decoder) return Error{"its Theora headers describe no video this decoder can play"};
  VideoFormat& format = self->format_;
  format.width = static_cast<int>(info.pic_width);
  format.height = static_cast<int>(info.pic_height);
  format.framesPerSecond = framesPerSecond;
  // th_granule_frame gives a zero-based index, so a last frame of 99 means 100 frames.
  const ogg_int64_t frames = lastGranule < 0 ? 0 : th_granule_frame(codec.decoder, lastGranule) + 1;
  if (frames <= 0) return Error{"it holds no frames"};
  if (frames > std::numeric_limits<int>::max())
    return Error{"its last page claims " + std::to_string(frames) + " frames, more than a clip may have (" +
                 std::to_string(std::numeric_limits<int>::max()) + ")"};
  format.frameCount = static_cast<int>(frames);
  self->Rewind();
  return self;
}

// The decoder is kept, since a Theora stream starts with a key frame that needs no earlier
// picture. Resetting the stream keeps its serial number, which Next matches pages against, but
// forgets the page sequence, so the first page is not taken for a gap.
void TheoraStream::Rewind() {
  ogg_sync_reset(&codec_->sync);
  ogg_stream_reset(&codec_->stream);
  fed_ = 0;
}

// Tries the cheapest source first: a packet already queued, then a buffered page, then more bytes.
TheoraStream::Step TheoraStream::Next() {
  Codec& codec = *codec_;
  ogg_packet packet;
  for (;;) {
    const int got = ogg_stream_packetout(&codec.stream, &packet);
    if (got < 0) {
      problem_ = "data missing between two pages";
      return Step::Broken;
    }
    if (got == 1) {
      if (IsHeader(packet)) continue;  // read again after a rewind
      const int decoded = th_decode_packetin(codec.decoder, &packet, nullptr);
      // A duplicate frame leaves the previous picture in place but still counts as a step, which
      // keeps later frames on time.
      if (decoded == 0 || decoded == TH_DUPFRAME) return Step::Frame;
      problem_ = "a frame the decoder refuses (error " + std::to_string(decoded) + ")";
      return Step::Broken;
    }
    ogg_page page;
    // A page can be larger than one piece, so feeding repeats until one is complete. A page cut
    // off by the end of the file gives End, not Broken.
    int paged = ogg_sync_pageout(&codec.sync, &page);
    while (paged == 0 && Feed()) paged = ogg_sync_pageout(&codec.sync, &page);
    if (paged == 0) return Step::End;
    // Open skips such damage while counting; here it stops playback, since later frames build on
    // the lost ones.
    if (paged < 0) {
      problem_ = "a damaged page";
      return Step::Broken;
    }
    // The page may complete no packet, in which case the loop fetches another.
    if (ogg_page_serialno(&page) == codec.stream.serialno) ogg_stream_pagein(&codec.stream, &page);
  }
}

void TheoraStream::WriteFrame(Texture& texture) const {
  th_ycbcr_buffer planes;
  // The planes point into the decoder's own memory and hold only until its next packet, so they
  // are converted before returning. Next must have returned Frame first.
  th_decode_ycbcr_out(codec_->decoder, planes);
  const th_info& info = codec_->info;
  YCbCrPicture picture;
  picture.luma = {planes[0].data, planes[0].stride};
  picture.cb = {planes[1].data, planes[1].stride};
  picture.cr = {planes[2].data, planes[2].stride};
  // 4:4:4 halves neither chroma side, 4:2:2 the width only, 4:2:0 both.
  picture.chromaShiftX = info.pixel_fmt == TH_PF_444 ? 0 : 1;
  picture.chromaShiftY = info.pixel_fmt == TH_PF_420 ? 1 : 0;
  // Coded sides are multiples of 16, so a 1080-line picture lies within 1088 coded lines, at this
  // offset.
  picture.x = static_cast<int>(info.pic_x);
  picture.y = static_cast<int>(info.pic_y);
  picture.width = format_.width;
  picture.height = format_.height;
  YCbCrToRgba(picture, texture);
}

}  // namespace Engine
