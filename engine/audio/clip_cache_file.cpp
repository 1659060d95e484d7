/*
 * Saves a set of sample buffers to one binary file and loads them back only when the file matches
 * what the caller expects. The writer builds the whole header in memory, ending in a checksum of
 * the samples, then streams header and samples to a temporary file and renames it over the target.
 * The reader takes the same fields in the same order and gives up at the first mismatch, so the
 * Put calls and the Get calls must change together. Both sides fold the checksum clip by clip,
 * each result seeding the next.
 */
#include "engine/audio/clip_cache_file.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string_view>
#include <system_error>

#include "engine/log/log.h"

namespace engine {
namespace {

constexpr std::array<char, 8> kClipCacheMagic{'L', 'L', 'C', 'L', 'I', 'P', 'S', '1'};
// Far above any clip the game makes: a header claiming more is damaged, not a reason to
// allocate gigabytes.
constexpr uint64_t kMaxCachedFrames = uint64_t{1} << 28;
// Checked before the name's buffer is sized, so a garbled length cannot ask for up to 4 GiB.
constexpr uint32_t kMaxCachedNameBytes = 4096;

// FNV-1a taken eight bytes at a time: megabytes of samples are checked on the launch path,
// and a byte at a time costs several milliseconds there.
uint64_t Fnv1a(const void* data, size_t bytes, uint64_t hash) {
    constexpr uint64_t kPrime = 0x100000001b3ull;
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t word = 0;
        // Copied rather than read through a cast pointer: 16-bit samples do not promise the
        // alignment of an eight-byte word.
        std::memcpy(&word, p + i, 8);
        hash ^= word;
        hash *= kPrime;
    }
    // The last zero to seven bytes go in singly: five 16-bit samples are 10 bytes, so one word
    // step and two byte steps.
    for (; i < bytes; ++i) {
        hash ^= p[i];
        hash *= kPrime;
    }
    return hash;
}
constexpr uint64_t kFnvStart = 0xcbf29ce484222325ull;

size_t SampleBytes(CachedFormat format) {
    return format == CachedFormat::Float32 ? sizeof(float) : sizeof(int16_t);
}

size_t FramesOf(const CachedClip& clip, CachedFormat format) {
    return format == CachedFormat::Float32 ? clip.floats.size() : clip.pcm16.size();
}

// Little-endian on disk; the machines we ship on are little-endian too, so the numbers are
// written as they are held.
static_assert(std::endian::native == std::endian::little);

// Appends exactly sizeof(T) bytes, so the type passed is the file layout. That is why callers cast
// sizes to uint32_t or uint64_t first, matching the types the reader passes to Get.
template <typename T>
void Put(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// Each read reports whether all its bytes arrived. After a short read the stream stays failed, so
// later reads fail too and a chain of them can be tested together. The stream is held by reference
// and must outlive the reader.
class Reader {
  public:
    explicit Reader(std::ifstream& in) : in_(in) {}
    template <typename T>
    bool Get(T& value) {
        return static_cast<bool>(in_.read(reinterpret_cast<char*>(&value), sizeof(T)));
    }
    bool Bytes(void* data, size_t bytes) {
        return static_cast<bool>(
            in_.read(static_cast<char*>(data), static_cast<std::streamsize>(bytes)));
    }

  private:
    std::ifstream& in_;
};

}  // namespace

// The samples behind each view are read twice, first for the checksum and then for the file, so
// they must stay valid and unchanged for the whole call.
bool WriteClipCache(const std::filesystem::path& path, const ClipCacheKey& key, CachedFormat format,
                    const std::vector<CachedClipView>& clips) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        log::Error("audio cache {}: cannot make its folder: {}", path.string(), ec.message());
        return false;
    }
    std::string header(kClipCacheMagic.begin(), kClipCacheMagic.end());
    Put(header, key.synthVersion);
    Put(header, key.recipesVersion);
    Put(header, static_cast<uint32_t>(format));
    Put(header, static_cast<uint32_t>(clips.size()));
    uint64_t checksum = kFnvStart;
    for (const CachedClipView& clip : clips) {
        Put(header, static_cast<uint32_t>(clip.name.size()));
        header += clip.name;
        Put(header, static_cast<uint64_t>(clip.frames));
        // Each clip is hashed by a call of its own, so an eight-byte word never spans two clips.
        // The reader has to split its calls the same way, or the sums would differ for clips whose
        // size is not a multiple of eight.
        checksum = Fnv1a(clip.samples, clip.frames * SampleBytes(format), checksum);
    }
    // Known before any sample is written, so the file goes out front to back with no seeking.
    Put(header, checksum);

    // A name of its own: two games on one profile must not write into one temporary file.
    std::random_device random;
    // Sitting beside the target keeps the rename within one folder, where it can replace the old
    // file in one step.
    const std::filesystem::path temporary =
        path.string() + ".tmp" + std::to_string(random() % 1000000000u);
    std::FILE* file = std::fopen(temporary.string().c_str(), "wb");
    if (!file) {
        log::Error("audio cache {}: cannot create {}: {}", path.string(), temporary.string(),
                   std::strerror(errno));
        return false;
    }
    // Cleared so that a value left by some earlier call is not logged as the cause of a failed
    // write.
    errno = 0;
    bool written = std::fwrite(header.data(), 1, header.size(), file) == header.size();
    for (const CachedClipView& clip : clips) {
        const size_t count = clip.frames;
        if (written && count > 0)
            written = std::fwrite(clip.samples, SampleBytes(format), count, file) == count;
    }
    const bool flushed = written && std::fflush(file) == 0;
    // Kept before fclose, which may set errno itself and hide the first cause.
    const int writeErrno = errno;
    // Closed even after a failed write, to release the handle before the temporary file is
    // removed. A failure here counts as a failed write too.
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed) {
        log::Error("audio cache {}: cannot write it: {}", path.string(),
                   std::strerror(writeErrno ? writeErrno : errno));
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        log::Error("audio cache {}: cannot put it in place: {}", path.string(), ec.message());
        // Comes after the log line because remove overwrites ec.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

// Nothing reaches the caller until the last check passes: the clips are filled as the file is
// read, and dropped if the end of the file or the checksum is wrong.
std::optional<std::vector<CachedClip>> ReadClipCache(const std::filesystem::path& path,
                                                     const ClipCacheKey& key, CachedFormat format,
                                                     const std::vector<CachedClipShape>& expected) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;  // not made yet
    auto damaged = [&path](std::string_view why) -> std::optional<std::vector<CachedClip>> {
        log::Warning("audio cache {} is damaged ({}); rendering it again", path.string(), why);
        return std::nullopt;
    };
    Reader reader(in);
    std::array<char, 8> magic{};
    uint32_t synthVersion = 0, recipesVersion = 0, storedFormat = 0, count = 0;
    if (!reader.Bytes(magic.data(), magic.size()) || magic != kClipCacheMagic)
        return damaged("not a clip cache file");
    if (!reader.Get(synthVersion) || !reader.Get(recipesVersion) || !reader.Get(storedFormat) ||
        !reader.Get(count))
        return damaged("its header is cut short");
    // Tested before the format and the clip list, so a file from other versions is reported as
    // stale rather than damaged, even if its contents differ as well.
    if (synthVersion != key.synthVersion || recipesVersion != key.recipesVersion) {
        log::Info(
            "audio cache {} was made by synthesiser {} with recipes {}, this is synthesiser {} "
            "with recipes {}; rendering it again",
            path.string(), synthVersion, recipesVersion, key.synthVersion, key.recipesVersion);
        return std::nullopt;
    }
    if (storedFormat != static_cast<uint32_t>(format))
        return damaged(fmt::format("sample format {}, expected {}", storedFormat,
                                   static_cast<uint32_t>(format)));
    // Also bounds the allocation below: the vector gets the caller's number of clips, not whatever
    // the file claims.
    if (count != expected.size())
        return damaged(fmt::format("{} clips, expected {}", count, expected.size()));
    std::vector<CachedClip> clips(count);
    for (size_t i = 0; i < count; ++i) {
        uint32_t nameBytes = 0;
        uint64_t frames = 0;
        if (!reader.Get(nameBytes) || nameBytes > kMaxCachedNameBytes)
            return damaged("a clip's name is cut short");
        clips[i].name.resize(nameBytes);
        if (!reader.Bytes(clips[i].name.data(), nameBytes) || !reader.Get(frames))
            return damaged("a clip's entry is cut short");
        if (clips[i].name != expected[i].name)
            return damaged(
                fmt::format("clip {} is '{}', expected '{}'", i, clips[i].name, expected[i].name));
        // The limit is tested first, so the cast to a signed type cannot turn a huge count
        // negative. With an expected length below zero it is the only test: 2^28 frames pass, at
        // most 1 GiB as floats.
        if (frames > kMaxCachedFrames ||
            (expected[i].frames >= 0 && static_cast<int64_t>(frames) != expected[i].frames))
            return damaged(fmt::format("'{}' holds {} frames, expected {}", clips[i].name, frames,
                                       expected[i].frames));
        if (format == CachedFormat::Float32)
            clips[i].floats.resize(frames);
        else
            clips[i].pcm16.resize(frames);
    }
    uint64_t storedChecksum = 0;
    if (!reader.Get(storedChecksum)) return damaged("its header is cut short");
    uint64_t checksum = kFnvStart;
    for (CachedClip& clip : clips) {
        void* data = format == CachedFormat::Float32 ? static_cast<void*>(clip.floats.data())
                                                     : static_cast<void*>(clip.pcm16.data());
        const size_t bytes = FramesOf(clip, format) * SampleBytes(format);
        if (!reader.Bytes(data, bytes)) return damaged("its samples are cut short");
        checksum = Fnv1a(data, bytes, checksum);
    }
    // The stream should now stand exactly at the end. One more byte means the file is longer than
    // its header describes.
    if (in.peek() != std::char_traits<char>::eof()) return damaged("it runs on past its samples");
    if (checksum != storedChecksum) return damaged("its samples do not match their checksum");
    return clips;
}

}  // namespace engine
