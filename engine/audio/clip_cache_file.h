#pragma once
// Rendered clips kept on disk between launches, so a launch loads in a millisecond what the
// synthesiser takes tens of milliseconds to make. One file holds one or more clips, all of one
// sample format, under a header naming the versions that made them:
//
//   "LLCLIPS1"  u32 synthVersion  u32 recipesVersion  u32 format (1 float32, 2 int16)
//   u32 clips   per clip: u32 nameBytes, name, u64 frames
//   u64 checksum (FNV-1a over each clip's samples, eight bytes at a time)
//   the samples, clip after clip, little-endian
//
// A file made by other versions is stale, and one that does not hold what its header says
// (cut short, a flipped byte, foreign names or lengths) is damaged: either way the reader
// reports it (logged with the file and the reason) and the caller renders again, so a cache
// file is never played as noise. Writes go to a temporary file in the same folder, renamed
// over the old one once complete, so a crash or a full disk leaves the old file or none.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CachedClip {
    std::string name;
    std::vector<float> floats;   // format 1
    std::vector<int16_t> pcm16;  // format 2
};

struct ClipCacheKey {
    uint32_t synthVersion = 0;
    uint32_t recipesVersion = 0;
};

// A clip to write, by reference: its samples stay where they are (a ready clip's own), so a
// track of megabytes is not copied to be cached.
struct CachedClipView {
    std::string_view name;
    const void* samples = nullptr;
    size_t frames = 0;
};

enum class CachedFormat : uint32_t { Float32 = 1, Pcm16 = 2 };

// What a reader expects to find: the names and frame counts, in order.
struct CachedClipShape {
    std::string name;
    int64_t frames = -1;  // < 0: any length
};

// Writes `clips` (all of `format`) to `path`, creating its folder. False, logged, on failure.
bool WriteClipCache(const std::filesystem::path& path, const ClipCacheKey& key, CachedFormat format,
                    const std::vector<CachedClipView>& clips);

// The clips in `path` when it was made with `key` and holds exactly `expected` in `format`.
// Empty otherwise: a missing file silently (the first launch), a stale or damaged one logged.
std::optional<std::vector<CachedClip>> ReadClipCache(const std::filesystem::path& path,
                                                     const ClipCacheKey& key, CachedFormat format,
                                                     const std::vector<CachedClipShape>& expected);

}  // namespace engine
